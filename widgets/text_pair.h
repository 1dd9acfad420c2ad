#pragma once
#include "engine/display.h"

#include <string>

namespace widgets {

// Titles, words and counters are drawn twice: a white copy at (x, y), then a
// black one a unit up and to the left on top of it. Returns the white copy.
inline engine::Obj insertTextPair(const engine::Obj& layer, const std::string& font,
                                  const std::string& text, double size, double x, double y) {
  engine::Obj white = engine::newText(
      {.text = text, .x = x, .y = y, .font = font, .fontSize = size, .color = {1, 1, 1, 1}});
  layer->insert(white);
  layer->insert(engine::newText({.text = text,
                                 .x = x - 1,
                                 .y = y - 1,
                                 .font = font,
                                 .fontSize = size,
                                 .color = {0, 0, 0, 1}}));
  return white;
}

} // namespace widgets
