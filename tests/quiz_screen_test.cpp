// How a quiz level builds its screen: layers, counter, word, fade-in, first
// play, the distractor builder and two-picture mode.
#include "content/level_record.h"
#include "scenes/common/picture_round.h"
#include "tests/support/test_app.h"

#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>
#include <vector>

using testing_support::screen;
using testing_support::TestApp;

namespace {

// A fresh app showing one level, the run state set as a category page sets it.
struct Level {
  TestApp t;
  // The run state has to be in place before goTo, because the level reads it while it builds.
  // Clearing the log in between leaves only the level's own events. The goTo takes no virtual
  // time, so a wait counts from the level's creation.
  explicit Level(const std::string& scene, std::optional<int> gameOptions = std::nullopt,
                 int counter = 1, engine::EngineConfig cfg = {}, uint32_t seed = 1234)
      : t(cfg, seed) {
    t.g().currentScore = 0;
    t.g().counter_game = counter;
    t.g().whichNextScene = 1;
    t.g().gameOptions = gameOptions;
    t.clearLog();
    t.goTo(scene);
  }
  // Children come back to front, so index 0 is the rearmost layer. The view is fetched on every
  // call and belongs to whichever scene is current then; at() throws when a layer is absent.
  const std::vector<engine::Obj>& layers() { return t.e().scenes().current()->view()->children(); }
  engine::Obj bottom() { return layers().at(0); }
  engine::Obj pictures() { return layers().at(1); }
};

// The files of every audio.play since the log was last cleared.
std::vector<std::string> playedFiles(TestApp& t) {
  std::vector<std::string> out;
  // The prefix "audio.play " is 11 characters long, so index 11 is where the channel begins and
  // the next space ends it. From "audio.play 2 audio/x.mp3" the space at 12 is found and
  // "audio/x.mp3" is kept.
  for (const std::string& line : t.events())
    if (line.rfind("audio.play ", 0) == 0)
      out.push_back(line.substr(line.find(' ', 11) + 1));
  return out;
}

// The name must be that of an existing level: neither the parsed numbers nor the found record is
// checked before it is dereferenced.
const content::LevelRecord& record(const std::string& scene) {
  auto numbers = content::parseLevelSceneName(scene);
  return *content::findLevel(numbers->first, numbers->second);
}

// The match is exact, leading and trailing spaces included, and the result keeps child order, so a
// later entry is drawn in front of an earlier one.
std::vector<engine::Obj> textsOf(const engine::Obj& layer, const std::string& text) {
  std::vector<engine::Obj> out;
  for (auto& o : layer->children())
    if (o->kind == engine::Kind::Text && o->text == text)
      out.push_back(o);
  return out;
}

// Takes the position of the white copy; the black one is expected one unit further left and up.
// The ASSERT returns from this helper only, so the calling test carries on after a wrong number of
// copies.
void expectDrawnTwice(const engine::Obj& layer, const std::string& text, double size, double whiteX,
                      double whiteY) {
  auto copies = textsOf(layer, text);
  ASSERT_EQ(copies.size(), 2u) << text;
  const engine::Color white{1, 1, 1, 1}, black{0, 0, 0, 1};
  EXPECT_EQ(copies[0]->fill, white);
  EXPECT_EQ(copies[1]->fill, black); // later, so in front
  for (auto& c : copies) {
    EXPECT_EQ(c->font, "SusaBold");
    EXPECT_EQ(c->fontSize, size);
  }
  EXPECT_NEAR(copies[0]->centreX(), whiteX, 1e-9);
  EXPECT_NEAR(copies[0]->centreY(), whiteY, 1e-9);
  EXPECT_NEAR(copies[1]->centreX(), whiteX - 1, 1e-9);
  EXPECT_NEAR(copies[1]->centreY(), whiteY - 1, 1e-9);
}

TEST(QuizBuild, CounterAndWordAreDrawnTwiceAsTheRecordHoldsThem) {
  struct Case {
    const char* scene;
    int counter;
    int pixelsW, pixelsH;
    const char* word; // exactly as drawn
    double size, row;
    double counterX, counterY; // of the white copy
  };
  // Counter positions are whole numbers even where the crop is not: on 568 by 320 the usual 19
  // plus a top of 24.8 makes 43.8, and 43 is expected.
  const Case cases[] = {
      {"game_1_1", 1, 480, 320, " Chauve-souris ", 28, 1.8, 456, 19},
      {"game_1_3", 7, 480, 320, " Aigle", 38, 1.8, 456, 19},
      {"game_7_10", 10, 480, 320, " Tomates  ", 38, 1.8, 456, 19},
      {"game_12_5", 4, 480, 320, " Crosse de hockey ", 22, 2, 456, 19},
      {"game_10_8", 3, 480, 320, " Tambourin ", 38, 2, 456, 19},
      // Wider screens crop height (top 24.8), taller ones width (offset 53.33).
      {"game_1_10", 9, 568, 320, " Écureuil ", 38, 1.8, 456, 43},
      {"game_11_5", 2, 1024, 768, " Parallélogramme ", 22, 1.8, 429, 19},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.scene);
    Level l(c.scene, std::nullopt, c.counter, screen(c.pixelsW, c.pixelsH));
    // On level 10 the word sits in a third layer of its own, while the counter stays in the bottom
    // layer as on the other levels.
    const bool last = record(c.scene).level == 10;
    engine::Obj wordLayer = last ? l.layers().at(2) : l.bottom();
    // The content height of 320 is divided into 14 rows, and the white copy is one unit below its
    // row: row 1.8 gives 22.857 * 1.8 + 1 = 42.14.
    expectDrawnTwice(wordLayer, c.word, c.size, 241, 320.0 / 14 * c.row + 1);
    expectDrawnTwice(l.bottom(), std::to_string(c.counter) + "/10", 14, c.counterX, c.counterY);
  }
}

