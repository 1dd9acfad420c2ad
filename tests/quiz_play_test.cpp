// Playing quiz levels: wrong and right pictures, score and counter, the home
// button in every state of a level, the sounds a level releases, the three
// level orders and a scripted run.
#include "content/level_order.h"
#include "content/level_record.h"
#include "tests/support/picture_round_checks.h"
#include "tests/support/test_app.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

using testing_support::anyStartsWith;
using testing_support::kCorrect;
using testing_support::kIncorrect;
using testing_support::marks;
using testing_support::TestApp;
using testing_support::wordOf;

namespace {

// A fresh app showing one level, the run state set as a category page sets it.
struct Level {
  TestApp t;
  explicit Level(const std::string& scene, int counter = 1, std::optional<int> gameOptions = {},
                 uint32_t seed = 1234)
      : t({}, seed) {
    t.g().currentScore = 0;
    t.g().counter_game = counter;
    t.g().whichNextScene = 1;
    t.g().gameOptions = gameOptions;
    t.goTo(scene);
    t.clearLog();
  }
  engine::Obj pictures() { return t.e().scenes().current()->view()->children().at(1); }
  engine::Obj object(int slot) { return t.find("object_" + std::to_string(slot)); }
};

// audio.play lines of `file`, on any channel.
int playsOf(const std::vector<std::string>& lines, const std::string& file) {
  return static_cast<int>(std::count_if(lines.begin(), lines.end(), [&](const std::string& l) {
    return l.rfind("audio.play ", 0) == 0 && l.size() > file.size() &&
           l.compare(l.size() - file.size() - 1, std::string::npos, " " + file) == 0;
  }));
}

// Any word of category 1 played, in French or English.
bool anyPlayOfCategory1(const std::vector<std::string>& lines) {
  return std::any_of(lines.begin(), lines.end(), [](const std::string& l) {
    return l.rfind("audio.play ", 0) == 0 && l.find("animals_") != std::string::npos;
  });
}

// --- wrong and right pictures (the wrong touch itself: round_wrong_touch_test.cpp) ------

TEST(QuizAnswers, MarksFadeByTheRecordUnstashedEvenAfterTheHomeButton) {
  struct Case {
    const char* scene;
    engine::TimeMs delay, time;
  };
  for (const Case c : {Case{"game_1_2", 1000, 1000}, Case{"game_2_3", 500, 500}}) {
    SCOPED_TRACE(c.scene);
    Level l(c.scene);
    l.t.wait(400);
    l.t.tap("object_2");
    engine::Obj wrong = marks(l.pictures(), kIncorrect).at(0);
    l.t.wait(20);
    l.t.tap("correctObject");
    engine::Obj right = marks(l.pictures(), kCorrect).at(0);
    EXPECT_EQ(right->x, l.t.find("correctObject")->x);
    EXPECT_EQ(right->y, l.t.find("correctObject")->y);
    EXPECT_TRUE(l.t.g().transitionStash.empty());
    l.t.tap("buttonHome"); // leaves 100 ms later; the marks fade on
    l.t.wait(c.delay - 20);
    EXPECT_EQ(wrong->alpha, 1);
    l.t.wait(c.time / 2);
    EXPECT_NEAR(wrong->alpha, 0.5, 1e-9);
    l.t.wait(c.time / 2);
    EXPECT_EQ(wrong->alpha, 0);
    EXPECT_NEAR(right->alpha, 20.0 / c.time, 1e-9);
    l.t.wait(20);
    EXPECT_EQ(right->alpha, 0);
    EXPECT_EQ(l.t.scene(), "menu_game");
  }
}

TEST(QuizAnswers, RightPictureClosesTheLevelAndAnswersOnce) {
  Level l("game_1_2", 5);
  l.t.wait(400);
  l.t.tap("object_2"); // its word due at 1200, its re-arming at 1600
  const std::string wrongWord = wordOf(l.object(2));
  l.t.wait(100);
  l.t.clearLog();

  l.t.down("correctObject");
  auto began = l.t.events();
  ASSERT_FALSE(began.empty());
  EXPECT_EQ(began.front(), "audio.stop 2");
  EXPECT_EQ(l.t.g().currentScore, 0);
  EXPECT_EQ(playsOf(began, "audio/audio_correct.mp3"), 1);
  EXPECT_EQ(l.t.g().timerStash.size(), 1u);
  EXPECT_TRUE(l.t.g().timerStash.count("timer_playCorrectAnswer"));
  EXPECT_TRUE(l.t.g().transitionStash.empty());
  for (int n : {2, 3, 4})
    EXPECT_FALSE(l.object(n)->touch) << n;
  EXPECT_EQ(marks(l.pictures(), kCorrect).size(), 1u);
  EXPECT_EQ(l.t.g().counter_game, 5);

  l.t.up("correctObject");
  EXPECT_EQ(l.t.g().counter_game, 6);
  EXPECT_EQ(l.t.g().currentScore, 0);
  EXPECT_TRUE(l.t.g().timerStash.count("timer_nextScreen"));
  EXPECT_EQ(l.t.g().nextScene_game_C_L["nextScene_game_1_3"], "game_1_9");
  EXPECT_FALSE(l.t.find("correctObject")->touch);

  l.t.wait(800);
  EXPECT_EQ(l.t.timeOf("audio.play 3 audio/animals_crab.mp3"), 1300);
  l.t.tap("correctObject");
  l.t.tap("object_2");
  EXPECT_EQ(l.t.g().currentScore, 0);
  EXPECT_FALSE(l.object(2)->touch); // its re-arming was dropped
  l.t.wait(3000 - 800 - 1);
  EXPECT_EQ(l.t.scene(), "game_1_2");
  l.t.wait(1);
  EXPECT_EQ(l.t.scene(), "game_1_9");
  EXPECT_FALSE(l.t.logged("audio.play 2 " + wrongWord));
  EXPECT_EQ(l.t.g().counter_game, 6);
}

TEST(QuizAnswers, ACancelledRightTouchScoresOnceAndTheNextReleaseCloses) {
  struct Case {
    const char* name;
    bool releaseBegunElsewhere; // else a fresh touch on the picture is released
  };
  for (const Case c : {Case{"released on the picture", false}, Case{"begun elsewhere", true}}) {
    SCOPED_TRACE(c.name);
    Level l("game_1_2", 3);
    l.t.wait(400);
    auto right = l.t.find("correctObject");
    for (int i = 0; i < 3; ++i) {
      l.t.down("correctObject");
      l.t.cancel(right->centreX(), right->centreY());
    }
    EXPECT_EQ(l.t.g().currentScore, 1);
    EXPECT_EQ(l.t.g().counter_game, 3);
    EXPECT_FALSE(l.t.g().timerStash.count("timer_nextScreen"));
    EXPECT_EQ(playsOf(l.t.events(), "audio/audio_correct.mp3"), 1);
    EXPECT_EQ(marks(l.pictures(), kCorrect).size(), 1u);

    if (c.releaseBegunElsewhere) {
      l.t.down(240, 312); // below every picture, on nothing that listens
      l.t.up("correctObject");
    } else {
      l.t.down("correctObject");
      l.t.up(5, 312); // the focus brings the release to the picture
    }
    EXPECT_EQ(l.t.g().currentScore, 1);
    EXPECT_EQ(l.t.g().counter_game, 4);
    EXPECT_FALSE(right->touch);
    l.t.wait(3000);
    EXPECT_EQ(l.t.scene(), "game_1_9");
  }
}

TEST(QuizAnswers, AReleaseOnTheRightPictureWithoutItsTouchChangesNothing) {
  // A touch that began on nothing and is lifted over the right picture has not answered:
  // the level neither scores nor closes, and the picture still answers a real touch.
  Level l("game_1_2", 3);
  l.t.wait(400);
  l.t.down(240, 312); // below every picture, on nothing that listens
  l.t.up("correctObject");
  EXPECT_EQ(l.t.g().currentScore, 0);
  EXPECT_EQ(l.t.g().counter_game, 3);
  EXPECT_TRUE(l.t.g().timerStash.empty());
  EXPECT_TRUE(l.t.find("correctObject")->touch);
  EXPECT_TRUE(l.object(2)->touch);
  l.t.wait(3000);
  EXPECT_EQ(l.t.scene(), "game_1_2");
  l.t.tap("correctObject");
  EXPECT_EQ(l.t.g().currentScore, 1);
  EXPECT_EQ(l.t.g().counter_game, 4);
  l.t.wait(3000);
  EXPECT_EQ(l.t.scene(), "game_1_9");
}

TEST(QuizAnswers, ARightTouchBeforeTheWrongPicturesExist) {
  for (std::optional<int> options : {std::optional<int>{}, std::optional<int>{2}}) {
    SCOPED_TRACE(options ? "two pictures" : "four pictures");
    Level l("game_1_1", 1, options); // no fade-in: the picture answers at once
    l.t.tap("correctObject");
    EXPECT_EQ(l.t.g().currentScore, 1);
    EXPECT_EQ(l.t.g().counter_game, 2);
    l.t.wait(10);
    for (int n : {1, 2, 4}) {
      ASSERT_TRUE(l.object(n)) << n;
      EXPECT_FALSE(l.object(n)->touch) << n;
    }
    l.t.tap(options ? "object_2" : "object_1");
    EXPECT_EQ(l.t.g().currentScore, 1);
    EXPECT_EQ(playsOf(l.t.events(), "audio/audio_incorrect.mp3"), 0);
    // The mark stays over the picture, also when two-picture mode moves it.
    EXPECT_EQ(marks(l.pictures(), kCorrect).at(0)->y, l.t.find("correctObject")->y);
    // The first play is not stashed, so the early touch does not suppress it.
    l.t.wait(990);
    EXPECT_EQ(l.t.timeOf("audio.play 2 audio/animals_bat.mp3"), 500);
    EXPECT_EQ(l.t.timeOf("audio.play 3 audio/animals_bat.mp3"), 800);
    l.t.wait(2000);
    EXPECT_EQ(l.t.scene(), "game_1_5");
  }
}

TEST(QuizAnswers, TheRightTouchSilencesAWrongPicturesWord) {
  struct Case {
    const char* name;
    engine::TimeMs gap; // from the wrong touch to the right one
    bool stopsIt;       // the word already plays on channel 2
    bool touchedTwice;  // a cancelled touch first: its word timer is pushed out of the stash
  };
  for (const Case c : {Case{"pending", 300, false, false}, Case{"playing", 900, true, false},
                       Case{"pending twice, the first out of the stash", 300, false, true}}) {
    SCOPED_TRACE(c.name);
    Level l("game_1_2");
    l.t.wait(400);
    if (c.touchedTwice) {
      auto picture = l.object(3);
      l.t.down("object_3");
      l.t.cancel(picture->centreX(), picture->centreY());
      l.t.wait(100);
    }
    l.t.tap("object_3");
    EXPECT_EQ(l.t.g().currentScore, c.touchedTwice ? -2 : -1);
    const std::string word = wordOf(l.object(3));
    l.t.wait(c.gap);
    EXPECT_EQ(l.t.logged("audio.play 2 " + word), c.stopsIt);
    l.t.clearLog();
    l.t.down("correctObject");
    EXPECT_EQ(l.t.events().front(), "audio.stop 2");
    auto& audio = l.t.e().audio();
    const std::string* onTwo = audio.fileOf(audio.playingOn(2));
    EXPECT_TRUE(!onTwo || *onTwo != word);
    l.t.wait(2000);
    EXPECT_FALSE(l.t.logged("audio.play 2 " + word));
  }
}

TEST(QuizAnswers, TheRightTouchStopsTheFadeInWhereItIs) {
  Level l("game_1_2"); // fades in over 300 ms
  l.t.wait(100);
  l.t.tap("correctObject");
  l.t.wait(1000);
  EXPECT_NEAR(l.pictures()->alpha, 1.0 / 3, 1e-9);
}

// --- score and counter ---------------------------------------------------------

TEST(QuizScore, EveryPathOfTheScoreAndCounterTable) {
  struct Case {
    const char* name;
    const char* scene;
    int counter;
    const char* script;
    int score, counterAfter;
    const char* sceneAfter;
  };
  // Every row starts at a score of 3 and whichNextScene 1; game_1_2 holds its target in
  // slot 1, game_1_10 in slot 4.
  const Case cases[] = {
      {"wrong touch began", "game_1_2", 4, "wait 400\ndown @object_2", 2, 4, "game_1_2"},
      {"three wrong pictures, then the right one", "game_1_2", 4,
       "wait 400\ntap @object_2\ntap @object_3\ntap @object_4\ntap @correctObject", 1, 5,
       "game_1_2"},
      {"one wrong picture each time it is armed again", "game_1_2", 4,
       "wait 400\ntap @object_2\nwait 1200\ntap @object_2\nwait 1200\ntap @object_2", 0, 4,
       "game_1_2"},
      {"a disarmed wrong picture costs nothing", "game_1_2", 4,
       "wait 400\ntap @object_2\nwait 1199\ntap @object_2", 2, 4, "game_1_2"},
      {"right touch began", "game_1_2", 4, "wait 400\ndown @correctObject", 4, 4, "game_1_2"},
      {"right touch ended, levels 1 to 9", "game_1_2", 4, "wait 400\ntap @correctObject", 4, 5,
       "game_1_2"},
      {"the next level follows 3000 ms later", "game_1_2", 4,
       "wait 400\ntap @correctObject\nwait 3000", 4, 5, "game_1_9"},
      {"right touch ended, level 10", "game_1_10", 10, "wait 400\ntap @correctObject", 4, 10,
       "game_1_10"},
      {"exit of level 10 towards the results", "game_1_10", 10,
       "wait 400\ntap @correctObject\nwait 3000", 4, 1, "game_1_end"},
      {"exit of level 10 by the home button", "game_1_10", 10,
       "wait 400\ntap @buttonHome\nwait 100", 0, 1, "menu_game"},
      {"home button released", "game_1_2", 4, "wait 400\ntap @buttonHome\nwait 100", 0, 4,
       "menu_game"},
      {"home button after the right release", "game_1_2", 4,
       "wait 400\ntap @correctObject\nwait 1000\ntap @buttonHome\nwait 3000", 0, 5, "menu_game"},
      {"home button pressed, never released", "game_1_2", 4,
       "wait 400\ndown @buttonHome\ncancel\nwait 3000", 3, 4, "game_1_2"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Level l(c.scene, c.counter);
    l.t.g().currentScore = 3;
    ASSERT_EQ(l.t.script(c.script), 0);
    EXPECT_EQ(l.t.g().currentScore, c.score);
    EXPECT_EQ(l.t.g().counter_game, c.counterAfter);
    EXPECT_EQ(l.t.scene(), c.sceneAfter);
  }
}

// --- the home button ----------------------------------------------------------

TEST(QuizHome, InEveryStateNothingOfTheLevelFiresOnceItIsPressed) {
  struct Case {
    const char* name;
    const char* scene;
    int counter;
    const char *before, *home;
    int score, counterAfter;
  };
  // game_1_1: no fade-in, first play at 500 ms, target in slot 3, next level game_1_5.
  const Case cases[] = {
      {"waiting, before the wrong pictures exist", "game_1_1", 1, "",
       "down @buttonHome\nwait 5\nup @buttonHome", 0, 1},
      {"waiting, a wrong word and a re-arming pending", "game_1_1", 1, "wait 20\ntap @object_1",
       "wait 100\ntap @buttonHome", 0, 1},
      {"answered, the replay pending", "game_1_1", 1, "wait 20\ndown @correctObject\ncancel",
       "wait 100\ntap @buttonHome", 0, 1},
      {"leaving, the replay and the go-to pending", "game_1_1", 1,
       "wait 20\ntap @correctObject\nwait 300", "tap @buttonHome", 0, 2},
      {"leaving, the go-to pending", "game_1_1", 1, "wait 20\ntap @correctObject\nwait 1000",
       "tap @buttonHome", 0, 2},
      {"leaving the last level", "game_1_10", 10, "wait 400\ntap @correctObject\nwait 1000",
       "tap @buttonHome", 0, 1},
      {"a right touch before the button's go-to", "game_1_1", 1, "wait 20",
       "tap @buttonHome\nwait 50\ntap @correctObject", 1, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Level l(c.scene, c.counter);
    ASSERT_EQ(l.t.script(c.before), 0);
    l.t.clearLog();
    ASSERT_EQ(l.t.script(c.home), 0);
    l.t.wait(5000);
    EXPECT_EQ(l.t.scene(), "menu_game");
    EXPECT_EQ(l.t.g().currentScore, c.score);
    EXPECT_EQ(l.t.g().counter_game, c.counterAfter);
    const auto lines = l.t.events();
    EXPECT_FALSE(anyStartsWith(lines, "scene.create game_")); // no level, no results
    // The button's own tap sound may take channel 2; no word of the category may sound.
    EXPECT_FALSE(anyPlayOfCategory1(lines));
  }
}

TEST(QuizHome, APressWithoutReleaseCancelsTheStashesAndStays) {
  Level l("game_1_2"); // fades in over 300 ms
  l.t.wait(20);
  l.t.tap("object_2"); // word due at 820, re-arming at 1220
  const std::string word = wordOf(l.object(2));
  l.t.wait(30);
  auto home = l.t.find("buttonHome");
  l.t.down("buttonHome");
  l.t.cancel(home->centreX(), home->centreY());
  l.t.wait(3000);
  EXPECT_EQ(l.t.scene(), "game_1_2");
  EXPECT_NEAR(l.pictures()->alpha, 50.0 / 300, 1e-9);
  EXPECT_FALSE(l.object(2)->touch);
  EXPECT_FALSE(l.t.logged("audio.play 2 " + word));
  // The other pictures, the right one and the button still answer.
  l.t.tap("object_3");
  EXPECT_EQ(l.t.g().currentScore, -2);
  l.t.tap("correctObject");
  EXPECT_EQ(l.t.g().currentScore, -1);
  l.t.tap("buttonHome");
  l.t.wait(100);
  EXPECT_EQ(l.t.scene(), "menu_game");
}

// --- sounds ---------------------------------------------------------------------

TEST(QuizSounds, ExitReleasesExactlyTheLevelsOwnSoundsNeverTheNextLevels) {
  // A seed whose distractors at game_1_1 include jaguar, the word of the next level
  // game_1_5: the same file then is loaded by both screens at the change.
  std::optional<uint32_t> seed;
  for (uint32_t s = 1; s < 200 && !seed; ++s) {
    Level probe("game_1_1", 1, {}, s);
    probe.t.wait(10);
    for (int n : {1, 2, 4})
      if (wordOf(probe.object(n)) == "audio/animals_jaguar.mp3")
        seed = s;
  }
  ASSERT_TRUE(seed);

  Level l("game_1_1", 1, {}, *seed);
  l.t.backend.setDuration("animals_bat.mp3", 10000); // the replay still plays at the exit
  l.t.wait(20);
  std::vector<std::string> own = {"audio/animals_bat.mp3", "audio/english_animals_bat.mp3",
                                  "audio/animals_bat.mp3"};
  for (int n : {1, 2, 4})
    own.push_back(wordOf(l.object(n)));
  auto& audio = l.t.e().audio();
  const engine::SoundHandle word = l.t.g().mainSound, english = l.t.g().mainSound_english;
  l.t.tap("correctObject");
  l.t.wait(900);
  EXPECT_EQ(*audio.fileOf(audio.playingOn(3)), "audio/animals_bat.mp3");
  const int before = l.t.backend.liveSounds;
  l.t.clearLog();
  l.t.wait(2100);
  ASSERT_EQ(l.t.scene(), "game_1_5");

  std::vector<std::string> disposed;
  bool stoppedTwo = false, stoppedThree = false;
  for (const std::string& line : l.t.events()) {
    if (line.rfind("audio.dispose ", 0) == 0)
      disposed.push_back(line.substr(14));
    stoppedTwo |= line == "audio.stop 2";
    stoppedThree |= line == "audio.stop 3";
  }
  std::sort(disposed.begin(), disposed.end());
  std::sort(own.begin(), own.end());
  EXPECT_EQ(disposed, own);
  EXPECT_TRUE(stoppedTwo);
  EXPECT_TRUE(stoppedThree);
  EXPECT_FALSE(audio.playing(3));
  EXPECT_FALSE(audio.isLoaded(word));
  EXPECT_FALSE(audio.isLoaded(english));
  EXPECT_EQ(l.t.backend.liveSounds, before - 6 + 2); // the next level's two words

  // The next level's words survive the exit and are the ones its buttons and first play use.
  ASSERT_TRUE(audio.isLoaded(l.t.g().mainSound));
  EXPECT_EQ(*audio.fileOf(l.t.g().mainSound), "audio/animals_jaguar.mp3");
  EXPECT_EQ(*audio.fileOf(l.t.g().mainSound_english), "audio/english_animals_jaguar.mp3");
  l.t.wait(200);
  EXPECT_TRUE(l.t.logged("audio.play 2 audio/animals_jaguar.mp3"));
}

TEST(QuizSounds, NoWordOfALevelPlaysAfterItsExit) {
  // Left through the home button before its first play and with a wrong word pending;
  // the grid shows nothing of the level and the level's globals are cleared.
  Level l("game_1_1");
  l.t.wait(5);
  l.t.tap("correctObject");
  l.t.tap("buttonHome"); // goes at 105; the first play was due at 500
  l.t.wait(150);
  ASSERT_EQ(l.t.scene(), "menu_game");
  EXPECT_FALSE(l.t.g().mainSound);
  EXPECT_FALSE(l.t.g().mainSound_english);
  l.t.wait(5000);
  EXPECT_FALSE(anyPlayOfCategory1(l.t.events()));
}

// --- level orders and whole runs ---------------------------------------------------

TEST(QuizOrder, EachOrderWalksFromLevelOneToTheResultsInEveryCategory) {
  const std::vector<std::vector<int>> orders = {{1, 5, 4, 8, 2, 9, 7, 6, 3, 10},
                                                {1, 9, 5, 7, 2, 3, 4, 6, 8, 10},
                                                {1, 3, 6, 9, 2, 4, 5, 7, 8, 10}};
  for (int order = 1; order <= 3; ++order) {
    TestApp t;
    for (int c = 1; c <= content::kCategoryCount; ++c) {
      SCOPED_TRACE("order " + std::to_string(order) + " category " + std::to_string(c));
      t.g().currentScore = 0;
      t.g().counter_game = 1;
      t.g().whichNextScene = order;
      t.goTo(content::levelSceneName(c, 1));
      for (int i = 0; i < 10; ++i) {
        const int level = orders[order - 1][i];
        ASSERT_EQ(t.scene(), content::levelSceneName(c, level));
        EXPECT_EQ(t.g().counter_game, i + 1);
        t.wait(20);
        t.tap("correctObject");
        if (level < 10) {
          EXPECT_EQ(t.g().nextScene_game_C_L["nextScene_game_" + std::to_string(c) + "_" +
                                             std::to_string(level + 1)],
                    content::levelSceneName(c, orders[order - 1][i + 1]));
        }
        t.wait(3000);
      }
      EXPECT_EQ(t.scene(), content::resultsSceneName(c));
      EXPECT_EQ(t.g().currentScore, 10);
      EXPECT_EQ(t.g().counter_game, 1);
    }
  }
}

TEST(QuizScript, PlaysACategoryToItsResultsByTappingTheRightPicture) {
  TestApp t;
  std::string script = "set currentScore 0\nset whichNextScene 1\ngoto game_4_1\n";
  for (int i = 0; i < 10; ++i)
    script += "wait 50\ntap @correctObject\nwait 3000\n";
  script += "state\n";
  ASSERT_EQ(t.script(script), 0);
  EXPECT_EQ(t.scene(), "game_4_end");
  for (const char* line :
       {"state currentScore=10", "state counter_game=1", "state scene=game_4_end"})
    EXPECT_TRUE(t.logged(line)) << line;
  std::vector<std::string> entered;
  for (const std::string& line : t.events())
    if (line.rfind("scene.enter game_4_", 0) == 0)
      entered.push_back(line.substr(12));
  EXPECT_EQ(entered, (std::vector<std::string>{"game_4_1", "game_4_5", "game_4_4", "game_4_8",
                                               "game_4_2", "game_4_9", "game_4_7", "game_4_6",
                                               "game_4_3", "game_4_10", "game_4_end"}));
}

TEST(QuizRevisit, ALevelLeftWhileHeldAnswersNoMore) {
  // The finger is still on the right picture when the level is left; lifting it later
  // must not raise the counter or schedule a go-to from the screen shown by then.
  Level l("game_1_2", 4);
  l.t.wait(400);
  l.t.down("correctObject");
  l.t.goTo("game_1_9"); // game_1_2 stays held
  l.t.clearLog();
  l.t.up(5, 312);
  EXPECT_EQ(l.t.g().counter_game, 4);
  EXPECT_FALSE(l.t.g().timerStash.count("timer_nextScreen"));
  l.t.wait(5000);
  EXPECT_EQ(l.t.scene(), "game_1_9");
  EXPECT_FALSE(anyStartsWith(l.t.events(), "scene.goto"));
}

TEST(QuizRevisit, ALevelEnteredAgainWhileHeldIsBuiltAnew) {
  Level l("game_1_1");
  l.t.wait(20);
  l.t.tap("object_1"); // its word would come at 820
  const std::string word = wordOf(l.object(1));
  l.t.goTo("game_1_5"); // level 1 stays held
  l.t.goTo("game_1_1");
  l.t.clearLog();
  auto& audio = l.t.e().audio();
  ASSERT_TRUE(audio.isLoaded(l.t.g().mainSound));
  EXPECT_EQ(l.t.g().currentScore, -1);
  EXPECT_EQ(l.pictures()->children().size(), 1u);
  l.t.wait(10);
  ASSERT_TRUE(l.object(1));
  EXPECT_TRUE(l.object(1)->touch);
  l.t.wait(1000);
  EXPECT_TRUE(l.t.logged("audio.play 2 audio/animals_bat.mp3"));
  EXPECT_FALSE(l.t.logged("audio.play 2 " + word));
  l.t.tap("correctObject");
  EXPECT_EQ(l.t.g().currentScore, 0);
}

} // namespace
