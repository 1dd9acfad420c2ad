#pragma once
#include "engine/display.h"

#include <string>

namespace scenes::menu {

// A white copy at (x, y), then a black one a unit up and to the left, drawn on top of it.
inline void insertTextPair(const engine::Obj &layer, const std::string &font,
                           const std::string &text, double size, double x, double y) {
  layer->insert(engine::newText(
      {.text = text, .x = x, .y = y, .font = font, .fontSize = size, .color = {1, 1, 1, 1}}));
  layer->insert(engine::newText({.text = text,
                                 .x = x - 1,
                                 .y = y - 1,
                                 .font = font,
                                 .fontSize = size,
                                 .color = {0, 0, 0, 1}}));
}

} // namespace scenes::menu