TEST(QuizBuild, LayersBackToFrontAndTheLastLevelsTopLayer) {
  for (const char* scene : {"game_3_4", "game_3_10"}) {
    SCOPED_TRACE(scene);
    Level l(scene);
    const bool last = std::string(scene) == "game_3_10";
    ASSERT_EQ(l.layers().size(), last ? 3u : 2u);
    EXPECT_NEAR(l.pictures()->y, 320.0 / 14, 1e-9);

    std::vector<std::string> bottom;
    // Reduces each child to one label: "text" for a text, otherwise its name, or its image file
    // when it has no name. The comparison below then covers both the contents and the drawing
    // order.
    for (auto& o : l.bottom()->children())
      bottom.push_back(o->kind == engine::Kind::Text ? "text" : o->name.empty() ? o->src : o->name);
    std::vector<std::string> expected = {"images/quizscreen.jpg", "clouds2_graphic",
                                         "clouds3_graphic", "clouds4_graphic"};
    if (!last)
      expected.push_back("buttonHome");
    for (const char* s : {"buttonReplay", "buttonReplay_english", "text", "text"})
      expected.push_back(s);
    // Levels 1 to 9 hold two text pairs here, counter and word. Level 10 keeps just the counter's
    // pair, since its word and home button move to the top layer.
    if (!last)
      expected.insert(expected.end(), {"text", "text"});
    EXPECT_EQ(bottom, expected);

    if (last) {
      const auto& top = l.layers().at(2)->children();
      // Three children are the home button and the two copies of the word.
      ASSERT_EQ(top.size(), 3u);
      EXPECT_EQ(top[0]->name, "buttonHome");
      EXPECT_EQ(top[1]->text, record(scene).word);
    }
    // The global must refer to the button on screen, whichever layer it was put in.
    EXPECT_EQ(l.t.g().buttonHome, l.t.find("buttonHome"));
    auto bg = l.bottom()->children().front();
    EXPECT_EQ(bg->width, 480);
    EXPECT_EQ(bg->height, 320);
    EXPECT_EQ(bg->centreX(), 240);
    EXPECT_EQ(bg->centreY(), 160);
    for (const char* cloud : {"clouds2_graphic", "clouds3_graphic", "clouds4_graphic"})
      EXPECT_EQ(l.t.find(cloud)->alpha, 0);
  }
}

