/*
 * Runs the application through TestApp and judges it by its globals, its event log and the codes
 * its scripts return. The tests move time themselves, with wait or with a script's wait command,
 * so timers and transitions can be checked at chosen instants. The stash tests share handles
 * through the globals: the test code files them there, and the cancel functions in widgets find
 * them there.
 */
#include "tests/support/test_app.h"
#include "widgets/stash.h"

#include <gtest/gtest.h>

using testing_support::TestApp;

TEST(EngineStartup, GlobalsAndStepsInOrder) {
  TestApp t;
  EXPECT_EQ(t.g().counter_game, 1);
  EXPECT_FALSE(t.g().currentScore);
  EXPECT_FALSE(t.g().whichNextScene);
  EXPECT_FALSE(t.g().gameOptions);
  EXPECT_EQ(t.g().fontName_1, "Lato-Bold");
  EXPECT_EQ(t.g().fontName_2, "Lato-Regular");
  EXPECT_EQ(t.g().fontName_3, "SusaBold");
  EXPECT_FALSE(t.e().multitouch());
  auto ev = t.events();
  // Gives the index of the first match, or ev.size() when the line was never logged. The last
  // check below therefore proves that the goto was logged, and the two before it then prove the
  // same for the earlier lines.
  auto pos = [&](const std::string& s) { return std::find(ev.begin(), ev.end(), s) - ev.begin(); };
  EXPECT_LT(pos("native.statusbar hidden"), pos("native.multitouch off"));
  EXPECT_LT(pos("native.multitouch off"), pos("scene.goto menu_start"));
  EXPECT_LT(pos("scene.goto menu_start"), (long)ev.size());
}

TEST(EngineStartup, SameSeedSameDraws) {
  // Both apps are alive together and draw in turn, so the sequences would drift apart if they took
  // their numbers from one shared generator.
  TestApp a({}, 77), b({}, 77);
  for (int i = 0; i < 20; ++i)
    EXPECT_EQ(a.e().randomInt(1, 3), b.e().randomInt(1, 3));
}

TEST(EngineStartup, ScreenMetricsReachTheGlobals) {
  // The width sets the scale, 854 / 480 = 1.779, which leaves 480 / 1.779 = 269.79 of the 320
  // content rows in view. The other 50.21 are cropped, half of them at the top.
  TestApp t(testing_support::screen(854, 480));
  EXPECT_NEAR(t.g().screenOffsetH, 50.21, 0.01);
  EXPECT_NEAR(t.g().top, 25.10, 0.01);
  EXPECT_EQ(t.g().screenOffsetW, 0);
  EXPECT_EQ(t.g().imageSuffix, "@2x");
}

TEST(EngineStash, CancelAllCancelsEveryEntryAndEmpties) {
  TestApp t;
  // The three timers add 1, 10 and 100, so the total tells which of them ran: 10 means just the
  // one whose stash entry was replaced.
  int fired = 0;
  widgets::openStashes(t.g());
  t.g().timerStash["a"] = t.e().timer(200, [&] { ++fired; });
  auto first = t.e().timer(200, [&] { fired += 10; });
  t.g().timerStash["b"] = first;
  // Replacing an entry does not cancel the earlier timer: it can no longer be reached.
  t.g().timerStash["b"] = t.e().timer(200, [&] { fired += 100; });
  engine::Obj o = engine::newRect(0, 0, 1, 1);
  o->alpha = 0;
  t.g().transitionStash["transition_layer2"] = t.e().transitionTo(o, {.alpha = 1.0}, {.time = 300});
  // Stops before the timers are due at 200 and halfway through the 300 ms transition, so alpha
  // must stay at 0.5 after the cancel.
  t.wait(150);
  widgets::cancelAllTimers(*t.app);
  widgets::cancelAllTransitions(*t.app);
  EXPECT_TRUE(t.g().timerStash.empty());
  EXPECT_TRUE(t.g().transitionStash.empty());
  widgets::cancelAllTimers(*t.app); // second call finds nothing
  t.wait(1000);
  EXPECT_EQ(fired, 10);
  EXPECT_NEAR(o->alpha, 0.5, 1e-9);
}

TEST(EngineStash, OpeningDropsWithoutCancelling) {
  TestApp t;
  int fired = 0;
  widgets::openStashes(t.g());
  t.g().timerStash["timer_nextScreen"] = t.e().timer(50, [&] { ++fired; });
  // The second opening empties the stash while the timer is still pending. The cancel that follows
  // finds no entry for it, so it fires at 50.
  widgets::openStashes(t.g());
  widgets::cancelAllTimers(*t.app);
  t.wait(100);
  EXPECT_EQ(fired, 1);
}

TEST(EngineScript, ErrorsStopTheScriptWithCodeTwo) {
  struct Case {
    const char* script;
    const char* error;
  } cases[] = {
      {"wait x\n", "error line 1: expected: wait MS"},
      {"# note\n\ntap @nothing\n", "error line 3: no object named nothing"},
      {"set counter_game unset\n", "error line 1: counter_game cannot be unset"},
      {"screenshot a.png\n", "error line 1: screenshot needs the SDL backend"},
      {"fly\n", "error line 1: unknown command fly"},
  };
  for (auto& c : cases) {
    TestApp t;
    EXPECT_EQ(t.script(c.script), 2) << c.script;
    EXPECT_TRUE(t.logged(c.error)) << c.script;
  }
}

TEST(EngineScript, WaitSetStateAndFile) {
  TestApp t;
  EXPECT_EQ(t.script("wait 250\nset currentScore 7\nset gameOptions 2\nstate\nfile player.txt\n"),
            0);
  // The four commands after the wait take no time. A missing file is reported in the log and the
  // script still returns 0.
  EXPECT_EQ(t.e().now(), 250);
  EXPECT_TRUE(t.logged("state currentScore=7"));
  EXPECT_TRUE(t.logged("state gameOptions=2"));
  EXPECT_TRUE(t.logged("state whichNextScene=unset"));
  EXPECT_TRUE(t.logged("state scene=menu_start"));
  EXPECT_TRUE(t.logged("file player.txt missing"));
}

TEST(EngineScript, DumpPrintsCentresAndEffectiveAlpha) {
  TestApp t;
  auto layer = engine::newGroup();
  layer->y = 20;
  layer->alpha = 0.5;
  auto img = engine::newImage("images/img_animals_bat.png", 186, 114);
  img->name = "object_1";
  img->x = 146.142857;
  img->y = 106.29;
  img->alpha = 0.8;
  layer->insert(img);
  t.e().scenes().current()->view()->insert(layer);
  t.script("dump\n");
  // An object without a name prints as a dash, and each level of nesting indents by two spaces.
  // The image's y adds the layer's, 20 + 106.29 = 126.29, and its effective alpha is the product
  // 0.5 * 0.8 = 0.4.
  EXPECT_TRUE(t.logged("  obj - group x=0 y=20 alpha=0.5 ealpha=0.5 visible=1"));
  EXPECT_TRUE(t.logged("    obj object_1 image x=146.14 y=126.29 w=186 h=114 alpha=0.8 ealpha=0.4 "
                       "visible=1 src=images/img_animals_bat.png"));
}
