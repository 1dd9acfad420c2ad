/*
 * Drives the engine through a headless backend and checks its screen metrics, easing, timers,
 * transitions, scenes, touches, sound channels, links, image lookup and document names. Most tests
 * share a fixture that builds a new engine for each of them, and time passes when a test calls
 * advanceBy, so results at an exact millisecond can be compared. A scene change is only requested
 * by gotoScene and takes place at the next flush or during an advance. Many expectations are read
 * back from the engine's log, whose lines begin with a time stamp.
 */
#include "app/config.h"
#include "engine/backend/headless/headless_backend.h"
#include "engine/easing.h"
#include "engine/engine.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>

using namespace engine;

namespace {

struct EngineTest : ::testing::Test {
  // Declared before the engine so that it is destroyed after it, as the engine is built on this
  // backend.
  HeadlessBackend backend;
  std::unique_ptr<Engine> e;
  void SetUp() override {
    EngineConfig cfg;
    cfg.documents = std::filesystem::temp_directory_path() / "quiz_engine_core_docs";
    cfg.assets = std::filesystem::temp_directory_path() / "quiz_engine_core_assets_none";
    e = std::make_unique<Engine>(backend, cfg);
  }
  // Compares whole messages without their time stamp: "@40 scene.goto b" is matched as "scene.goto
  // b". A line without a space is compared as it is, because npos + 1 wraps round to 0.
  bool logged(const std::string& text) {
    for (auto& l : e->log().lines())
      if (l.substr(l.find(' ') + 1) == text)
        return true;
    return false;
  }
};

} // namespace

