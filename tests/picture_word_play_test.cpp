// Playing the picture-word pages: wrong and correct pictures, the score, the slide-out and
// the go-to of the next page, the home button, and when each page's sounds are released.
#include "content/picture_word_pages.h"
#include "scenes/picture_word/lingering_sound.h"
#include "tests/support/picture_round_checks.h"
#include "tests/support/test_app.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using testing_support::anyStartsWith;
using testing_support::kCorrect;
using testing_support::kIncorrect;
using testing_support::marks;
using testing_support::TestApp;
using testing_support::wordOf;

namespace {

// A fresh app showing one page at time 0, with a score to change.
struct Page {
  TestApp t;
  explicit Page(const std::string& scene, int score = 0) {
    t.g().currentScore = score;
    t.goTo(scene);
    t.clearLog();
  }
  engine::Obj bottom() { return t.e().scenes().current()->view()->children().at(0); }
  engine::Obj pictures() { return t.e().scenes().current()->view()->children().at(1); }
  int score() { return t.g().currentScore.value(); }
  engine::TimeMs now() { return t.e().now(); }
};

int countOf(const std::vector<std::string>& lines, const std::string& text) {
  return static_cast<int>(std::count(lines.begin(), lines.end(), text));
}

// Time stamps of every event equal to `text`.
std::vector<engine::TimeMs> timesOf(TestApp& t, const std::string& text) {
  std::vector<engine::TimeMs> out;
  for (const std::string& l : t.stamped()) {
    auto sp = l.find(' ');
    if (l.compare(sp + 1, std::string::npos, text) == 0)
      out.push_back(std::stoll(l.substr(1, sp - 1)));
  }
  return out;
}

// --- wrong and correct pictures (the wrong touch itself: round_wrong_touch_test.cpp) -----

TEST(PictureWordAnswers, CorrectPictureScoresOnceSilencesWrongOnesAndSpeaksItsWordAgain) {
  Page p("page_number3", 4); // goat, slot 1
  p.t.wait(1000);
  p.t.tap("object_2"); // its word would come at 1800, its re-arming at 2200
  EXPECT_EQ(p.score(), 3);
  const std::string wrongWord = wordOf(p.t.find("object_2"));
  p.t.wait(500);
  p.t.clearLog();

  p.t.down("correctObject"); // 1500
  EXPECT_EQ(p.score(), 4);
  const auto events = p.t.events();
  const std::vector<std::string> first(events.begin(), events.begin() + 4);
  EXPECT_EQ(first, (std::vector<std::string>{"audio.stop 2", "log cancelAllTimers",
                                             "log cancelAllTransitions",
                                             "audio.play 1 audio/audio_correct.mp3"}));
  EXPECT_TRUE(p.t.g().timerStash.count("timer_playCorrectAnswer"));
  auto mark = marks(p.pictures(), kCorrect);
  ASSERT_EQ(mark.size(), 1u);
  EXPECT_EQ(mark[0]->x, p.t.find("correctObject")->x);
  p.t.up("correctObject");
  EXPECT_FALSE(p.t.find("correctObject")->touch);

  p.t.wait(800);
  EXPECT_EQ(p.t.timeOf("audio.play 3 audio/moreAnimals_goat.mp3"), 2300);
  EXPECT_FALSE(p.t.logged("audio.play 2 " + wrongWord));
  EXPECT_NEAR(mark[0]->alpha, 1, 1e-9);
  p.t.wait(1200); // 3500: the mark has faded
  EXPECT_EQ(mark[0]->alpha, 0);
  for (int slot : {2, 3, 4})
    EXPECT_FALSE(p.t.find("object_" + std::to_string(slot))->touch) << slot;

  p.t.tap("correctObject");
  p.t.tap("object_2");
  EXPECT_EQ(p.score(), 4);
}

TEST(PictureWordAnswers, CancelledTouchOnTheCorrectPictureNeverScoresTwice) {
  Page p("page_number6");
  p.t.wait(900);
  engine::Obj right = p.t.find("correctObject");
  p.t.down("correctObject");
  p.t.cancel(right->centreX(), right->centreY());
  p.t.down("correctObject");
  EXPECT_EQ(p.score(), 1);
  EXPECT_EQ(countOf(p.t.events(), "audio.play 1 audio/audio_correct.mp3"), 1);
  // The next release completes the page.
  p.t.up("correctObject");
  p.t.wait(2500);
  EXPECT_EQ(p.t.timeOf("scene.goto page_number7"), 3400);
}

TEST(PictureWordAnswers, EarlyCorrectTapLeavesTheDistractorsUnarmedAndTheFirstPlayStands) {
  Page p("page_number2");
  p.t.wait(5);              // the layer's first step of fading in makes the picture touchable
  p.t.tap("correctObject"); // before the distractors and the first play
  p.t.wait(5);
  for (int slot : {2, 3, 4}) {
    engine::Obj picture = p.t.find("object_" + std::to_string(slot));
    ASSERT_TRUE(picture) << slot;
    EXPECT_FALSE(picture->touch) << slot;
  }
  p.t.tap("object_2");
  EXPECT_EQ(p.score(), 1);
  p.t.wait(795);
  EXPECT_EQ(p.t.timeOf("audio.play 2 audio/moreAnimals_deer.mp3"), 800);
  EXPECT_EQ(p.t.timeOf("audio.play 3 audio/moreAnimals_deer.mp3"), 805);
}

// --- the end of a page ------------------------------------------------------------------

// Each page's own timings, written out rather than read from the records.
struct Timing {
  const char* scene;
  engine::TimeMs fadeIn, firstPlay;
  const char* next;
  engine::TimeMs after;
};
const Timing kTimings[] = {
    {"page_number1", 200, 500, "page_number2", 2500},
    {"page_number2", 300, 800, "page_number3", 2500},
    {"page_number3", 300, 800, "page_number4", 2500},
    {"page_number4", 300, 800, "page_number5", 2500},
    {"page_number5", 300, 800, "page_number6", 2500},
    {"page_number6", 300, 800, "page_number7", 2500},
    {"page_number7", 300, 800, "page_number8", 2500},
    {"page_number8", 300, 800, "page_number9", 2500},
    {"page_number9", 300, 800, "page_number10", 2500},
    {"page_number10", 300, 800, "page_number_end", 3000},
};

TEST(PictureWordTimings, EachPageFadesInAndFirstSpeaksItsTargetOnTime) {
  for (const Timing& tm : kTimings) {
    SCOPED_TRACE(tm.scene);
    Page p(tm.scene);
    const std::string word = content::findPictureWordPage(tm.scene)->targetSound;
    engine::Obj pictures = p.pictures();
    p.t.wait(tm.fadeIn - 1);
    EXPECT_LT(pictures->alpha, 1);
    p.t.wait(1);
    EXPECT_EQ(pictures->alpha, 1);
    p.t.wait(tm.firstPlay - p.now() - 1);
    EXPECT_FALSE(p.t.logged("audio.play 2 " + word));
    p.t.wait(1);
    EXPECT_EQ(p.t.timeOf("audio.play 2 " + word), tm.firstPlay);
  }
}

TEST(PictureWordLeaving, PicturesSlideOutAndTheNextPageFollowsTheRelease) {
  for (const Timing& tm : kTimings) {
    SCOPED_TRACE(tm.scene);
    Page p(tm.scene);
    p.t.wait(900);
    engine::Obj pictures = p.pictures(), bottom = p.bottom();
    p.t.down("correctObject");
    p.t.wait(300);
    p.t.up("correctObject"); // 1200
    EXPECT_TRUE(p.t.g().transitionStash.count("transitionOut_layer2"));
    EXPECT_TRUE(p.t.g().timerStash.count("timer_nextScreen"));
    p.t.wait(1800);
    EXPECT_EQ(pictures->x, 0);
    p.t.wait(350);
    EXPECT_LT(pictures->x, 0);
    EXPECT_GT(pictures->x, -480);
    EXPECT_DOUBLE_EQ(pictures->y, 320.0 / 14);
    p.t.wait(1200 + tm.after - 1 - p.now());
    EXPECT_FALSE(p.t.logged(std::string("scene.goto ") + tm.next));
    p.t.wait(1);
    EXPECT_EQ(p.t.timeOf(std::string("scene.goto ") + tm.next), 1200 + tm.after);
    EXPECT_EQ(pictures->x, -480); // out of sight since 3700
    // Only the pictures and their marks leave.
    EXPECT_EQ(bottom->x, 0);
    EXPECT_EQ(bottom->y, 0);
    EXPECT_EQ(p.score(), 1);
  }
}

TEST(PictureWordLeaving, CorrectTapDuringTheFadeInStopsItAndTheSlideOutRestoresFullAlpha) {
  Page p("page_number2"); // fades in over 300 ms
  p.t.wait(100);
  engine::Obj pictures = p.pictures();
  p.t.tap("correctObject");
  const double stopped = pictures->alpha;
  EXPECT_NEAR(stopped, 1.0 / 3, 1e-9);
  p.t.wait(1800);
  EXPECT_EQ(pictures->alpha, stopped);
  p.t.wait(700);
  EXPECT_EQ(pictures->alpha, 1);
  EXPECT_EQ(pictures->x, -480);
}

TEST(PictureWordLeaving, APageHeldFromAnEarlierVisitIsBuiltAnew) {
  Page p("page_number5");
  p.t.wait(900);
  p.t.tap("correctObject");
  p.t.goTo("page_number6");
  p.t.goTo("page_number5"); // still held: nothing purged it
  p.t.clearLog();
  p.t.wait(10);
  EXPECT_EQ(p.pictures()->x, 0);
  p.t.wait(790);
  EXPECT_TRUE(p.t.logged("audio.play 2 audio/moreAnimals_rooster.mp3"));
  p.t.tap("correctObject");
  EXPECT_EQ(p.score(), 2);
  p.t.wait(2500);
  EXPECT_EQ(p.t.scene(), "page_number6");
}

// --- the home button --------------------------------------------------------------------

TEST(PictureWordHome, AfterTheCorrectPictureItCancelsTheSlideOutTheReplayAndTheNextPage) {
  Page p("page_number4", 6);
  p.t.wait(900);
  engine::Obj pictures = p.pictures();
  p.t.tap("correctObject"); // replay due at 1700, next page at 3400
  p.t.wait(500);
  p.t.down("buttonHome");
  EXPECT_TRUE(p.t.g().timerStash.empty());
  EXPECT_TRUE(p.t.g().transitionStash.empty());
  p.t.up("buttonHome");
  EXPECT_EQ(p.score(), 0);
  p.t.wait(5000);
  EXPECT_EQ(p.t.timeOf("scene.goto menu_game"), 1500);
  EXPECT_FALSE(p.t.logged("scene.goto page_number5"));
  EXPECT_FALSE(anyStartsWith(p.t.events(), "audio.play 3"));
  EXPECT_EQ(pictures->x, 0);
  EXPECT_EQ(p.t.scene(), "menu_game");
}

TEST(PictureWordHome, BeforeTheFirstPlayTheWordStillSoundsAndIsReleasedOnceItEnds) {
  Page p("page_number2");
  p.t.wait(100);
  p.t.tap("buttonHome");
  p.t.wait(100);
  EXPECT_EQ(p.t.scene(), "menu_game"); // which purged the page
  EXPECT_FALSE(p.t.logged("audio.dispose audio/moreAnimals_deer.mp3"));
  p.t.wait(3000);
  EXPECT_EQ(p.t.timeOf("audio.play 2 audio/moreAnimals_deer.mp3"), 800);
  EXPECT_EQ(p.t.timeOf("audio.end 2"), 1800);
  const engine::TimeMs released = p.t.timeOf("audio.dispose audio/moreAnimals_deer.mp3");
  EXPECT_GE(released, 1800);
  EXPECT_LE(released, 1900);
}

// --- sounds -----------------------------------------------------------------------------

TEST(PictureWordSounds, ExitReleasesTheDistractorsAtOnceAndTheWordsOnceSilent) {
  Page p("page_number1");
  p.t.backend.setDuration("moreAnimals_camel.mp3", 5000);
  p.t.wait(600);
  std::vector<std::string> distractors;
  for (int slot : {1, 2, 4})
    distractors.push_back(wordOf(p.t.find("object_" + std::to_string(slot))));
  p.t.tap("correctObject"); // replay from 1400 to 6400, next page at 3100
  p.t.wait(2500);
  ASSERT_EQ(p.t.scene(), "page_number2");
  for (const std::string& d : distractors)
    EXPECT_EQ(timesOf(p.t, "audio.dispose " + d), std::vector<engine::TimeMs>{3100}) << d;
  // The word stopped on channel 2 goes at once; its replay keeps sounding on channel 3.
  EXPECT_EQ(timesOf(p.t, "audio.dispose audio/moreAnimals_camel.mp3"),
            std::vector<engine::TimeMs>{3100});
  p.t.wait(4000);
  EXPECT_EQ(p.t.timeOf("audio.end 3"), 6400);
  auto camel = timesOf(p.t, "audio.dispose audio/moreAnimals_camel.mp3");
  ASSERT_EQ(camel.size(), 2u);
  EXPECT_GE(camel[1], 6400);
  EXPECT_LE(camel[1], 6500);
  // The page entered keeps its own sounds.
  EXPECT_EQ(p.t.timeOf("audio.play 2 audio/moreAnimals_deer.mp3"), 3900);
}

// The late release on its own: it waits for the pending play and for the channel, releases
// once, and stops looking when someone else released the sound first.
TEST(PictureWordSounds, LateReleaseWaitsForThePlayThenStopsAndNeverReleasesTwice) {
  for (bool disposedElsewhere : {false, true}) {
    SCOPED_TRACE(disposedElsewhere);
    TestApp t;
    const int liveBefore = t.backend.liveSounds;
    engine::Engine& e = t.e();
    const engine::SoundHandle s = e.loadSound("audio/moreAnimals_seal.mp3");
    const engine::TimerHandle play = e.timer(250, [&e, s] { e.audio().play(s, 2); });
    scenes::picture_word::releaseWhenUnused(*t.app, s, play);
    t.wait(1000);
    EXPECT_TRUE(e.audio().isLoaded(s)); // still sounding since 250
    if (disposedElsewhere)
      e.audio().dispose(s);
    t.wait(2000);
    const auto released = timesOf(t, "audio.dispose audio/moreAnimals_seal.mp3");
    ASSERT_EQ(released.size(), 1u);
    if (disposedElsewhere) {
      EXPECT_EQ(released[0], 1000);
    } else {
      EXPECT_GE(released[0], 1250);
      EXPECT_LE(released[0], 1350);
    }
    EXPECT_EQ(t.backend.liveSounds, liveBefore);
  }
}

} // namespace