TEST(QuizBuild, PictureLayerFadesInByTheRecordAndOnlyThatIsStashed) {
  struct Case {
    const char* scene;
    int fadeMs;
  };
  for (const Case c : {Case{"game_1_1", 0}, Case{"game_12_1", 200}, Case{"game_1_2", 300},
                       Case{"game_12_2", 300}}) {
    SCOPED_TRACE(c.scene);
    Level l(c.scene);
    auto& stash = l.t.g().transitionStash;
    // The distractor builder and the first play are still pending at this moment, yet neither is
    // entered in the timer stash.
    EXPECT_TRUE(l.t.g().timerStash.empty());
    // A fade of 0 starts no transition at all: the layer is opaque at once and nothing is stashed.
    if (c.fadeMs == 0) {
      EXPECT_TRUE(stash.empty());
      EXPECT_EQ(l.pictures()->alpha, 1);
      continue;
    }
    ASSERT_EQ(stash.size(), 1u);
    ASSERT_TRUE(stash.count("transition_layer2"));
    EXPECT_EQ(l.pictures()->alpha, 0);
    l.t.wait(c.fadeMs / 2);
    // Half the time gives half the alpha, so the fade is linear: for 200 ms, 0.5 after 100 ms.
    EXPECT_NEAR(l.pictures()->alpha, 0.5, 1e-9);
    l.t.wait(c.fadeMs / 2);
    EXPECT_EQ(l.pictures()->alpha, 1);
    // Indexing the map would add an empty entry if this one had been removed, so the line shows
    // that the fade has ended, not that its entry is still stashed.
    EXPECT_FALSE(l.t.e().transitionRunning(stash["transition_layer2"]));
  }
}

TEST(QuizBuild, WordsLoadedForTheReplayButtonsAndFirstPlayedOnChannelTwo) {
  struct Case {
    const char* scene;
    engine::TimeMs delay;
  };
  for (const Case c : {Case{"game_1_1", 500}, Case{"game_1_2", 200}, Case{"game_6_5", 500},
                       Case{"game_9_10", 200}}) {
    SCOPED_TRACE(c.scene);
    Level l(c.scene);
    const auto& r = record(c.scene);
    auto& audio = l.t.e().audio();
    ASSERT_TRUE(audio.fileOf(l.t.g().mainSound));
    EXPECT_EQ(*audio.fileOf(l.t.g().mainSound), r.targetSound);
    ASSERT_TRUE(audio.fileOf(l.t.g().mainSound_english));
    EXPECT_EQ(*audio.fileOf(l.t.g().mainSound_english), r.englishSound);
    // One millisecond short of the delay, then the last one: this pins the moment from both sides.
    // The clock starts at 0, so the logged time equals the delay itself.
    l.t.wait(c.delay - 1);
    EXPECT_FALSE(l.t.logged("audio.play 2 " + r.targetSound));
    l.t.wait(1);
    EXPECT_EQ(l.t.timeOf("audio.play 2 " + r.targetSound), c.delay);
    // The replay buttons speak the level's own words.
    l.t.clearLog();
    // English is tapped first, so the expected list also shows that the two buttons are not
    // swapped. The log was cleared to keep the first play out of it.
    l.t.tap("buttonReplay_english");
    l.t.tap("buttonReplay");
    EXPECT_EQ(playedFiles(l.t), (std::vector<std::string>{r.englishSound, r.targetSound}));
  }
}

TEST(QuizBuild, RightPictureStandsInItsSlotFromTheStart) {
  struct Case {
    const char* scene;
    double x, y; // in the picture layer
  };
  // The four rows cover slots 1 to 4 in turn. Centres lie 187.71 apart across and 114.14 down,
  // just more than the 186 by 114 pictures, so neighbours do not overlap.
  for (const Case c :
       {Case{"game_1_2", 146.142857, 103.428571}, Case{"game_1_4", 333.857143, 103.428571},
        Case{"game_1_1", 146.142857, 217.571429}, Case{"game_1_5", 333.857143, 217.571429}}) {
    SCOPED_TRACE(c.scene);
    Level l(c.scene);
    auto right = l.t.find("correctObject");
    ASSERT_TRUE(right);
    EXPECT_EQ(right->src, record(c.scene).targetImage);
    EXPECT_EQ(right->width, 186);
    EXPECT_EQ(right->height, 114);
    EXPECT_NEAR(right->x, c.x, 1e-5);
    EXPECT_NEAR(right->y, c.y, 1e-5);
    EXPECT_TRUE(right->touch);
    // Until the builder runs, the right picture is alone.
    for (int n = 1; n <= 4; ++n)
      EXPECT_FALSE(l.t.find("object_" + std::to_string(n)));
  }
}