// The content fills the screen and the overflow is cropped. At 800x600 the scale is the larger of
// 800/480 and 600/320, which is 1.875, so 426.67 by 320 units are visible and 53.33 of the width
// is lost. `top` is half the lost height, as in 50.21 and 25.11 at 854x480.
TEST(EngineMetrics, FillAndCropCases) {
  struct Case {
    int w, h;
    double viewW, viewH, offW, offH, top;
    const char* suffix;
  } cases[] = {
      {480, 320, 480, 320, 0, 0, 0, ""},
      {800, 600, 426.67, 320, 53.33, 0, 0, "@2x"},
      {854, 480, 480, 269.79, 0, 50.21, 25.11, "@2x"},
      {768, 512, 480, 320, 0, 0, 0, "@2x"},
      {1440, 960, 480, 320, 0, 0, 0, "@4x"},
      {700, 320, 480, 219.43, 0, 100.57, 50.29, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
    Metrics m = computeMetrics(c.w, c.h, app::config);
    // The expected values are rounded to two decimals, hence the tolerance.
    EXPECT_NEAR(m.viewableW, c.viewW, 0.01);
    EXPECT_NEAR(m.viewableH, c.viewH, 0.01);
    EXPECT_NEAR(m.offsetW, c.offW, 0.01);
    EXPECT_NEAR(m.offsetH, c.offH, 0.01);
    EXPECT_NEAR(m.top, c.top, 0.01);
    EXPECT_EQ(m.imageSuffix, c.suffix);
  }
}

TEST(EngineEasing, EndpointsAndMidpoints) {
  for (Easing k :
       {Easing::Linear, Easing::InQuad, Easing::OutQuad, Easing::InOutQuad, Easing::OutBounce}) {
    EXPECT_DOUBLE_EQ(ease(k, 0), 0);
    EXPECT_NEAR(ease(k, 1), 1, 1e-12);
  }
  EXPECT_DOUBLE_EQ(ease(Easing::Linear, 0.5), 0.5);
  EXPECT_DOUBLE_EQ(ease(Easing::InQuad, 0.5), 0.25);
  EXPECT_DOUBLE_EQ(ease(Easing::OutQuad, 0.5), 0.75);
  // At the midpoint the curve is in its second arc: 7.5625 * (0.5 - 1.5/2.75)^2 + 0.75 is 0.015625
  // + 0.75.
  EXPECT_NEAR(ease(Easing::OutBounce, 0.5), 0.765625, 1e-9);
}

TEST_F(EngineTest, TimersFireAtTheirTimeInOrderAndCancelForGood) {
  std::vector<std::pair<int, TimeMs>> fired;
  e->timer(30, [&] { fired.push_back({3, e->now()}); });
  TimerHandle b = e->timer(20, [&] { fired.push_back({2, e->now()}); });
  e->timer(10, [&] {
    fired.push_back({1, e->now()});
    // Started during a pass: runs after the current one, at its own due time.
    e->timer(0, [&] { fired.push_back({4, e->now()}); });
  });
  e->cancelTimer(b);
  // One long advance has to stop at each due time on the way, so the callbacks see 10 and 30 as
  // the current time, not 100.
  e->advanceBy(100);
  EXPECT_EQ(fired, (std::vector<std::pair<int, TimeMs>>{{1, 10}, {4, 10}, {3, 30}}));
  EXPECT_EQ(e->now(), 100);
  // Cancelling a fired timer is harmless and reaches nothing new.
  TimerHandle c = e->timer(5, [&] { fired.push_back({5, e->now()}); });
  // The new timer is started before the old handle is used again. If handles were reused, this
  // call would stop the new timer and 5 would never be recorded.
  e->cancelTimer(b);
  e->advanceBy(5);
  EXPECT_EQ(fired.back().first, 5);
  EXPECT_FALSE(e->timerPending(c));
}

TEST_F(EngineTest, TransitionsSampleEaseCancelAndComplete) {
  Obj o = newRect(0, 0, 10, 10);
  o->alpha = 0;
  int completed = 0;
  e->transitionTo(o, {.alpha = 1.0}, {.time = 300, .onComplete = [&] { ++completed; }});
  e->advanceBy(150);
  EXPECT_NEAR(o->alpha, 0.5, 1e-9);
  // Runs well past the end, 650 ms into a 300 ms transition: the value must stop exactly at its
  // target and the completion must come once.
  e->advanceBy(500);
  EXPECT_DOUBLE_EQ(o->alpha, 1);
  EXPECT_EQ(completed, 1);

  // Cancelled halfway: the object keeps its value and nothing completes.
  Obj p = newRect(0, 0, 10, 10);
  TransitionHandle h =
      e->transitionTo(p, {.x = 100.0}, {.time = 100, .onComplete = [&] { completed += 10; }});
  e->advanceBy(50);
  double x = p->x;
  e->cancelTransition(h);
  e->advanceBy(100);
  EXPECT_DOUBLE_EQ(p->x, x);
  EXPECT_EQ(completed, 1);
  e->cancelTransition(h); // twice: no effect
}

TEST_F(EngineTest, TransitionFromSetsAtOnceAndDelayedToCapturesAtStart) {
  Obj o = newRect(0, 0, 10, 10);
  o->alpha = 1;
  // The current alpha of 1 becomes the destination and 0 is applied at once. After 200 ms, 100 of
  // which are delay, half the transition has run and alpha is 0.5.
  e->transitionFrom(o, {.alpha = 0.0}, {.time = 200, .delay = 100});
  EXPECT_DOUBLE_EQ(o->alpha, 0); // hidden during the delay
  e->advanceBy(200);
  EXPECT_NEAR(o->alpha, 0.5, 1e-9);
  e->advanceBy(100);
  EXPECT_DOUBLE_EQ(o->alpha, 1);

  Obj q = newRect(0, 0, 10, 10);
  q->y = 0;
  e->transitionTo(q, {.y = 10.0}, {.time = 100, .delay = 50});
  q->y = 5; // changed before the transition starts: it starts from here
  e->advanceBy(100);
  // The start at 50 ms captures 5, and half the way from 5 to 10 is 7.5. Capturing 0 when the call
  // was made would give 5.
  EXPECT_NEAR(q->y, 7.5, 1e-9);
}

TEST_F(EngineTest, TransitionOfFreedObjectChangesNothingAndDoesNotComplete) {
  int completed = 0;
  {
    // The test's only handle ends with this block. A transition that kept the object alive would
    // run to its end and count a completion.
    Obj o = newRect(0, 0, 10, 10);
    e->transitionTo(o, {.alpha = 0.0}, {.time = 100, .onComplete = [&] { ++completed; }});
  }
  e->advanceBy(200);
  EXPECT_EQ(completed, 0);
}

namespace {

// Scene that writes its life cycle into the test's own list, so the order of calls across several
// scenes can be compared as one sequence. The name has to be set before create runs, as the first
// record already uses it.
struct Recorder : Scene {
  std::vector<std::string>& out;
  std::function<void(Recorder&)> onEnter;
  explicit Recorder(std::vector<std::string>& o) : out(o) {}
  void create() override { out.push_back("create " + name()); }
  void enter() override {
    out.push_back("enter " + name());
    if (onEnter)
      onEnter(*this);
  }
  void exit() override { out.push_back("exit " + name()); }
  void destroy() override { out.push_back("destroy " + name()); }
};

} // namespace

TEST_F(EngineTest, SceneChangeOrderDiscardSwitchAndPurge) {
  std::vector<std::string> ev;
  for (auto n : {"a", "b", "c"})
    e->scenes().add(n, [&]() { return std::make_shared<Recorder>(ev); });
  // The request alone changes nothing yet; flush carries it out, so the events can be compared
  // straight after each call.
  auto go = [&](const char* n) {
    e->scenes().gotoScene(n);
    e->flush();
  };
  go("a");
  go("b");
  go("a"); // still held: entered again without a new create
  // The new scene is created before the old one exits, and the old one exits before the new one is
  // entered.
  EXPECT_EQ(ev, (std::vector<std::string>{"create a", "enter a", "create b", "exit a", "enter b",
                                          "exit b", "enter a"}));
  ev.clear();
  go("a"); // already shown
  EXPECT_TRUE(ev.empty());
  e->scenes().setDiscardPrevious(true);
  go("c");
  EXPECT_EQ(ev, (std::vector<std::string>{"create c", "exit a", "destroy a", "enter c"}));
  // Discarding applies to the scene being left, so b, left earlier while the setting was off, is
  // still loaded.
  EXPECT_EQ(e->scenes().loadedNames(), (std::vector<std::string>{"b", "c"}));
  ev.clear();
  e->scenes().removeOthers();
  // There is no exit event for b, because it was not the scene on show.
  EXPECT_EQ(ev, (std::vector<std::string>{"destroy b"}));
  EXPECT_EQ(e->scenes().loadedNames(), (std::vector<std::string>{"c"}));
  go("nowhere");
  EXPECT_TRUE(logged("log no scene named nowhere"));
  EXPECT_EQ(e->scenes().currentName(), "c");
}

TEST_F(EngineTest, GotoInsideHandlerRunsAfterItReturnsAtTheSameInstant) {
  std::vector<std::string> ev;
  for (auto n : {"a", "b"})
    e->scenes().add(n, [&]() { return std::make_shared<Recorder>(ev); });
  e->scenes().gotoScene("a");
  e->flush();
  e->timer(40, [&] {
    e->scenes().gotoScene("b");
    ev.push_back("handler done"); // the old scene is still current here
    EXPECT_EQ(e->scenes().currentName(), "a");
  });
  e->advanceBy(100);
  EXPECT_EQ(ev.back(), "enter b");
  // The last four events are the handler's own, then create b, exit a and enter b, so nothing of
  // the change ran before the handler returned.
  EXPECT_EQ(ev[ev.size() - 4], "handler done");
  EXPECT_TRUE(logged("scene.goto b"));
  for (auto& l : e->log().lines()) {
    if (l.find("scene.enter b") != std::string::npos) {
      // The change carries the time of the timer that asked for it, not the end of the 100 ms
      // advance. The space in the comparison keeps "@400" from matching.
      EXPECT_EQ(l.substr(0, 4), "@40 ");
    }
  }
}

TEST_F(EngineTest, TouchFocusHitOrderAndPropagation) {
  std::vector<std::string> ev;
  e->scenes().add("s", [&]() { return std::make_shared<Recorder>(ev); });
  e->scenes().gotoScene("s");
  e->flush();
  Obj view = e->scenes().current()->view();
  Obj back = newRect(0, 0, 100, 100), front = newRect(0, 0, 50, 50),
      hidden = newRect(0, 0, 100, 100);
  std::vector<std::string> got;
  auto rec = [&](const char* who, bool handled, bool takeFocus) {
    // The three parameters are copied because the handler outlives this call; the list and the
    // engine are captured by reference.
    return [&, who, handled, takeFocus](const TouchEvent& t) {
      // Indexed by the phase's numeric value, so the order must match that of the TouchPhase
      // enumerators.
      const char* ph[] = {"began", "moved", "ended", "cancelled"};
      got.push_back(std::string(who) + " " + ph[int(t.phase)]);
      if (takeFocus && t.phase == TouchPhase::Began)
        e->setFocus(t.target);
      return handled;
    };
  };
  back->touch = rec("back", true, false);
  front->touch = rec("front", false, false);
  hidden->touch = rec("hidden", true, false);
  hidden->alpha = 0;
  view->insert(back);
  view->insert(front);
  // Inserted last, this object lies above the others and would handle every touch, but with an
  // alpha of 0 it must receive none.
  view->insert(hidden);

  e->touch(TouchPhase::Began, 10, 10); // front does not handle it: it reaches back
  EXPECT_EQ(got, (std::vector<std::string>{"front began", "back began"}));
  e->touch(TouchPhase::Ended, 10, 10);
  got.clear();

  // Now front handles the touch and takes the focus, so back hears nothing and later phases go to
  // front wherever they happen.
  front->touch = rec("front", true, true);
  e->touch(TouchPhase::Began, 10, 10);
  e->touch(TouchPhase::Moved, 300, 300);
  e->touch(TouchPhase::Ended, 300, 300); // far away: still the focused object
  EXPECT_EQ(got, (std::vector<std::string>{"front began", "front moved", "front ended"}));
  got.clear();

  e->touch(TouchPhase::Began, 10, 10);
  e->touch(TouchPhase::Cancelled, 10, 10);
  EXPECT_EQ(got, (std::vector<std::string>{"front began", "front cancelled"}));
  got.clear();

  front->touch = nullptr; // detached: answers nothing, the touch reaches back
  front->visible = true;
  e->touch(TouchPhase::Began, 10, 10);
  EXPECT_EQ(got, (std::vector<std::string>{"back began"}));
  e->touch(TouchPhase::Ended, 10, 10);
}

TEST_F(EngineTest, FocusedObjectFreedMidTouchIsForgotten) {
  std::vector<std::string> ev;
  e->scenes().add("s", [&]() { return std::make_shared<Recorder>(ev); });
  e->scenes().gotoScene("s");
  e->flush();
  int calls = 0;
  {
    Obj b = newRect(0, 0, 50, 50);
    b->touch = [&](const TouchEvent& t) {
      ++calls;
      e->setFocus(t.target);
      return true;
    };
    e->scenes().current()->view()->insert(b);
    e->touch(TouchPhase::Began, 10, 10);
    // Taken out of the scene while it has the focus, and then released by the end of the block.
    // The touch that ends afterwards must not call the handler, so the count stays at 1.
    b->removeSelf();
  }
  e->touch(TouchPhase::Ended, 10, 10);
  EXPECT_EQ(calls, 1);
}

TEST_F(EngineTest, ChannelsLowestFreeBusyStopFadeAndDispose) {
  Audio& a = e->audio();
  SoundHandle s = e->loadSound("audio/x.mp3");
  SoundHandle t = e->loadSound("audio/y.mp3");
  // Channel 0 asks for the lowest free channel, and the return value is the channel that was used.
  EXPECT_EQ(a.play(s, 0), 1);
  EXPECT_EQ(a.play(t, 0), 2);
  EXPECT_EQ(a.play(t, 1), 1); // busy: the new sound replaces the old
  EXPECT_EQ(a.playingOn(1), t);
  a.stop(1);
  EXPECT_FALSE(a.playing(1));
  // Channel 2 is still playing, so the lowest free one is again 1.
  EXPECT_EQ(a.play(s, 0), 1);

  e->advanceBy(HeadlessBackend::kSoundMs);
  EXPECT_TRUE(logged("audio.end 1"));
  EXPECT_FALSE(a.playing(1));

  a.setVolume(11, 1);
  a.fade(11, 0, 500);
  e->advanceBy(250);
  // Halfway through the 500 ms the volume has fallen from 1 to 0.5. Nothing was played on channel
  // 11, so a fade does not need a sound.
  EXPECT_NEAR(a.volume(11), 0.5, 1e-9);
  e->advanceBy(500);
  EXPECT_DOUBLE_EQ(a.volume(11), 0);
  EXPECT_TRUE(logged("audio.fade 11 0 500"));

  a.play(s, 3);
  a.dispose(s);
  EXPECT_FALSE(a.playing(3)); // never freed under a playing channel
  // Cleared so that the search below sees only what is logged after the sound was disposed of.
  e->log().clear();
  EXPECT_EQ(a.play(s, 4), 0);
  a.dispose(s); // twice: nothing
  for (auto& l : e->log().lines())
    EXPECT_EQ(l.find("audio.play"), std::string::npos) << l;
  // Two sounds were loaded and one disposed of twice; counting the second call as well would leave
  // 0.
  EXPECT_EQ(backend.liveSounds, 1);
}

TEST_F(EngineTest, OnlyWebAndMailAddressesAreOpened) {
  for (auto url : {"https://example.org/", "http://example.org", "mailto:hello@example.org"})
    e->openUrl(url);
  for (auto url : {"file:///etc/passwd", "javascript:alert(1)", "https://a b", "-x", "https://"})
    e->openUrl(url);
  EXPECT_EQ(backend.urls.size(), 3u);
  EXPECT_TRUE(logged("log refused to open file:///etc/passwd"));
}

TEST_F(EngineTest, ImageVariantFallsBackToSmallerOnesThenPlainFile) {
  namespace fs = std::filesystem;
  fs::path root = fs::temp_directory_path() / "quiz_engine_variants";
  fs::remove_all(root);
  fs::create_directories(root / "images");
  std::ofstream(root / "images/a@2x.png") << "x";
  std::ofstream(root / "images/b.png") << "x";
  EngineConfig cfg;
  // A 960x640 screen over 480x320 content has a density of 2, which is why the lookups without a
  // scale prefer "@2x".
  cfg.screenW = 960;
  cfg.screenH = 640;
  cfg.content = app::config;
  cfg.assets = root;
  std::ofstream(root / "images/d@4x.png") << "x";
  Engine big(backend, cfg);
  EXPECT_EQ(big.resolveImage("images/a.png"), "images/a@2x.png");
  EXPECT_EQ(big.resolveImage("images/b.png"), "images/b.png");
  // At another density: its variant, else the next smaller one, else plain.
  struct Case {
    // The steps lie just above 1.5 and at 3: 1.6 picks "@2x" where 1.5 stays plain, and 3 picks
    // "@4x" where 2.9 does not. A larger variant is never a fallback, so at 2.9 the image with
    // only an "@4x" file resolves to its plain name, though no such file exists.
    double scale;
    const char *src, *file;
  } cases[] = {
      {3.3, "images/a.png", "images/a@2x.png"}, {3.3, "images/b.png", "images/b.png"},
      {3.3, "images/d.png", "images/d@4x.png"}, {3, "images/d.png", "images/d@4x.png"},
      {2.9, "images/d.png", "images/d.png"},    {1.6, "images/a.png", "images/a@2x.png"},
      {1.5, "images/a.png", "images/a.png"},    {3.3, "noext", "noext"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(big.resolveImage(c.src, c.scale), c.file) << c.src << " at " << c.scale;
  big.newImage("images/c.png", 10, 10);
  // Asked for twice on purpose: the missing image must be logged only once.
  big.newImage("images/c.png", 10, 10);
  int missing = 0;
  for (auto& l : big.log().lines())
    missing += l.find("missing image images/c.png") != std::string::npos;
  EXPECT_EQ(missing, 1);
  fs::remove_all(root);
}

TEST_F(EngineTest, DocumentsFilesStayInsideTheirDirectory) {
  Files& f = e->files();
  for (auto name : {"../escape.txt", "a/b.txt", "", "..", "/etc/passwd"}) {
    // The append comes first, so the read that follows would also find a record that had been
    // written after all.
    EXPECT_FALSE(f.append(name, "x")) << name;
    EXPECT_FALSE(f.read(name)) << name;
  }
}
