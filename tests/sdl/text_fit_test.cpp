// Every text a screen draws, measured with the game's own font files through SDL_ttf, in both
// interface slots and on the narrowest and the default screen shape: a label centred on a
// button stays inside the button, a wrapped text has no word wider than its width and is not
// cut at the foot of a box of fixed height, and every one-line text stays inside the visible
// width. The screens are built on the headless backend, whose text sizes are only an
// estimate; only the measuring is done by SDL.
#include "engine/backend/sdl/sdl_backend.h"
#include "tests/sdl/offscreen.h"
#include "tests/support/test_app.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <map>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

using testing_support::TestApp;

namespace {

struct Box {
  double left = 0, top = 0, right = 0, bottom = 0;
  double cx() const { return (left + right) / 2; }
  double cy() const { return (top + bottom) / 2; }
};

Box boxOf(const engine::DisplayObject& o, double w, double h) {
  w *= std::abs(o.worldScaleX());
  h *= std::abs(o.worldScaleY());
  const double left = o.worldX() - o.anchorX * w, top = o.worldY() - o.anchorY * h;
  return {left, top, left + w, top + h};
}

// Real widths at the scale the game window opens at.
engine::SdlBackend& measurer() {
  static std::unique_ptr<engine::SdlBackend> backend = [] {
    auto b = std::make_unique<engine::SdlBackend>();
    if (!startOffscreen(*b, QUIZ_SOURCE_ASSETS))
      b.reset();
    return b;
  }();
  if (!backend)
    throw std::runtime_error("the SDL backend does not start offscreen");
  return *backend;
}

engine::TextSize measure(const engine::DisplayObject& t, const std::string& text, double wrap) {
  return measurer().measureText(t.font, t.fontSize, text, wrap);
}

void collect(const engine::Obj& o, std::vector<engine::Obj>& texts,
             std::vector<engine::Obj>& buttons) {
  if (o->kind == engine::Kind::Text && !o->text.empty())
    texts.push_back(o);
  else if (o->kind != engine::Kind::Group && (o->touch || o->tap) && o->width > 0)
    buttons.push_back(o);
  for (const engine::Obj& child : o->children())
    collect(child, texts, buttons);
}

// A label is drawn centred on its button, a shadow copy a unit or so beside it.
constexpr double kCentredWithin = 2.5;
// Rounding of positions and of pixel widths back to content units.
constexpr double kSlack = 0.05;

std::string where(const engine::DisplayObject& t) {
  std::ostringstream s;
  s << "\"" << t.text << "\" (" << t.font << " " << t.fontSize
    << (t.name.empty() ? "" : ", " + t.name) << ")";
  return s.str();
}

// How many texts were held against what, so a walk that finds nothing does not pass.
struct Checked {
  int labels = 0, wrapped = 0, lines = 0;
};

// Faults of the shown screen, one line each.
std::vector<std::string> faults(TestApp& t, bool checkVisibleWidth, Checked& checked) {
  std::vector<engine::Obj> texts, buttons;
  for (const engine::Obj& view : t.e().stage())
    collect(view, texts, buttons);
  const app::Globals& g = t.g();
  const double visibleLeft = g.screenOffsetW / 2, visibleRight = g.screenW - g.screenOffsetW / 2;

  std::vector<std::string> out;
  auto fault = [&](const engine::DisplayObject& text, const std::string& what, double by) {
    std::ostringstream s;
    s << where(text) << " " << what << " by " << std::round(by * 10) / 10;
    out.push_back(s.str());
  };
  for (const engine::Obj& text : texts) {
    if (text->textWidth > 0) {
      ++checked.wrapped;
      // A box of a given height cuts the text at its foot; a word wider than the width would
      // be cut through.
      const double h = measure(*text, text->text, text->textWidth).h;
      if (text->height > 0 && h > text->height + kSlack)
        fault(*text, "is cut at the foot of its box", h - text->height);
      std::istringstream words(text->text);
      for (std::string word; words >> word;) {
        const double w = measure(*text, word, 0).w;
        if (w > text->textWidth + kSlack)
          fault(*text, "has \"" + word + "\" wider than its width", w - text->textWidth);
      }
      continue;
    }
    const engine::TextSize size = measure(*text, text->text, 0);
    const Box box = boxOf(*text, size.w, size.h);
    for (const engine::Obj& button : buttons) {
      const Box b = boxOf(*button, button->width, button->height);
      if (std::abs(box.cx() - b.cx()) > kCentredWithin ||
          std::abs(box.cy() - b.cy()) > kCentredWithin)
        continue;
      ++checked.labels;
      const std::string of = " of " + (button->name.empty() ? button->src : button->name);
      if (box.left < b.left - kSlack)
        fault(*text, "runs past the left end" + of, b.left - box.left);
      if (box.right > b.right + kSlack)
        fault(*text, "runs past the right end" + of, box.right - b.right);
    }
    if (!checkVisibleWidth)
      continue;
    ++checked.lines;
    if (box.left < visibleLeft - kSlack)
      fault(*text, "runs past the visible left edge", visibleLeft - box.left);
    if (box.right > visibleRight + kSlack)
      fault(*text, "runs past the visible right edge", box.right - visibleRight);
  }
  return out;
}

struct Screen {
  const char* model;
  int w, h;
  bool wholeWidth; // the content's whole width is visible
};
// The default window, and the tablet's 4:3, which crops the sides. Things the screens pin to
// the content's right edge (the picture-word counter) are cut on the tablet by design, so the
// visible width is held only where all of it shows; labels must fit their buttons on both.
const Screen kScreens[] = {{"Desktop", 960, 640, true}, {"iPad", 1024, 768, false}};

} // namespace