// --- the distractor builder -------------------------------------------------

std::string keyOfImage(const content::LevelRecord& r, const std::string& image) {
  // An empty result means that the image is not among the level's candidates; callers treat that
  // as a failure.
  for (auto& c : r.candidates)
    if (c.image == image)
      return c.key;
  return "";
}

TEST(QuizDistractors, ThreeDifferentCandidatesTenMillisecondsAfterCreation) {
  // Every row, including those of category 8 with six or seven candidates.
  for (const content::LevelRecord& r : content::allLevels()) {
    const std::string scene = content::levelSceneName(r.category, r.level);
    SCOPED_TRACE(scene);
    Level l(scene, std::nullopt, 1, {}, 77 + r.category * 10 + r.level);
    l.t.wait(9);
    // At 9 ms the layer still holds just the right picture; the tenth millisecond brings the other
    // three.
    EXPECT_EQ(l.pictures()->children().size(), 1u);
    l.t.wait(1);
    std::set<std::string> keys;
    for (int n = 1; n <= 4; ++n) {
      auto o = l.t.find("object_" + std::to_string(n));
      // The target's slot gets no numbered object, because its picture goes by the name
      // correctObject.
      if (n == r.targetSlot) {
        EXPECT_FALSE(o);
        continue;
      }
      ASSERT_TRUE(o);
      const auto at = scenes::common::slotCentre(l.t.g(), n);
      EXPECT_EQ(o->x, at.x);
      EXPECT_EQ(o->y, at.y);
      EXPECT_EQ(o->width, 186);
      EXPECT_EQ(o->height, 114);
      EXPECT_TRUE(o->touch);
      const std::string key = keyOfImage(r, o->src);
      EXPECT_FALSE(key.empty()) << o->src;
      EXPECT_NE(key, r.targetKey);
      keys.insert(key);
    }
    // The set drops duplicates, so a size of 3 proves that no candidate was used twice.
    EXPECT_EQ(keys.size(), 3u);
  }
}

TEST(QuizDistractors, SixCandidatesGiveThreeDifferentPicturesAndEveryOneCanBeDrawn) {
  for (const char* scene : {"game_8_7", "game_8_8", "game_8_9"}) {
    SCOPED_TRACE(scene);
    const auto& r = record(scene);
    ASSERT_EQ(r.candidates.size(), 6u);
    std::set<std::string> seen;
    TestApp t;
    // An empty scene to stand on between rounds. removeOthers spares the current scene, so the
    // level must be left before it can be purged and built again.
    t.e().scenes().add("quiz_host", [&t]() { return std::make_shared<app::AppScene>(*t.app); });
    for (uint32_t seed = 1; seed <= 40; ++seed) {
      t.goTo("quiz_host");
      t.e().scenes().removeOthers(); // the level is built anew
      // Seeding comes after the move to the host and right before the level, so each round's draws
      // depend on its seed alone.
      t.e().seed(seed);
      t.goTo(scene);
      t.wait(10);
      std::set<std::string> keys;
      for (int n = 1; n <= 4; ++n)
        if (auto o = t.find("object_" + std::to_string(n)))
          keys.insert(keyOfImage(r, o->src));
      EXPECT_EQ(keys.size(), 3u);
      EXPECT_FALSE(keys.count(""));
      seen.insert(keys.begin(), keys.end());
    }
    // Three of six are drawn per round, so with even draws a given candidate is missed half the
    // time; being missed in all 40 rounds would be next to impossible.
    EXPECT_EQ(seen.size(), 6u);
  }
}

