// The whole picture-word sequence as a player meets it: started on its first page by name,
// ten pages by script with a few wrong taps, the end page storing the score, and back to the
// grid with every sound of the pass released.
#include "tests/support/test_app.h"

#include <gtest/gtest.h>

#include <string>

using testing_support::TestApp;

namespace {

TEST(PictureWordJourney, StartedOnTheFirstPageItPlaysThroughToTheEndPageAndTheGrid) {
  TestApp t({}, 77, /*start=*/false);
  t.g().currentScore = 5; // whatever it held, the start option leaves 0
  t.app->start(77, "page_number1");
  EXPECT_EQ(t.scene(), "page_number1");
  EXPECT_EQ(t.g().currentScore, 0);
  EXPECT_FALSE(t.logged("scene.create menu_start"));

  // One wrong tap on pages 1, 4 and 7; each page answered, then its go-to awaited.
  std::string script;
  const char* wrong[] = {"object_1", "", "", "object_1", "", "", "object_4", "", "", ""};
  for (int n = 1; n <= 10; ++n) {
    script += "# page " + std::to_string(n) + "\nwait 900\n";
    if (*wrong[n - 1])
      script += "tap @" + std::string(wrong[n - 1]) + "\n";
    script += "tap @correctObject\n";
    script += n < 10 ? "wait 2600\n" : "wait 3100\n";
  }
  script += "wait 3000\ntap @background\nwait 200\nwait 5000\n";
  ASSERT_EQ(t.script(script), 0);

  for (int n = 2; n <= 10; ++n)
    EXPECT_TRUE(t.logged("scene.goto page_number" + std::to_string(n))) << n;
  EXPECT_TRUE(t.logged("scene.goto page_number_end"));
  EXPECT_TRUE(t.logged("file.append player_1.txt highScore_game_1=7,"));
  EXPECT_EQ(t.e().files().read("player_1.txt"), "highScore_game_1=7,");
  EXPECT_FALSE(t.e().files().read("player.txt"));
  EXPECT_EQ(t.scene(), "menu_game");
  EXPECT_EQ(t.g().currentScore, 0);
  // Only the three shared sounds outlive the pass.
  EXPECT_EQ(t.backend.liveSounds, 3);
}

TEST(PictureWordJourney, ManyWrongTapsLeaveTheScoreBelowZeroAndNoStar) {
  TestApp t({}, 5, /*start=*/false);
  t.app->start(5, "page_number10");
  std::string script = "wait 900\n";
  for (int i = 0; i < 4; ++i)
    script += "tap @object_1\nwait 1200\n";
  script += "tap @correctObject\nwait 3000\n";
  ASSERT_EQ(t.script(script), 0);
  EXPECT_EQ(t.scene(), "page_number_end");
  EXPECT_EQ(t.g().currentScore, -3);
  EXPECT_EQ(t.find("title")->text, "nice try!");
  EXPECT_EQ(t.find("star_1")->src, "images/img_star2_white.png");
  EXPECT_FALSE(t.e().files().read("player_1.txt"));
}

} // namespace
