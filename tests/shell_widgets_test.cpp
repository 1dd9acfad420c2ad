/*
 * Builds the shared corner buttons, the background and the clouds in an otherwise empty app and
 * checks where they sit and what a touch on the buttons does. An insert function leaves its object
 * in a field of the app's globals; Host picks it up there and adds it to the scene so that touches
 * can reach it. Tables of insert functions and global fields let one test body cover several
 * buttons. Some tests also plant a pending timer in the stash, to see which buttons cancel it and
 * when.
 */
#include "tests/support/test_app.h"
#include "widgets/module_back.h"
#include "widgets/module_back_menu.h"
#include "widgets/module_back_player.h"
#include "widgets/module_clouds_1.h"
#include "widgets/module_clouds_2.h"
#include "widgets/module_home.h"
#include "widgets/module_repeat_word.h"
#include "widgets/module_repeat_word_english.h"
#include "widgets/module_settings.h"
#include "widgets/stash.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

using testing_support::screen;
using testing_support::TestApp;

namespace {

using Insert = void (*)(app::App&);
using Global = engine::Obj app::Globals::*;

struct Bare : app::AppScene {
  using AppScene::AppScene;
};

// A fresh app showing an empty host scene, with stand-ins for the scenes the
// buttons lead to (whatever the real ones draw does not matter here).
struct Host {
  TestApp t;
  // The factories capture this, so a Host must not be copied or moved. The switch to the empty
  // scene is logged, and clearing the log keeps it out of later event lists.
  explicit Host(engine::EngineConfig cfg = {}) : t(cfg) {
    for (const char* name : {"shell_host", "menu_game", "menu_settings"})
      t.e().scenes().add(name, [this]() { return std::make_shared<Bare>(*t.app); });
    t.goTo("shell_host");
    t.clearLog();
  }
  // A pending next-screen timer in the stash, as a level leaves behind; sets fired when it runs.
  void stashNextScreen(engine::TimeMs ms, bool& fired) {
    // fired is captured by reference and has to live until the timer has run or been cancelled.
    t.g().timerStash["timer_nextScreen"] = t.e().timer(ms, [&fired] { fired = true; });
  }
  // The global is read only after fn has run, because fn is what sets it. A later insert through
  // the same global replaces the entry, so tests keep the returned handle.
  engine::Obj insert(Insert fn, Global global) {
    fn(*t.app);
    engine::Obj o = t.g().*global;
    t.e().scenes().current()->view()->insert(o);
    return o;
  }
};

struct Button {
  const char* name;
  Insert insert;
  Global global;
  const char* src;
  double w, h;
  double xPastEdge;                  // centre x minus the visible left edge
  std::function<double(double)> yOf; // centre y from the top of the visible area
};

// Three of the insert functions share the global iconBack, so the rows are tried in a Host each.
// With top = 25.6 the home row gives floor(44.1) + 5 = 49, while settings gives floor(25.6) + 21 =
// 46.
const std::vector<Button>& buttons() {
  static const std::vector<Button> rows = {
      {"buttonHome", widgets::insert_module_home, &app::Globals::buttonHome, "images/icon_back.png",
       53, 37, 31, [](double top) { return std::floor(top + 18.5) + 5; }},
      {"iconBack", widgets::insert_module_back_player, &app::Globals::iconBack,
       "images/icon_back.png", 53, 37, 31, [](double top) { return std::floor(top + 18.5) + 5; }},
      {"iconSettings", widgets::insert_module_settings, &app::Globals::iconSettings,
       "images/icon_settings.png", 33, 32, 81, [](double top) { return std::floor(top) + 21; }},
      {"buttonReplay", widgets::insert_module_repeat_word, &app::Globals::buttonReplay,
       "images/icon_replay.png", 30, 30, 80, [](double top) { return std::floor(top) + 20; }},
      {"buttonReplay_english", widgets::insert_module_repeat_word_english,
       &app::Globals::buttonReplay_english, "images/icon_replay_english.png", 30, 30, 115,
       [](double top) { return std::floor(top) + 20; }},
      {"iconBack", widgets::insert_module_back, &app::Globals::iconBack, "images/icon_back.png", 53,
       37, 36, [](double top) { return std::floor(top + 18.5) + 10; }},
      {"iconBack", widgets::insert_module_back_menu, &app::Globals::iconBack,
       "images/icon_back.png", 35, 31, 27, [](double top) { return std::floor(top + 15.5) + 10; }},
  };
  return rows;
}

} // namespace