TEST(QuizDistractors, DrawsOnePositionPerSlotInIncreasingSlotOrder) {
  // Slot N takes the k-th of the pairs still left, k drawn from 1 to n; the same seed
  // gives the same draws.
  for (const char* scene : {"game_1_2", "game_1_4", "game_1_1", "game_1_5", "game_8_1"}) {
    for (uint32_t seed : {3u, 11u, 2024u}) {
      SCOPED_TRACE(std::string(scene) + " seed " + std::to_string(seed));
      const auto& r = record(scene);
      Level l(scene);
      // The test makes the builder's draws ahead of it, then seeds again so that the builder
      // repeats them. No time passes in between, and an extra draw before the builder runs would
      // shift the results.
      l.t.e().seed(seed);
      std::vector<content::Candidate> left = r.candidates;
      std::vector<std::string> expected(5);
      for (int n = 1; n <= 4; ++n) {
        if (n == r.targetSlot)
          continue;
        // k counts from 1 and the list shrinks after each draw: with A, B, C, D left, drawing 2
        // and then 2 again gives B and then C.
        int k = l.t.e().randomInt(1, static_cast<int>(left.size()));
        expected[n] = left[k - 1].image;
        left.erase(left.begin() + (k - 1));
      }
      l.t.e().seed(seed);
      l.t.wait(10);
      for (int n = 1; n <= 4; ++n) {
        if (n == r.targetSlot)
          continue;
        EXPECT_EQ(l.t.find("object_" + std::to_string(n))->src, expected[n]) << n;
      }
    }
  }
}

// --- two-picture mode -------------------------------------------------------

TEST(QuizTwoPictures, TheTargetAndItsDiagonalPartnerRemainOnOneRow) {
  struct Case {
    const char* scene;
    int target, partner;
  };
  // Slots 1 and 2 form the upper row, 3 and 4 the lower, so the diagonal partner is 5 minus the
  // target.
  for (const Case c : {Case{"game_1_2", 1, 4}, Case{"game_1_4", 2, 3}, Case{"game_1_1", 3, 2},
                       Case{"game_1_5", 4, 1}}) {
    SCOPED_TRACE(c.scene);
    Level l(c.scene, 2);
    auto right = l.t.find("correctObject");
    const auto home = scenes::common::slotCentre(l.t.g(), c.target);
    l.t.wait(9);
    EXPECT_EQ(right->y, home.y); // the mode takes effect with the builder
    l.t.wait(1);
    EXPECT_EQ(right->x, home.x);
    // Only y changes. 128 is measured in the picture layer, which itself sits 22.857 down, hence
    // the centre of 150.857 on screen.
    EXPECT_EQ(right->y, 128);
    EXPECT_NEAR(right->centreY(), 150.857143, 1e-5);
    for (int n = 1; n <= 4; ++n) {
      if (n == c.target)
        continue;
      auto o = l.t.find("object_" + std::to_string(n));
      ASSERT_TRUE(o);
      const auto slot = scenes::common::slotCentre(l.t.g(), n);
      EXPECT_EQ(o->x, slot.x);
      if (n == c.partner) {
        EXPECT_TRUE(o->visible);
        EXPECT_EQ(o->y, 128);
      } else {
        EXPECT_FALSE(o->visible);
        EXPECT_EQ(o->y, slot.y);
        // Neither drawn nor touchable: a touch on a part that the two moved pictures
        // leave uncovered reaches nothing.
        const double y = o->centreY() + (slot.y < 128 ? -50 : 50);
        l.t.down(o->centreX(), y);
        l.t.up(o->centreX(), y);
        EXPECT_EQ(l.t.g().currentScore, 0);
      }
    }
    EXPECT_FALSE(l.t.logged("audio.play 1 audio/audio_incorrect.mp3"));
    // The partner still counts as a wrong answer, and the score goes below zero: from 0 to -1.
    l.t.tap("object_" + std::to_string(c.partner));
    EXPECT_EQ(l.t.g().currentScore, -1);
  }
}

TEST(QuizTwoPictures, AnyOtherOptionShowsFourPicturesInTheirSlots) {
  for (std::optional<int> option : {std::optional<int>{}, std::optional<int>{1}}) {
    Level l("game_1_5", option);
    l.t.wait(10);
    for (int n = 1; n <= 4; ++n) {
      // The target of this level is in slot 4, so that slot is looked up under the right picture's
      // name.
      auto o = l.t.find(n == 4 ? "correctObject" : "object_" + std::to_string(n));
      ASSERT_TRUE(o);
      EXPECT_TRUE(o->visible);
      EXPECT_EQ(o->y, scenes::common::slotCentre(l.t.g(), n).y);
    }
  }
}

} // namespace
