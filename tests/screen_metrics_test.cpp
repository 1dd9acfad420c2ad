// The layout's floors of the screen metrics land on the exact whole unit, and
// a resized window shows the start-up picture whole.
#include "app/config.h"
#include "engine/content_view.h"
#include "tests/support/test_app.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

using engine::ContentView;
using engine::Metrics;
using testing_support::TestApp;

namespace {

// Floor of a / b for a whole a >= 0 and b > 0.
long long floorDiv(long long a, long long b) {
  return a / b;
}

engine::Obj findBySrc(const engine::Obj& o, const std::string& src) {
  if (o->src == src)
    return o;
  for (auto& c : o->children())
    if (auto f = findBySrc(c, src))
      return f;
  return nullptr;
}

} // namespace

// Against whole-number arithmetic at every size a desktop may have: the top of
// the visible area and the visible right edge, as the corner rule and the
// tables floor them.
TEST(ScreenMetrics, FloorsMatchExactArithmeticAtEverySize) {
  int wrong = 0;
  for (long long w = 200; w <= 3000; ++w)
    for (long long h = 150; h <= 2000; ++h) {
      Metrics m = engine::computeMetrics(int(w), int(h), app::config);
      long long top = 0, topPlusHalf = 18, right = 480; // ⌊top⌋, ⌊top + 18.5⌋, ⌊480 - offsetW/2⌋
      if (w * 320 >= h * 480) {
        top = floorDiv(320 * w - 480 * h, 2 * w);
        topPlusHalf = floorDiv(357 * w - 480 * h, 2 * w);
      } else {
        right = floorDiv(480 * h + 320 * w, 2 * h);
      }
      bool ok = std::floor(m.top) == top && std::floor(m.top + 18.5) == topPlusHalf &&
                std::floor(m.contentW - m.offsetW / 2) == right &&
                std::abs(m.offsetW + m.viewableW - m.contentW) < 1e-9 &&
                std::abs(m.offsetH + m.viewableH - m.contentH) < 1e-9;
      if (!ok && ++wrong <= 5)
        ADD_FAILURE() << w << "x" << h << ": top " << m.top << ", offsetW " << m.offsetW;
    }
  EXPECT_EQ(wrong, 0);
}

TEST(ScreenMetrics, CornerButtonsAndTitleOnTheirWholeUnits) {
  struct Case {
    int w, h;
    double home, replay, title; // y of each
  };
  const Case cases[] = {
      {306, 153, 63, 60, 94},  // top 40
      {352, 165, 71, 67, 102}, // top 47.5
      {480, 320, 23, 20, 54},  // nothing cropped
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
    engine::EngineConfig cfg;
    cfg.screenW = c.w;
    cfg.screenH = c.h;
    TestApp t(cfg);
    engine::Obj title;
    for (auto& view : t.e().stage())
      if (!title)
        title = findBySrc(view, "images/start_title.png");
    ASSERT_TRUE(title);
    EXPECT_EQ(title->y, c.title);

    t.g().currentScore = 0;
    t.g().whichNextScene = 1;
    t.goTo("game_1_1");
    EXPECT_EQ(t.g().buttonHome->y, c.home);
    EXPECT_EQ(t.g().buttonReplay->y, c.replay);
    EXPECT_EQ(t.g().buttonReplay_english->y, c.replay);
  }
}

// A window resized after start-up: the area visible at start-up fits whole,
// centred, touching the window on one axis; at the start-up size the view is
// the start-up fill-and-crop itself.
TEST(ContentViewFramed, StartUpAreaFitsWholeAndCentred) {
  struct Size {
    int w, h;
  };
  const Size starts[] = {{960, 640}, {854, 480}, {800, 600}, {352, 165}};
  const Size windows[] = {{1280, 781}, {1280, 720}, {1200, 450}, {500, 700}, {120, 80}};
  for (auto s : starts) {
    Metrics m = engine::computeMetrics(s.w, s.h, app::config);
    ContentView same = ContentView::framed(s.w, s.h, m), fill = ContentView::fill(s.w, s.h);
    EXPECT_EQ(same.scale, fill.scale);
    EXPECT_EQ(same.offsetX, fill.offsetX);
    EXPECT_EQ(same.offsetY, fill.offsetY);
    for (auto win : windows) {
      SCOPED_TRACE(std::to_string(s.w) + "x" + std::to_string(s.h) + " in " +
                   std::to_string(win.w) + "x" + std::to_string(win.h));
      ContentView v = ContentView::framed(win.w, win.h, m);
      double left = v.toPixelX(m.offsetW / 2), right = v.toPixelX(m.contentW - m.offsetW / 2);
      double top = v.toPixelY(m.top), bottom = v.toPixelY(m.contentH - m.top);
      const double eps = 1e-9;
      EXPECT_GE(left, -eps);
      EXPECT_GE(top, -eps);
      EXPECT_LE(right, win.w + eps);
      EXPECT_LE(bottom, win.h + eps);
      EXPECT_NEAR(left + right, win.w, eps);
      EXPECT_NEAR(top + bottom, win.h, eps);
      EXPECT_TRUE(std::abs(right - left - win.w) < eps || std::abs(bottom - top - win.h) < eps);
      EXPECT_NEAR((right - left) / (bottom - top), double(s.w) / s.h, 1e-9); // aspect kept
      EXPECT_NEAR(v.toContentX(v.toPixelX(123.25)), 123.25, 1e-9);
    }
  }
}