// 800x600 crops the width by a fraction; 1000x560 puts the visible top at
// 25.6, where rounding the whole sum differs from rounding the top alone.
TEST(ShellWidgets, ButtonsSitInTheVisibleTopLeftCorner) {
  for (auto [w, h] : {std::pair{480, 320}, {800, 600}, {1000, 560}}) {
    for (const Button& b : buttons()) {
      Host host(screen(w, h));
      engine::Obj o = host.insert(b.insert, b.global);
      SCOPED_TRACE(std::string(b.src) + " " + std::to_string(w) + "x" + std::to_string(h));
      const app::Globals& g = host.t.g();
      EXPECT_EQ(o->name, b.name);
      EXPECT_EQ(o->src, b.src);
      EXPECT_EQ(o->width, b.w);
      EXPECT_EQ(o->height, b.h);
      EXPECT_EQ(o->anchorX, 0.5);
      EXPECT_EQ(o->anchorY, 0.5);
      // screenOffsetW is the whole cropped width, half of it per side: at 800x600 it is 53.3333,
      // so home sits at 26.667 + 31 = 57.667.
      EXPECT_NEAR(o->x, g.screenOffsetW / 2 + b.xPastEdge, 1e-9);
      EXPECT_NEAR(o->y, b.yOf(g.top), 1e-9);
    }
  }
}

// Fixed numbers beside the formulas of the table: floor(25.6 + 18.5) + 5 = 49 and floor(25.6 +
// 15.5) + 10 = 51. Rounding the top alone would give 48.5 and 50.5.
TEST(ShellWidgets, CornerPlacementOnACroppedScreen) {
  Host host(screen(1000, 560));
  ASSERT_NEAR(host.t.g().top, 25.6, 1e-9);
  EXPECT_EQ(host.insert(widgets::insert_module_home, &app::Globals::buttonHome)->y, 49);
  EXPECT_EQ(host.insert(widgets::insert_module_back_menu, &app::Globals::iconBack)->y, 51);
  Host wide(screen(800, 600));
  EXPECT_NEAR(wide.insert(widgets::insert_module_back_menu, &app::Globals::iconBack)->x,
              53.3333 / 2 + 27, 1e-3);
}

namespace {
// One button that leaves the scene: delay counts from the release, and cancelsStashes tells
// whether the press itself empties the stashes.
struct Leaving {
  const char* name;
  Insert insert;
  Global global;
  engine::TimeMs delay;
  const char* target;
  bool cancelsStashes;
};
const Leaving leaving[] = {
    {"home", widgets::insert_module_home, &app::Globals::buttonHome, 100, "menu_game", true},
    {"back", widgets::insert_module_back_player, &app::Globals::iconBack, 80, "menu_start", false},
    {"settings", widgets::insert_module_settings, &app::Globals::iconSettings, 100, "menu_settings",
     false},
    {"module_back", widgets::insert_module_back, &app::Globals::iconBack, 100, "menu_player", true},
    {"back_menu", widgets::insert_module_back_menu, &app::Globals::iconBack, 100, "menu_start",
     false},
};

// The log line a go-to leaves: the scene manager logs a missing scene and stays.
std::string gotoLine(const Leaving& b) {
  return std::string(b.target) == "menu_player" ? "log no scene named menu_player"
                                                : std::string("scene.goto ") + b.target;
}
} // namespace

// The stashed timer is due after 50 ms and the press comes after 10, so the timer is still pending
// then. It must be gone for the buttons that cancel and must run during the 200 ms hold for the
// others.
TEST(ShellWidgets, PressDimsAndSoundsReleaseAwayStillLeavesAfterItsDelay) {
  for (const Leaving& b : leaving) {
    SCOPED_TRACE(b.name);
    Host host;
    TestApp& t = host.t;
    engine::Obj o = host.insert(b.insert, b.global);
    bool stashedFired = false;
    host.stashNextScreen(50, stashedFired);

    t.wait(10);
    t.clearLog();
    t.down(o->x, o->y);
    EXPECT_EQ(o->alpha, 0.5);
    // The button takes the focus on the press, which is why the release at 460, 300 still reaches
    // it.
    EXPECT_EQ(t.e().focus(), o);
    // The stashes are cancelled, timers first, before the tap sound.
    std::vector<std::string> began = {"audio.play 1 audio/audio_appear.mp3"};
    if (b.cancelsStashes)
      began.insert(began.begin(), {"log cancelAllTimers", "log cancelAllTransitions"});
    EXPECT_EQ(t.events(), began);
    EXPECT_EQ(t.g().timerStash.empty(), b.cancelsStashes);

    t.wait(200);
    t.up(460, 300); // lifted far from the button
    const engine::TimeMs released = t.e().now();
    EXPECT_EQ(o->alpha, 1);
    EXPECT_FALSE(t.e().focus());
    t.wait(b.delay - 1);
    EXPECT_FALSE(t.logged(gotoLine(b)));
    t.wait(1);
    EXPECT_EQ(t.timeOf(gotoLine(b)), released + b.delay);
    EXPECT_EQ(stashedFired, !b.cancelsStashes);
    if (std::string(b.target) == "menu_player") {
      // The go-to fails for want of a scene, so the host stays current.
      EXPECT_EQ(t.scene(), "shell_host");
    }
  }
}

