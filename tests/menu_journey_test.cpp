// Whole runs from start-up, driven by headless script lines: start button,
// thumbnail, page picture, ten levels, the results' next button, and back on
// the grid the stars of what the run stored.

#include "content/level_record.h"
#include "storage/best_score.h"
#include "tests/support/test_app.h"

#include <gtest/gtest.h>

#include <string>

using testing_support::TestApp;

namespace {

std::string num(int c) {
  return std::to_string(c);
}

// The screens a journey passes besides the menu's own.
bool roadBuilt(TestApp& t, int category) {
  return t.find("startButton") && t.e().scenes().has(content::levelSceneName(category, 1)) &&
         t.e().scenes().has("game_" + num(category) + "_end");
}

// From the start screen to the category's first level.
std::string toLevelOne(int category) {
  return "wait 200\n"
         "tap @startButton\n"
         "wait 100\n"
         "tap @button_game_" +
         num(category) +
         "\n"
         "wait 400\n"
         "tap @page_picture\n"
         "wait 100\n";
}

// One level: the pictures fade in, the right one is tapped, the next screen follows.
const char* kRightTap = "wait 500\n"
                        "tap @correctObject\n"
                        "wait 3000\n";

const char* kBackToGrid = "wait 1000\n"
                          "tap @buttonNext\n"
                          "wait 100\n";

int goldStars(TestApp& t, int category) {
  int gold = 0;
  for (int s = 1; s <= 3; ++s) {
    auto star = t.find("game_" + num(category) + "_star_" + num(s));
    gold += star && star->src == "images/star.png";
  }
  return gold;
}

} // namespace

TEST(MenuJourney, TenRightTapsShowThreeGoldStarsOnTheGrid) {
  for (int c = 1; c <= content::kCategoryCount; ++c) {
    SCOPED_TRACE("category " + num(c));
    TestApp t;
    if (!roadBuilt(t, c))
      GTEST_SKIP() << "the start, quiz and results screens are not all in the tree yet";

    std::string script = toLevelOne(c);
    for (int level = 1; level <= 10; ++level)
      script += kRightTap;
    script += kBackToGrid;
    ASSERT_EQ(t.script(script), 0) << t.events().back();

    ASSERT_EQ(t.scene(), "menu_game");
    EXPECT_EQ(t.g().currentScore, 10);
    EXPECT_EQ(t.g().counter_game, 1);
    EXPECT_EQ(t.e().files().read(storage::kBestScoreFile), storage::highScoreKey(c) + "=10,");
    EXPECT_EQ(goldStars(t, c), 3);
    for (int other = 1; other <= content::kCategoryCount; ++other)
      if (other != c) {
        EXPECT_EQ(goldStars(t, other), 0) << other;
      }
  }
}

TEST(MenuJourney, WrongTapsLeaveTheStoredBestUnchanged) {
  const int c = 3;
  TestApp t;
  if (!roadBuilt(t, c))
    GTEST_SKIP() << "the start, quiz and results screens are not all in the tree yet";
  const std::string stored = storage::highScoreKey(c) + "=10,";

  std::string first = toLevelOne(c);
  for (int level = 1; level <= 10; ++level)
    first += kRightTap;
  first += kBackToGrid;
  ASSERT_EQ(t.script(first), 0) << t.events().back();
  ASSERT_EQ(t.e().files().read(storage::kBestScoreFile), stored);

  // Again from the start screen, one wrong picture before the right one on every level:
  // the run ends with 0 and stores nothing.
  ASSERT_EQ(t.script("tap @iconBack\nwait 80\n" + toLevelOne(c)), 0) << t.events().back();
  for (int level = 1; level <= 10; ++level) {
    ASSERT_EQ(t.script("wait 500\n"), 0);
    std::string wrong;
    for (int slot = 1; slot <= 4 && wrong.empty(); ++slot)
      if (auto o = t.find("object_" + num(slot)); o && o->visible)
        wrong = o->name;
    ASSERT_FALSE(wrong.empty()) << "level " << level;
    ASSERT_EQ(t.script("tap @" + wrong + "\nwait 1300\ntap @correctObject\nwait 3000\n"), 0)
        << t.events().back();
  }
  ASSERT_EQ(t.scene(), "game_" + num(c) + "_end");
  EXPECT_EQ(t.g().currentScore, 0);
  ASSERT_EQ(t.script(kBackToGrid), 0) << t.events().back();

  ASSERT_EQ(t.scene(), "menu_game");
  EXPECT_EQ(t.e().files().read(storage::kBestScoreFile), stored);
  EXPECT_EQ(goldStars(t, c), 3);
}
