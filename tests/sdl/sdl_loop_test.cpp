#include "engine/backend/sdl/sdl_backend.h"
#include "engine/engine.h"
#include "tests/sdl/offscreen.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <functional>
#include <vector>

// The windowed loop on the offscreen driver with a virtual clock: each wait
// moves time on to its timeout or to the next scripted input, whichever is
// first, and notes when the frames before it were presented.
namespace {

using engine::TimeMs;

SDL_Event mouseButton(Uint32 type, int x, int y) {
  SDL_Event e{};
  e.type = type;
  e.button.button = SDL_BUTTON_LEFT;
  e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
  e.button.x = x;
  e.button.y = y;
  return e;
}

SDL_Event windowEvent(Uint8 which) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = which;
  return e;
}

class SdlLoop : public ::testing::Test {
protected:
  void SetUp() override {
    engine::SdlBackend::Options opt;
    opt.assets = QUIZ_SOURCE_ASSETS; // a shown window: the loop draws nothing into a hidden one
    ASSERT_TRUE(backend.init(opt));
    engine::EngineConfig cfg;
    cfg.screenW = opt.windowW;
    cfg.screenH = opt.windowH;
    cfg.assets = QUIZ_SOURCE_ASSETS;
    cfg.keepLog = false;
    eng = std::make_unique<engine::Engine>(backend, cfg);
  }

  // Shows a scene built by `build`, then runs the loop until `end` ms.
  void run(TimeMs end, std::function<void(engine::Scene&)> build) {
    eng->scenes().add("test", [build]() { return std::make_shared<TestScene>(build); });
    eng->scenes().gotoScene("test");
    eng->flush();
    engine::SdlBackend::Clock clock;
    clock.now = [this] {
      payForDrawing();
      return t;
    };
    clock.wait = [this, end](TimeMs ms) {
      noteFrames();
      payForDrawing();
      ++waits;
      TimeMs until = t + ms;
      if (!inputs.empty() && inputs.front().at <= until) {
        t = std::max(t, inputs.front().at);
        if (inputs.front().action)
          inputs.front().action();
        else
          SDL_PushEvent(&inputs.front().event);
        inputs.pop_front();
        return;
      }
      t = until;
      if (t >= end) {
        SDL_Event quit{};
        quit.type = SDL_QUIT;
        SDL_PushEvent(&quit);
      }
    };
    backend.run(*eng, clock);
    noteFrames();
  }

  void at(TimeMs when, SDL_Event e) { inputs.push_back({when, e, nullptr}); }
  void at(TimeMs when, std::function<void()> action) { inputs.push_back({when, {}, action}); }

  int framesIn(TimeMs from, TimeMs to) const {
    return int(std::count_if(frames.begin(), frames.end(),
                             [&](TimeMs f) { return f >= from && f <= to; }));
  }

  void noteFrames() {
    for (; seen < backend.presents(); ++seen)
      frames.push_back(t);
  }

  // Each frame presented takes `drawMs` of the clock, seen at its next reading.
  void payForDrawing() {
    for (; paid < backend.presents(); ++paid)
      t += drawMs;
  }

  struct Step {
    TimeMs at;
    SDL_Event event;
    std::function<void()> action; // instead of an event, when set
  };

  engine::SdlBackend backend;
  std::unique_ptr<engine::Engine> eng;
  TimeMs t = 0;
  std::deque<Step> inputs;
  std::vector<TimeMs> frames; // when each frame was presented
  int seen = 0, waits = 0;
  TimeMs drawMs = 0;
  int paid = 0;
};

TEST_F(SdlLoop, AFadeFramesAtTheCadenceThenTheStillScreenPresentsNothing) {
  run(3000, [this](engine::Scene& s) {
    auto box = engine::newRect(100, 100, 80, 60);
    s.view()->insert(box);
    eng->transitionFrom(box, {.alpha = 0.0}, {.time = 300});
  });
  ASSERT_FALSE(frames.empty());
  EXPECT_EQ(frames.front(), 0);
  // 60 frames a second while the fade runs: one every 16 or 17 ms.
  std::vector<TimeMs> during;
  for (TimeMs f : frames)
    if (f <= 300)
      during.push_back(f);
  EXPECT_GE(during.size(), 17u);
  for (size_t i = 1; i < during.size(); ++i) {
    EXPECT_GE(during[i] - during[i - 1], 16) << "frame " << i;
    EXPECT_LE(during[i] - during[i - 1], 17) << "frame " << i;
  }
  // The fade's last value is shown at its end; then nothing for over two seconds.
  EXPECT_EQ(frames.back(), 300);
  EXPECT_EQ(framesIn(301, 3000), 0);
  // Asleep, not spinning: a few wake-ups a second at most.
  EXPECT_LT(waits, int(during.size()) + 10);
}