// Home zeroes the score on release, so the 7 shows that a cancel does not count as one. The 1000
// ms wait is longer than the delays in the table and the 50 ms timer.
TEST(ShellWidgets, CancelledTouchLeavesTheButtonDimmedAndStays) {
  for (const Leaving& b : leaving) {
    SCOPED_TRACE(b.name);
    Host host;
    TestApp& t = host.t;
    engine::Obj o = host.insert(b.insert, b.global);
    t.g().currentScore = 7;
    bool stashedFired = false;
    host.stashNextScreen(50, stashedFired);

    t.down(o->x, o->y);
    t.cancel(o->x, o->y);
    t.wait(1000);
    EXPECT_EQ(o->alpha, 0.5);
    EXPECT_EQ(t.scene(), "shell_host");
    EXPECT_FALSE(t.logged(gotoLine(b)));
    EXPECT_EQ(t.g().currentScore, 7);
    EXPECT_EQ(stashedFired, !b.cancelsStashes); // what began did stays done

    // It still answers a new press.
    t.down(o->x, o->y);
    t.up(o->x, o->y);
    t.wait(b.delay);
    EXPECT_TRUE(t.logged(gotoLine(b)));
  }
}

// Home cancels twice: once on the press and again when its 100 ms are over. The second round
// catches what was stashed in between, here a 3000 ms timer set 40 ms after the release. Of the
// three values set here only currentScore is reset; counter_game and whichNextScene keep 4 and 2.
TEST(ShellWidgets, HomeReleaseZeroesTheScoreAndNothingStashedLaterSurvives) {
  Host host;
  TestApp& t = host.t;
  engine::Obj home = host.insert(widgets::insert_module_home, &app::Globals::buttonHome);
  t.g().currentScore = 6;
  t.g().counter_game = 4;
  t.g().whichNextScene = 2;
  t.down("buttonHome");
  EXPECT_EQ(t.g().currentScore, 6);
  t.up("buttonHome");
  EXPECT_EQ(t.g().currentScore, 0);
  EXPECT_EQ(t.g().counter_game, 4);
  EXPECT_EQ(t.g().whichNextScene, 2);

  // A right picture touched within the 100 ms stashes a go-to into a level;
  // it must not pull the child out of the grid 3000 ms later.
  bool levelFollowed = false;
  t.wait(40);
  host.stashNextScreen(3000, levelFollowed);
  t.clearLog();
  t.wait(60);
  EXPECT_EQ(t.scene(), "menu_game");
  const std::vector<std::string> leaving = {"log cancelAllTimers", "log cancelAllTransitions",
                                            "scene.goto menu_game"};
  const auto ev = t.events();
  // Guards the iterator range below, which would run past the end of a shorter log.
  ASSERT_GE(ev.size(), leaving.size());
  EXPECT_EQ(std::vector<std::string>(ev.begin(), ev.begin() + leaving.size()), leaving);
  // The stashed timer would have 2940 ms left, so 4000 covers its due time.
  t.wait(4000);
  EXPECT_FALSE(levelFollowed);
  EXPECT_EQ(t.scene(), "menu_game");
  EXPECT_EQ(home->alpha, 1);
}

// Stopped at 150 of 300 ms, the alpha has come halfway from 0 to 1. It must still be 0.5 after
// another 500 ms: a cancel freezes the object and does not jump to the end value.
TEST(ShellWidgets, HomeCancelsStashedTransitionsOnBegan) {
  Host host;
  TestApp& t = host.t;
  host.insert(widgets::insert_module_home, &app::Globals::buttonHome);
  engine::Obj layer = engine::newGroup();
  layer->alpha = 0;
  t.g().transitionStash["transition_layer2"] =
      t.e().transitionTo(layer, {.alpha = 1.0}, {.time = 300});
  t.wait(150);
  t.down("buttonHome");
  EXPECT_TRUE(t.g().transitionStash.empty());
  t.wait(500);
  EXPECT_NEAR(layer->alpha, 0.5, 1e-9);
}

