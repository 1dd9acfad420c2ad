/*
 * Checks the loading overlay through the scene manager: what it draws, how a tap removes it, and
 * what it does to the music of the scene beneath. The first two tests show it directly with
 * showOverlay, the others through the script command. Times rest on the test app's own clock,
 * which moves on by the waits, so delays can be compared exactly.
 */
#include "tests/support/test_app.h"

#include <gtest/gtest.h>

using testing_support::TestApp;

namespace {
// Needs an overlay to be up, since the result of overlay() is used unchecked. The objects sit in
// the first child of the view, and the first test pins that this is its single child.
std::vector<engine::Obj> overlayObjects(TestApp& t) {
  return t.e().scenes().overlay()->view()->children().front()->children();
}
} // namespace

TEST(ShellOverlay, DimsTheScreenAndSaysLoading) {
  TestApp t;
  t.e().scenes().showOverlay("overlay_scene");
  // Fatal on failure, because the lines after it would otherwise go through a null overlay.
  ASSERT_TRUE(t.e().scenes().overlay());
  EXPECT_EQ(t.e().scenes().overlay()->view()->children().size(), 1u);
  auto objs = overlayObjects(t);
  ASSERT_EQ(objs.size(), 3u);
  engine::Obj shade = objs[0];
  EXPECT_EQ(shade->kind, engine::Kind::Rect);
  // The left and top edges are worked out as centre minus half the size, so the check holds
  // whatever anchor the rectangle uses.
  EXPECT_EQ(shade->centreX() - shade->width / 2, 0);
  EXPECT_EQ(shade->centreY() - shade->height / 2, 0);
  EXPECT_EQ(shade->width, 480);
  EXPECT_EQ(shade->height, 320);
  EXPECT_EQ(shade->fill, (engine::Color{0, 0, 0, 1}));
  EXPECT_EQ(shade->alpha, 0.8);
  struct Text {
    const char* text;
    double size, y;
  } texts[] = {{"Loading...", 14, 145}, {"[Tap screen to cancel]", 10, 175}};
  for (int i = 0; i < 2; ++i) {
    // The shade is at index 0, so text i is object i + 1.
    engine::Obj o = objs[i + 1];
    EXPECT_EQ(o->text, texts[i].text);
    EXPECT_EQ(o->fontSize, texts[i].size);
    EXPECT_EQ(o->x, 240);
    EXPECT_EQ(o->y, texts[i].y);
    EXPECT_EQ(o->fill, engine::Color::rgb255(140, 140, 140));
    // The texts have no listeners of their own; the next test taps right on them and the overlay
    // must still go.
    EXPECT_FALSE(o->tap);
    EXPECT_FALSE(o->touch);
  }
}

TEST(ShellOverlay, ATapAnywhereEvenOnItsTextsHidesItWithA50msFade) {
  // The first two points are the centres of the texts, the third is an empty corner.
  for (auto [x, y] : {std::pair{240.0, 145.0}, {240.0, 175.0}, {20.0, 300.0}}) {
    TestApp t;
    t.e().scenes().showOverlay("overlay_scene");
    t.wait(100);
    t.down(x, y);
    t.up(x, y);
    // The overlay is gone for callers as soon as the finger lifts, while its scene is destroyed 50
    // ms later: exit at 100, destroy at 150.
    EXPECT_FALSE(t.e().scenes().overlay());
    EXPECT_EQ(t.timeOf("scene.exit overlay_scene"), 100);
    t.wait(50);
    EXPECT_EQ(t.timeOf("scene.destroy overlay_scene"), 150);
    EXPECT_EQ(t.scene(), "menu_start");
  }
}

// The grid and the pages from 4 on fade the music out beneath an overlay and back in once it
// is hidden; pages 1 to 3 and every other screen leave it alone. Shown and hidden through
// the scripted mode's overlay command, as a test or a bug report would.
TEST(ShellOverlay, TheGridAndTheLaterPagesFadeTheMusicBeneathIt) {
  struct Case {
    const char* scene;
    bool fades;
  } cases[] = {
      {"menu_game", true},     {"menu_game_4", true},  {"menu_game_12", true},
      {"menu_game_1", false},  {"menu_game_3", false}, {"menu_start", false},
      {"game_4_1", false},     {"game_4_end", false},  {"menu_settings", false},
      {"page_number1", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.scene);
    TestApp t;
    t.goTo(c.scene);
    t.wait(1000);
    // Drops any fade logged while the scene was entered, so what remains comes from the overlay.
    // The clock stands at 1000.
    t.clearLog();
    // Each wait of 700 ms outlasts the 500 ms fade before it. Showing happens at 1000 and hiding
    // at 1700, the two stamps expected below.
    ASSERT_EQ(t.script("overlay overlay_scene\nwait 700\noverlay hide\nwait 700\n"), 0);
    std::vector<std::string> fades;
    for (const std::string& line : t.stamped())
      if (line.find(" audio.fade 11 ") != std::string::npos)
        fades.push_back(line);
    if (c.fades) {
      EXPECT_EQ(fades, (std::vector<std::string>{"@1000 audio.fade 11 0 500",
                                                 "@1700 audio.fade 11 1 500"}));
    } else {
      // The message is evaluated only when the check fails, and then the list has an entry, so
      // front() is never called on an empty vector.
      EXPECT_TRUE(fades.empty()) << fades.front();
    }
    EXPECT_TRUE(t.logged("scene.destroy overlay_scene"));
    EXPECT_EQ(t.scene(), c.scene);
  }
}

// Four refusals: hiding with nothing shown, a scene that does not exist, a second overlay while
// one is up, and a missing argument. A script that runs through returns 0, a refused one 2.
TEST(ShellOverlay, TheScriptRefusesAnOverlayItCannotShowOrHide) {
  for (const char* script : {"overlay hide\n", "overlay no_such_scene\n",
                             "overlay overlay_scene\noverlay overlay_scene\n", "overlay\n"}) {
    SCOPED_TRACE(script);
    TestApp t;
    EXPECT_EQ(t.script(script), 2);
  }
}
