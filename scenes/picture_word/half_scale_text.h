#pragma once
#include "engine/display.h"

#include <string>

namespace scenes::picture_word {

// The game utility's text: drawn at twice `size` and shown at half scale, so it has `size`
// on screen, centred on (x, y), inserted into `layer`.
inline engine::Obj insertHalfScaleText(const engine::Obj& layer, const std::string& text, double x,
                                       double y, const std::string& font, double size,
                                       engine::Color color) {
  engine::Obj o = engine::newText(
      {.text = text, .x = x, .y = y, .font = font, .fontSize = size * 2, .color = color});
  o->xScale = o->yScale = 0.5;
  layer->insert(o);
  return o;
}

// A black copy one unit right and down of (x, y), then the white copy on top of it. Returns
// the white copy.
inline engine::Obj insertShadowedText(const engine::Obj& layer, const std::string& text, double x,
                                      double y, const std::string& font, double size) {
  insertHalfScaleText(layer, text, x + 1, y + 1, font, size, engine::Color::rgb255(0, 0, 0));
  return insertHalfScaleText(layer, text, x, y, font, size, engine::Color::rgb255(255, 255, 255));
}

} // namespace scenes::picture_word