TEST(ShellWidgets, ReplayButtonsSpeakTheWordShownAtTheTouchAndDoNothingOnRelease) {
  struct Case {
    Insert insert;
    Global global;
    // Points to a field of the globals, not to a sound, so the test can fill the field after the
    // button exists.
    engine::SoundHandle app::Globals::*word;
  } cases[] = {
      {widgets::insert_module_repeat_word, &app::Globals::buttonReplay, &app::Globals::mainSound},
      {widgets::insert_module_repeat_word_english, &app::Globals::buttonReplay_english,
       &app::Globals::mainSound_english},
  };
  for (const Case& c : cases) {
    Host host;
    TestApp& t = host.t;
    engine::Obj o = host.insert(c.insert, c.global);
    // Loaded after the button was made: the touch reads the word then.
    t.g().*c.word = t.e().loadSound("audio/animals_bat.mp3");
    engine::SoundHandle other = t.e().loadSound("audio/animals_cat.mp3");
    // Keeps channel 2 busy. The list expected below has one line, so the replay on channel 1 must
    // leave this sound alone.
    t.e().audio().play(other, 2); // the level speaking its word
    t.clearLog();

    t.down(o->x, o->y);
    EXPECT_EQ(o->alpha, 0.5);
    EXPECT_EQ(t.events(), std::vector<std::string>{"audio.play 1 audio/animals_bat.mp3"});
    t.clearLog();
    t.up(o->x, o->y);
    EXPECT_EQ(o->alpha, 1);
    t.wait(600);
    EXPECT_TRUE(t.events().empty());

    // A word released by the level plays nothing.
    t.e().audio().dispose(t.g().*c.word);
    t.clearLog();
    // The global still holds the disposed handle; the press has to stay silent, and the button
    // still ends at full alpha.
    t.down(o->x, o->y);
    t.up(o->x, o->y);
    EXPECT_TRUE(t.events().empty());
    EXPECT_EQ(o->alpha, 1);
  }
}

// The global follows the newest object, but the earlier one stays in the scene: inserting does not
// remove it.
TEST(ShellWidgets, EveryInsertMakesAFreshObject) {
  Host host;
  engine::Obj first = host.insert(widgets::insert_module_home, &app::Globals::buttonHome);
  engine::Obj second = host.insert(widgets::insert_module_home, &app::Globals::buttonHome);
  EXPECT_NE(first, second);
  EXPECT_EQ(host.t.g().buttonHome, second);
  EXPECT_NE(first->parent(), nullptr);
}

TEST(ShellWidgets, DecorationsPlacedTransparentAndUntouchable) {
  Host host(screen(1000, 560)); // visible top at 25.6
  TestApp& t = host.t;
  // Host::insert is not used here: the objects are read straight from the globals and need not be
  // in a scene.
  widgets::insert_module_clouds_1(*t.app);
  widgets::insert_module_clouds_2(*t.app);
  const app::Globals& g = t.g();

  engine::Obj bg = g.menu_background;
  EXPECT_EQ(bg->src, "images/menu_background.jpg");
  EXPECT_EQ(bg->width, 480);
  EXPECT_EQ(bg->height, 320);
  EXPECT_EQ(bg->x, 240);
  EXPECT_EQ(bg->y, 134); // floor(320 - 25.6) - 160
  EXPECT_EQ(bg->alpha, 1);

  struct Cloud {
    engine::Obj o;
    double x, y, xScale, yScale;
  } clouds[] = {{g.clouds2_graphic, 110, 160, 1, 1},
                {g.clouds3_graphic, 240, 25, 2, 2},
                {g.clouds4_graphic, 110, 50, -1.2, 1.2}};
  for (const Cloud& c : clouds) {
    SCOPED_TRACE(c.o->name);
    EXPECT_EQ(c.o->src, "images/home_clouds.png");
    EXPECT_EQ(c.o->width, 100);
    EXPECT_EQ(c.o->height, 27);
    EXPECT_EQ(c.o->x, c.x);
    EXPECT_EQ(c.o->y, c.y);
    EXPECT_EQ(c.o->xScale, c.xScale);
    EXPECT_EQ(c.o->yScale, c.yScale);
    EXPECT_EQ(c.o->alpha, 0);
  }
  for (const engine::Obj& o : {bg, g.clouds2_graphic, g.clouds3_graphic, g.clouds4_graphic}) {
    EXPECT_FALSE(o->touch);
    EXPECT_FALSE(o->tap);
  }
}

TEST(ShellWidgets, EachCancelWritesAConsoleLineAlsoOnAnEmptyStash) {
  TestApp t;
  widgets::openStashes(t.g());
  t.clearLog();
  // The stashes hold nothing in either round, so the lines cannot depend on there being something
  // to cancel.
  for (int i = 0; i < 2; ++i) {
    widgets::cancelAllTimers(*t.app);
    widgets::cancelAllTransitions(*t.app);
  }
  EXPECT_EQ(t.events(),
            (std::vector<std::string>{"log cancelAllTimers", "log cancelAllTransitions",
                                      "log cancelAllTimers", "log cancelAllTransitions"}));
}