TEST_F(SdlLoop, ATouchIsReadAtItsInstantAndItsChangePresentedAtOnce) {
  engine::Obj button;
  std::vector<TimeMs> touched;
  at(1234, mouseButton(SDL_MOUSEBUTTONDOWN, 280, 260));
  at(1400, mouseButton(SDL_MOUSEBUTTONUP, 280, 260));
  run(2500, [&](engine::Scene& s) {
    button = engine::newRect(100, 100, 80, 60); // window pixels 200..360 by 200..320
    button->touch = [&](const engine::TouchEvent& e) {
      touched.push_back(eng->now());
      button->alpha = e.phase == engine::TouchPhase::Began ? 0.5 : 1;
      return true;
    };
    s.view()->insert(button);
  });
  EXPECT_EQ(touched, (std::vector<TimeMs>{1234, 1400}));
  EXPECT_EQ(frames, (std::vector<TimeMs>{0, 1234, 1400}));
}

TEST_F(SdlLoop, TimersFallDueExactlyAndPresentOnlyWhenTheyChangeWhatIsDrawn) {
  engine::Obj box;
  std::vector<TimeMs> fired;
  run(4000, [&](engine::Scene& s) {
    box = engine::newRect(100, 100, 80, 60);
    s.view()->insert(box);
    eng->timer(1000, [&] {
      fired.push_back(eng->now());
      box->alpha = 1; // as it was: nothing drawn changes
    });
    eng->timer(1777, [&] {
      fired.push_back(eng->now());
      box->x += 10;
    });
    eng->timer(2500, [&] {
      fired.push_back(eng->now());
      box->visible = false;
      box->x += 10; // moved while hidden: still nothing new to see
    });
    eng->timer(3000, [&] {
      fired.push_back(eng->now());
      box->x += 10;
    });
  });
  EXPECT_EQ(fired, (std::vector<TimeMs>{1000, 1777, 2500, 3000}));
  EXPECT_EQ(frames, (std::vector<TimeMs>{0, 1777, 2500}));
}

TEST_F(SdlLoop, ASlowFrameDoesNotMakeTheNextWakeUpLate) {
  drawMs = 6;
  engine::Obj box;
  std::vector<TimeMs> woken; // the clock when each timer ran
  run(2000, [&](engine::Scene& s) {
    box = engine::newRect(100, 100, 80, 60);
    s.view()->insert(box);
    eng->timer(1000, [&] {
      woken.push_back(t);
      box->x += 10; // a frame to draw
    });
    eng->timer(1100, [&] { woken.push_back(t); });
  });
  EXPECT_EQ(woken, (std::vector<TimeMs>{1000, 1100}));
}

TEST_F(SdlLoop, ExposedOrResizedWindowsAreRedrawnAndAHiddenOneIsNot) {
  engine::Obj box;
  at(500, windowEvent(SDL_WINDOWEVENT_EXPOSED));
  at(700, windowEvent(SDL_WINDOWEVENT_SIZE_CHANGED));
  at(1000, [&] { SDL_HideWindow(SDL_GetWindowFromID(1)); });
  at(1100, [&] {
    box->x += 10;
    SDL_Event nudge{};
    nudge.type = SDL_USEREVENT; // wakes the loop, as any input would
    SDL_PushEvent(&nudge);
  });
  at(1500, [&] { SDL_ShowWindow(SDL_GetWindowFromID(1)); });
  run(2000, [&](engine::Scene& s) {
    box = engine::newRect(100, 100, 80, 60);
    s.view()->insert(box);
  });
  EXPECT_EQ(frames, (std::vector<TimeMs>{0, 500, 700, 1500}));
}

} // namespace
