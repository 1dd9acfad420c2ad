#pragma once
// Looks into a picture round (a quiz level or a picture-word page): the word a picture
// stands for, the marks over its pictures, and the log.
#include "engine/display.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace testing_support {

// The marks a wrong and a right touch leave.
inline const char kIncorrect[] = "images/img_incorrect.png";
inline const char kCorrect[] = "images/img_correct.png";

// "images/img_animals_crab.png" -> "audio/animals_crab.mp3"
inline std::string wordOf(const engine::Obj& picture) {
  const std::string& src = picture->src;
  return "audio/" + src.substr(11, src.size() - 15) + ".mp3";
}

// The children of `layer` drawn from `src`, front last.
inline std::vector<engine::Obj> marks(const engine::Obj& layer, const std::string& src) {
  std::vector<engine::Obj> out;
  for (auto& o : layer->children())
    if (o->src == src)
      out.push_back(o);
  return out;
}

inline bool anyStartsWith(const std::vector<std::string>& lines, const std::string& prefix) {
  return std::any_of(lines.begin(), lines.end(),
                     [&](const std::string& l) { return l.rfind(prefix, 0) == 0; });
}

// A picture-word text: drawn at twice the size and shown at half scale.
inline void expectHalfScaleText(const engine::Obj& o, const std::string& text, double size,
                                double x, double y, engine::Color color) {
  ASSERT_EQ(o->kind, engine::Kind::Text);
  EXPECT_EQ(o->text, text);
  EXPECT_EQ(o->font, "SusaBold");
  EXPECT_EQ(o->fontSize, size * 2);
  EXPECT_EQ(o->xScale, 0.5);
  EXPECT_EQ(o->yScale, 0.5);
  EXPECT_DOUBLE_EQ(o->centreX(), x);
  EXPECT_DOUBLE_EQ(o->centreY(), y);
  EXPECT_EQ(o->fill, color);
}

} // namespace testing_support
