#pragma once
#include "engine/display.h"

#include <string>

namespace widgets {

// Titles, words, counters and labels are drawn twice: a first copy, then a second one in
// another colour a unit up and to the left of it, on top. `first` is the first copy; both
// are shown at `scale`.
struct TextPair {
  engine::Obj first, second;
};
inline TextPair insertTextPair(const engine::Obj& layer, engine::TextOptions first,
                               engine::Color secondColor, double scale = 1) {
  TextPair pair;
  pair.first = engine::newText(first);
  first.x -= 1;
  first.y -= 1;
  first.color = secondColor;
  pair.second = engine::newText(first);
  for (const engine::Obj& o : {pair.first, pair.second}) {
    o->xScale = o->yScale = scale;
    layer->insert(o);
  }
  return pair;
}

// The white copy at (x, y) with the black one on top. Returns the white copy.
inline engine::Obj insertTextPair(const engine::Obj& layer, const std::string& font,
                                  const std::string& text, double size, double x, double y) {
  return insertTextPair(
             layer,
             {.text = text, .x = x, .y = y, .font = font, .fontSize = size, .color = {1, 1, 1, 1}},
             {0, 0, 0, 1})
      .first;
}

// The game utility's text: drawn at twice `size` and shown at half scale, so it has `size`
// on screen; the white copy at (x, y) on top of the black one. Returns the white copy.
inline engine::Obj insertHalfScaleTextPair(const engine::Obj& layer, const std::string& text,
                                           double x, double y, const std::string& font,
                                           double size) {
  return insertTextPair(layer,
                        {.text = text,
                         .x = x + 1,
                         .y = y + 1,
                         .font = font,
                         .fontSize = size * 2,
                         .color = {0, 0, 0, 1}},
                        {1, 1, 1, 1}, 0.5)
      .second;
}

} // namespace widgets