TEST(TextFit, EveryTextOfEveryScreenFitsItsButtonAndTheVisibleWidth) {
  measurer();
  std::vector<std::string> names;
  {
    TestApp probe;
    names = probe.e().scenes().registeredNames();
    // Measured in the assets' own faces, never in a fallback for a missing file.
    const app::Globals& g = probe.g();
    for (const std::string& font : {g.fontName_1, g.fontName_2, g.fontName_3})
      ASSERT_TRUE(std::filesystem::is_regular_file(std::filesystem::path(QUIZ_SOURCE_ASSETS) /
                                                   "fonts" / (font + ".ttf")))
          << font << " is not among the assets' fonts";
  }
  ASSERT_GT(names.size(), 150u);
  // Each fault once, with the first place it was seen and how often.
  std::map<std::string, std::pair<std::string, int>> seen;
  Checked checked;
  for (const char* language : {"en", "es"})
    for (const Screen& screen : kScreens)
      for (int score : {0, 10})
        for (const std::string& name : names) {
          engine::EngineConfig cfg;
          cfg.language = language;
          cfg.model = screen.model;
          cfg.screenW = screen.w;
          cfg.screenH = screen.h;
          TestApp t(cfg);
          // As a run through a category reaches its last level and its results.
          t.g().currentScore = score;
          t.g().counter_game = 10;
          t.g().whichNextScene = 1;
          t.goTo(name);
          t.wait(2000);
          for (const std::string& f : faults(t, screen.wholeWidth, checked)) {
            auto& [first, count] = seen[std::string(language) + " " + name + ": " + f];
            if (count++ == 0)
              first = std::string(screen.model) + ", score " + std::to_string(score);
          }
        }
  // Start button, four menu entries on four panes, two option buttons with their done labels,
  // the reset and rate buttons; a pane text on each pane; a word on every level.
  EXPECT_GE(checked.labels, 2 * 2 * 2 * (1 + 4 * 4 + 4 + 2));
  EXPECT_GE(checked.wrapped, 2 * 2 * 2 * 4);
  EXPECT_GE(checked.lines, 2 * 2 * 120);
  for (const auto& [fault, place] : seen)
    ADD_FAILURE() << fault << " (" << place.first << ", " << place.second << " times)";
}
