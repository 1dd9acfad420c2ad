// The picture-word pages as drawn: their records, texts, pictures and layers, and the
// purges on entry.
#include "content/picture_word_pages.h"
#include "scenes/common/picture_round.h"
#include "tests/support/picture_round_checks.h"
#include "tests/support/test_app.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

using testing_support::expectHalfScaleText;
using testing_support::TestApp;

namespace {

// Layer 0 holds the scenery, the home button and the texts, layer 1 the four pictures. An index
// the view does not have throws instead of returning nothing.
engine::Obj layer(TestApp& t, int i) {
  return t.e().scenes().current()->view()->children().at(i);
}

// "images/img_moreAnimals_seal.png" -> "seal"
std::string keyOf(const engine::Obj& picture) {
  // Cuts the fixed prefix from the front and the four characters of ".png" from the end: for the
  // seal, 31 - 23 - 4 leaves 4 letters. The check on the prefix reports a wrong path but does not
  // stop the function.
  const std::string prefix = "images/img_moreAnimals_";
  EXPECT_EQ(picture->src.rfind(prefix, 0), 0u) << picture->src;
  return picture->src.substr(prefix.size(), picture->src.size() - prefix.size() - 4);
}

const engine::Color kWhite = engine::Color::rgb255(255, 255, 255);
const engine::Color kBlack = engine::Color::rgb255(0, 0, 0);

// The pool's order decides everything here: page n asks for its nth entry, and the candidates are
// the remaining nine in the same order. Page 6 has the seal as its target, so its candidates run
// from camel to rooster and go on with snake.
TEST(PictureWordContent, TargetsFollowThePoolAndCandidatesAreTheOtherNine) {
  const auto& pool = content::pictureWordPool();
  const std::vector<std::string> expected = {"camel", "deer",  "goat",    "gorilla", "rooster",
                                             "seal",  "snake", "penguin", "otter",   "tiger"};
  ASSERT_EQ(std::vector<std::string>(pool.begin(), pool.end()), expected);
  const auto& pages = content::allPictureWordPages();
  ASSERT_EQ(pages.size(), 10u);
  for (int n = 1; n <= 10; ++n) {
    const content::PictureWordPage& p = pages[n - 1];
    SCOPED_TRACE(p.sceneName);
    EXPECT_EQ(p.sceneName, "page_number" + std::to_string(n));
    // Compares addresses: the lookup must return the record inside the table itself, not an equal
    // one elsewhere.
    EXPECT_EQ(content::findPictureWordPage(p.sceneName), &p);
    EXPECT_EQ(p.targetKey, expected[n - 1]);
    EXPECT_EQ(p.targetImage, "images/img_moreAnimals_" + p.targetKey + ".png");
    EXPECT_EQ(p.targetSound, "audio/moreAnimals_" + p.targetKey + ".mp3");
    std::vector<std::string> others;
    for (const auto& key : expected)
      if (key != p.targetKey)
        others.push_back(key);
    ASSERT_EQ(p.candidates.size(), 9u);
    for (size_t i = 0; i < 9; ++i) {
      EXPECT_EQ(p.candidates[i].key, others[i]);
      EXPECT_EQ(p.candidates[i].image, "images/img_moreAnimals_" + others[i] + ".png");
      EXPECT_EQ(p.candidates[i].audio, "audio/moreAnimals_" + others[i] + ".mp3");
    }
    EXPECT_EQ(p.nextScene, n < 10 ? "page_number" + std::to_string(n + 1) : "page_number_end");
  }
  // A number past the last page and a bare name without a number both give null, so a lookup needs
  // the exact scene name.
  EXPECT_EQ(content::findPictureWordPage("page_number11"), nullptr);
  EXPECT_EQ(content::findPictureWordPage("page_number"), nullptr);
}

// What one page must draw; the slot, from 1 to 4, is where its correct picture stands.
struct Drawn {
  const char* scene;
  const char* word;
  const char* counter;
  int slot;
};

// Words and counters exactly as drawn, inner and leading blanks included.
const Drawn kDrawn[] = {
    {"page_number1", " apple", "1/10", 3},        {"page_number2", " bread", "2/10", 1},
    {"page_number3", " french fries", "3/10", 1}, {"page_number4", " hot iguana", "4/10", 2},
    {"page_number5", " ice cream", " 5/10", 4},   {"page_number6", " seal", " 6/10", 3},
    {"page_number7", " snake", " 7/10", 2},       {"page_number8", " penguin", " 8/10", 1},
    {"page_number9", " otter", " 9/10", 3},       {"page_number10", " tiger", " 10/10", 4},
};

TEST(PictureWordLayout, EveryPageDrawsItsWordCounterAndPicturesInPlace) {
  for (const Drawn& d : kDrawn) {
    SCOPED_TRACE(d.scene);
    TestApp t;
    t.g().currentScore = 0;
    // The picture-count option is never read: four pictures all the same.
    t.g().gameOptions = 2;
    t.goTo(d.scene);
    t.wait(10);
    const app::Globals& g = t.g();

    const auto& back = layer(t, 0)->children();
    // The count and the indexes below fix the drawing order: gradient, hills, three clouds, home
    // button, then the counter's and the word's two copies each.
    ASSERT_EQ(back.size(), 10u);
    EXPECT_EQ(back[0]->kind, engine::Kind::Gradient);
    EXPECT_EQ(back[0]->fill, engine::Color::rgb255(38, 157, 255));
    EXPECT_EQ(back[0]->fill2, engine::Color::rgb255(255, 208, 92));
    EXPECT_EQ(back[0]->centreX(), 240);
    EXPECT_EQ(back[0]->centreY(), 160);
    EXPECT_EQ(back[1]->src, "images/hills_2.png");
    EXPECT_EQ(back[2], g.clouds2_graphic);
    EXPECT_EQ(back[3], g.clouds3_graphic);
    EXPECT_EQ(back[4], g.clouds4_graphic);
    EXPECT_EQ(back[5], g.buttonHome);
    // Black copies first, the white ones on top, one unit up and left of them.
    expectHalfScaleText(back[6], d.counter, 14, 451, 45, kBlack);
    expectHalfScaleText(back[7], d.counter, 14, 450, 44, kWhite);
    expectHalfScaleText(back[8], d.word, 38, 241, 320.0 / 7 + 1, kBlack);
    expectHalfScaleText(back[9], d.word, 38, 240, 320.0 / 7, kWhite);
    EXPECT_EQ(t.find("word"), back[9]);
    EXPECT_EQ(t.find("counter"), back[7]);
    EXPECT_FALSE(t.find("buttonReplay"));
    EXPECT_FALSE(t.find("buttonReplay_english"));

    const engine::Obj pictures = layer(t, 1);
    EXPECT_DOUBLE_EQ(pictures->y, 320.0 / 14);
    const content::PictureWordPage& rec = *content::findPictureWordPage(d.scene);
    std::set<std::string> keys;
    for (int slot = 1; slot <= 4; ++slot) {
      // The correct picture goes by its own name and the others by their slot. On page 1, with the
      // target in slot 3, the names are object_1, object_2, correctObject and object_4.
      engine::Obj picture =
          t.find(slot == d.slot ? "correctObject" : "object_" + std::to_string(slot));
      ASSERT_TRUE(picture) << slot;
      EXPECT_EQ(picture->parent(), pictures.get());
      EXPECT_TRUE(picture->visible);
      EXPECT_EQ(picture->width, 186);
      EXPECT_EQ(picture->height, 114);
      // The place comes from the shared slot helper, so this ties each picture to its slot but
      // does not pin the coordinates themselves.
      const scenes::common::SlotCentre at = scenes::common::slotCentre(g, slot);
      EXPECT_EQ(picture->x, at.x);
      EXPECT_EQ(picture->y, at.y);
      keys.insert(keyOf(picture));
    }
    EXPECT_EQ(keyOf(t.find("correctObject")), rec.targetKey);
    EXPECT_FALSE(t.find("object_" + std::to_string(d.slot)));
    EXPECT_EQ(keys.size(), 4u); // three different distractors, never the target again
  }
}

TEST(PictureWordLayout, HillsStandOnTheVisibleBottomEdge) {
  for (auto [w, h] : {std::pair{480, 320}, std::pair{2400, 1080}}) {
    TestApp t(testing_support::screen(w, h));
    t.g().currentScore = 0;
    t.goTo("page_number4");
    engine::Obj hills = layer(t, 0)->children().at(1);
    EXPECT_EQ(hills->width, 480);
    EXPECT_EQ(hills->height, 68);
    EXPECT_EQ(hills->anchorY, 1);
    EXPECT_DOUBLE_EQ(hills->x, 240);
    // With the anchor at the bottom, y is the hills' lower edge. Half of the hidden height lies
    // below the screen, so if 104 units are cut the hills stand at 320 - 52 = 268.
    EXPECT_DOUBLE_EQ(hills->y, 320 - t.g().screenOffsetH / 2);
    // Confirms that the wide screen does hide some height; with an offset of 0 both screens would
    // expect 320.
    if (w == 2400) {
      EXPECT_GT(t.g().screenOffsetH, 0);
    }
  }
}

TEST(PictureWordLayout, PictureLayerFadesInByThePage) {
  for (auto [scene, ms] : {std::pair{"page_number1", 200}, std::pair{"page_number7", 300}}) {
    SCOPED_TRACE(scene);
    TestApp t;
    t.g().currentScore = 0;
    t.goTo(scene);
    EXPECT_TRUE(t.g().transitionStash.count("transition_layer2"));
    engine::Obj pictures = layer(t, 1);
    EXPECT_EQ(pictures->alpha, 0);
    // Half the time must give half the alpha, so the fade is a straight line that starts at once.
    // It takes 200 ms on page 1 and 300 ms on page 7.
    t.wait(ms / 2);
    EXPECT_NEAR(pictures->alpha, 0.5, 1e-9);
    t.wait(ms / 2);
    EXPECT_EQ(pictures->alpha, 1);
  }
}

// Pages 3 and 2 leave the scenes before them loaded, and the list keeps the order of loading.
// Entering page 1 clears out everything but itself, so a new pass starts with no pages left from
// an earlier one.
TEST(PictureWordLayout, OnlyTheFirstPagePurgesOnEntry) {
  TestApp t;
  t.g().currentScore = 0;
  t.goTo("menu_game");
  t.goTo("page_number3");
  t.goTo("page_number2");
  EXPECT_EQ(t.e().scenes().loadedNames(),
            (std::vector<std::string>{"menu_game", "page_number3", "page_number2"}));
  t.goTo("page_number1");
  EXPECT_EQ(t.e().scenes().loadedNames(), (std::vector<std::string>{"page_number1"}));
}

} // namespace
