/*
 * Drives the category grid through a headless app and checks its layout, its stars and its touch
 * handling. Best scores are written to the app's files before a scene is built, because the scenes
 * read them while building. Touch tests press and release by object name or at an empty point,
 * then move the clock by hand, since a release starts a timer and the scene changes only when that
 * fires. Results are read from the object tree, the shared game state and the event log.
 */
#include "content/level_record.h"
#include "storage/best_score.h"
#include "tests/support/log_helpers.h"
#include "tests/support/test_app.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

using testing_support::countOf;
using testing_support::TestApp;

namespace {

std::string num(int c) {
  return std::to_string(c);
}

// Returns the first child of the current scene's view, or null when there is no scene or its view
// is empty.
engine::Obj gridLayer(TestApp& t) {
  auto* scene = t.e().scenes().current();
  return scene && !scene->view()->children().empty() ? scene->view()->children().front() : nullptr;
}

// A point where nothing on the grid answers a touch.
constexpr double kEmptyX = 240, kEmptyY = 290;

} // namespace

// Child order is also drawing order, so the test goes by index: background, back, settings, two
// heading texts and the mascot come first, then four objects per category, a thumbnail and its
// three stars. That makes 6 + 4 * 12 = 54.
TEST(MenuGrid, LayerOrderPlacesAndTouchables) {
  TestApp t;
  t.goTo("menu_game");
  ASSERT_EQ(t.scene(), "menu_game");
  ASSERT_EQ(t.e().scenes().current()->view()->children().size(), 1u);
  auto layer = gridLayer(t);
  const auto& kids = layer->children();
  ASSERT_EQ(kids.size(), 6u + 4 * 12);

  EXPECT_EQ(kids[0], t.g().menu_background);
  EXPECT_EQ(kids[1], t.g().iconBack);
  EXPECT_EQ(kids[2], t.g().iconSettings);

  // The heading is two copies of one text, the black one drawn over the white one and shifted by
  // one unit up and left.
  struct Heading {
    double x, y;
    engine::Color color;
  } headings[] = {{240, 64, {1, 1, 1, 1}}, {239, 63, {0, 0, 0, 1}}};
  for (int i = 0; i < 2; ++i) {
    const auto& h = kids[3 + i];
    ASSERT_EQ(h->kind, engine::Kind::Text);
    EXPECT_EQ(h->text, "Catégories (Categories)");
    EXPECT_EQ(h->font, "SusaBold");
    EXPECT_EQ(h->fontSize, 21);
    EXPECT_NEAR(h->x, headings[i].x, 1e-9);
    EXPECT_NEAR(h->y, headings[i].y, 1e-9);
    EXPECT_EQ(h->fill, headings[i].color);
  }
  EXPECT_EQ(kids[5]->src, "images/menu_guy.png");
  EXPECT_EQ(kids[5]->width, 82);
  EXPECT_EQ(kids[5]->height, 88);

  const double xs[] = {90, 150, 210, 270, 330, 390};
  for (int c = 1; c <= 12; ++c) {
    // Category 1 starts at index 6 and category 12 at 50, whose last star is 53, the final child.
    const auto& button = kids[6 + 4 * (c - 1)];
    EXPECT_EQ(button->name, "button_game_" + num(c));
    // Category 2 uses the picture whose name carries no number.
    EXPECT_EQ(button->src, c == 2 ? "images/menu_levelSelector_thumbnail.png"
                                  : "images/menu_levelSelector_thumbnail_" + num(c) + ".png");
    EXPECT_EQ(button->width, 55);
    EXPECT_EQ(button->height, 55);
    // Six to a row: category 7 gives (7 - 1) % 6 = 0, so it stands at x 90 in the second row.
    double x = xs[(c - 1) % 6], y = c <= 6 ? 112 : 192;
    EXPECT_NEAR(button->x, x, 1e-9) << c;
    EXPECT_NEAR(button->y, y, 1e-9) << c;
    for (int s = 1; s <= 3; ++s) {
      const auto& star = kids[6 + 4 * (c - 1) + s];
      EXPECT_EQ(star->name, "game_" + num(c) + "_star_" + num(s));
      EXPECT_EQ(star->width, 12);
      // The stars are 14 apart with the middle one under the thumbnail's centre: for x = 90 they
      // stand at 76, 90 and 104.
      EXPECT_NEAR(star->x, x - 28 + 14 * s, 1e-9);
      EXPECT_NEAR(star->y, y + 35, 1e-9);
    }
  }

  // Only the back and settings buttons and the thumbnails answer touches.
  for (size_t i = 0; i < kids.size(); ++i) {
    bool thumbnail = kids[i]->name.rfind("button_game_", 0) == 0;
    EXPECT_EQ(bool(kids[i]->touch), i == 1 || i == 2 || thumbnail) << i;
  }
}

TEST(MenuGrid, MascotPinnedToTheVisibleTopRight) {
  // The mascot is 82 by 88, so its centre lies 41 left of and 44 below the visible corner, in
  // whole units. At 1024x768 half of the cropped width is lost on the right: 480 - 26.67 - 41 is
  // about 412. At 854x480 the top gives 25.1 + 44, about 69.
  struct Case {
    int w, h;
    double mascotX, mascotY;
  } cases[] = {
      {480, 320, 439, 44},
      {1024, 768, 412, 44}, // 4:3 crops 53 1/3 units of width
      {854, 480, 439, 69},  // a tall screen crops height; the visible top is at 25.1
  };
  for (auto& c : cases) {
    TestApp t(testing_support::screen(c.w, c.h));
    t.goTo("menu_game");
    auto guy = t.find("menu_guy");
    ASSERT_TRUE(guy);
    EXPECT_EQ(guy->x, c.mascotX) << c.w << "x" << c.h;
    EXPECT_EQ(guy->y, c.mascotY) << c.w << "x" << c.h;
    // The heading and the thumbnails keep their content positions.
    EXPECT_NEAR(gridLayer(t)->children()[3]->x, 240, 1e-9);
    EXPECT_NEAR(t.find("button_game_1")->x, 90, 1e-9);
    EXPECT_NEAR(t.find("button_game_12")->x, 390, 1e-9);
  }
}

// Both screens that show a category's best stars read the file themselves.
TEST(MenuStars, BestScoreGivesStarsOnThumbnailAndPage) {
  // Among these cases more than 9 earns three stars, 5 to 9 two, more than 1 up to 4 one. 4.5 lies
  // between two bands and earns none. Text that is no number counts as 0, and 90.01e-1 is read as
  // 9.001.
  struct Case {
    const char* what;
    std::optional<std::string> file;
    int earned;
    double best;
  } cases[] = {
      {"ten", "highScore_game_3=10,", 3, 10},
      {"nine", "highScore_game_3=9,", 2, 9},
      {"five", "highScore_game_3=5,", 2, 5},
      {"four", "highScore_game_3=4,", 1, 4},
      {"two", "highScore_game_3=2,", 1, 2},
      {"one", "highScore_game_3=1,", 0, 1},
      {"zero", "highScore_game_3=0,", 0, 0},
      {"below zero", "highScore_game_3=-3,", 0, -3},
      {"not a number", "highScore_game_3=abc,", 0, 0},
      // A value that is not whole is rated as the real number it is.
      {"four and a half", "highScore_game_3=4.5,", 0, 4.5},
      {"nine and a half", "highScore_game_3=9.5,", 3, 9.5},
      {"one and a half", "highScore_game_3=1.5,", 1, 1.5},
      {"just above nine", "highScore_game_3=90.01e-1,", 3, 9.001},
      // A longer key that starts with the category's own is another category's.
      {"last record wins", "highScore_game_3=4,highScore_game_30=10,highScore_game_3=7,", 2, 7},
      {"after a reset", "player_quantity_visits=0,", 0, 0},
      {"no file", std::nullopt, 0, 0},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.what);
    TestApp t;
    // Written before the grid is entered, as the score is read while the scene is built. Without a
    // value the file stays absent, which must count as a best of 0.
    if (c.file) {
      ASSERT_TRUE(t.e().files().rewrite(storage::kBestScoreFile, *c.file));
    }

    t.goTo("menu_game");
    EXPECT_EQ(t.g().game_C_bestScore[3], c.best);
    for (int cat = 1; cat <= 12; ++cat) {
      // Only category 3 has stars to show, so a score that leaked into a neighbour, such as the
      // one stored for 30, would turn up here.
      int earned = cat == 3 ? c.earned : 0;
      for (int s = 1; s <= 3; ++s) {
        auto star = t.find("game_" + num(cat) + "_star_" + num(s));
        ASSERT_TRUE(star);
        bool gold = s <= earned;
        EXPECT_EQ(star->src, gold ? "images/star.png" : "images/star_white.png")
            << cat << " star " << s;
        EXPECT_EQ(star->alpha, gold ? 1 : 0.6) << cat << " star " << s;
      }
    }

    t.g().game_C_bestScore.clear(); // the page must not lean on the thumbnail's read
    t.goTo("menu_game_3");
    EXPECT_EQ(t.g().game_C_bestScore[3], c.best);
    for (int s = 1; s <= 3; ++s) {
      auto star = t.find("page_star_" + num(s));
      ASSERT_TRUE(star);
      // The page uses another gold picture than the grid, and its white stars are less faded, 0.8
      // against 0.6.
      bool gold = s <= c.earned;
      EXPECT_EQ(star->src, gold ? "images/img_star.png" : "images/star_white.png") << s;
      EXPECT_EQ(star->alpha, gold ? 1 : 0.8) << s;
      EXPECT_EQ(star->width, 50);
      EXPECT_EQ(star->xScale, 0.5);
      EXPECT_EQ(star->yScale, 0.5);
      // Centres at 210, 240 and 270. A star 50 wide at half scale covers 25, so neighbours do not
      // touch.
      EXPECT_NEAR(star->x, 240 - 60 + 30 * s, 1e-9);
      EXPECT_NEAR(star->y, 278, 1e-9);
    }
  }
}

TEST(MenuStars, EachBuildReadsTheFileAgain) {
  TestApp t;
  t.goTo("menu_game");
  EXPECT_EQ(t.find("game_8_star_1")->src, "images/star_white.png");
  ASSERT_TRUE(t.e().files().append(storage::kBestScoreFile, "highScore_game_8=10,"));
  // Going by way of the start screen drops the grid, so the next visit has to build it anew and
  // read the appended record.
  t.goTo("menu_start");
  t.goTo("menu_game");
  for (int s = 1; s <= 3; ++s)
    EXPECT_EQ(t.find("game_8_star_" + num(s))->src, "images/star.png");
}

// A press dims the thumbnail, takes the focus and plays a sound. The release undoes the dimming,
// gives the focus back, removes the touch handler and starts the 100 ms timer that opens the page.
TEST(MenuGrid, ThumbnailAnswersOneReleaseAndOpensItsPage) {
  for (int c = 1; c <= 12; ++c) {
    SCOPED_TRACE(c);
    TestApp t;
    t.goTo("menu_game");
    auto button = t.find("button_game_" + num(c));
    ASSERT_TRUE(button);
    t.clearLog();

    t.down(button->name);
    EXPECT_EQ(button->alpha, 0.5);
    EXPECT_EQ(t.e().focus(), button);
    EXPECT_EQ(countOf(t, "audio.play 1 audio/audio_appear.mp3"), 1);

    t.up(button->name);
    EXPECT_EQ(button->alpha, 1);
    // With the handler gone, the later tap can neither play the sound again nor start a second
    // timer.
    EXPECT_FALSE(button->touch);
    EXPECT_FALSE(t.e().focus());
    const auto released = t.e().now();

    // A second press and release within the 100 ms does nothing at all.
    t.wait(40);
    t.tap(button->name);
    EXPECT_EQ(button->alpha, 1);
    EXPECT_EQ(countOf(t, "audio.play 1 audio/audio_appear.mp3"), 1);

    // 40 + 59 = 99 ms after the release the grid must still be there; the next millisecond opens
    // the page.
    t.wait(59);
    EXPECT_EQ(t.scene(), "menu_game");
    t.wait(1);
    EXPECT_EQ(t.scene(), "menu_game_" + num(c));
    EXPECT_EQ(t.timeOf("scene.goto menu_game_" + num(c)), released + 100);
    EXPECT_EQ(countOf(t, "scene.goto menu_game_" + num(c)), 1);
  }
}

// A release needs no press before it on the same thumbnail. After a press the focus decides who
// gets the release, so pressing 4 and letting go over 9 opens 4.
TEST(MenuGrid, ReleaseActsWhereverThePressBegan) {
  struct Case {
    const char* what;
    const char* downOn; // nullptr: the empty point
    const char* upOn;
    const char* opens;
  } cases[] = {
      {"began elsewhere, released on a thumbnail", nullptr, "button_game_5", "menu_game_5"},
      {"pressed on a thumbnail, released elsewhere", "button_game_4", nullptr, "menu_game_4"},
      {"pressed on one, released on another", "button_game_4", "button_game_9", "menu_game_4"},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.what);
    TestApp t;
    t.goTo("menu_game");
    t.clearLog();
    c.downOn ? t.down(c.downOn) : t.down(kEmptyX, kEmptyY);
    c.upOn ? t.up(c.upOn) : t.up(kEmptyX, kEmptyY);
    t.wait(100);
    EXPECT_EQ(t.scene(), c.opens);
    EXPECT_EQ(countOf(t, "scene.goto menu_game_9"), 0);
  }
}

// The first page change does not cancel the second thumbnail's timer. They fire 100 and 50 + 100 =
// 150 ms after the first tap, and the later request decides the final scene.
TEST(MenuGrid, TwoThumbnailsReleasedCloseTogetherRequestBothInOrder) {
  TestApp t;
  t.goTo("menu_game");
  t.tap("button_game_2");
  const auto first = t.e().now();
  t.wait(50);
  t.tap("button_game_7");
  t.wait(200);
  EXPECT_EQ(t.timeOf("scene.goto menu_game_2"), first + 100);
  EXPECT_EQ(t.timeOf("scene.goto menu_game_7"), first + 150);
  EXPECT_EQ(t.scene(), "menu_game_7");
}

// The back button waits 80 ms and the thumbnail 100. Tapped 10 ms later, the thumbnail asks for
// its page at 10 + 100 = 110, after the start screen has already opened.
TEST(MenuGrid, BackButtonThenAThumbnailRequestBothEachOnItsOwnTimer) {
  TestApp t;
  t.goTo("menu_game");
  t.clearLog();
  const auto back = t.e().now();
  t.tap("iconBack");
  t.wait(10);
  t.tap("button_game_5");
  t.wait(200);
  EXPECT_EQ(t.timeOf("scene.goto menu_start"), back + 80);
  // The thumbnail's timer outlives the grid that the start screen has purged.
  EXPECT_EQ(t.timeOf("scene.goto menu_game_5"), back + 110);
  EXPECT_EQ(t.scene(), "menu_game_5");
}

TEST(MenuGrid, EntryPurgesOthersAndLeavesSoundFilesAndRunAlone) {
  TestApp t;
  t.goTo("menu_game_1");
  // Values a fresh run would not have, so that a reset on entering the grid would be noticed.
  t.g().currentScore = 7;
  t.g().counter_game = 4;
  t.g().whichNextScene = 2;
  t.clearLog();
  t.goTo("menu_game");
  std::vector<std::string> loaded = {"menu_game"};
  EXPECT_EQ(t.e().scenes().loadedNames(), loaded);
  // rfind with position 0 returns 0 only if the line begins with the prefix, so anything else
  // means this is no such event.
  for (auto& l : t.events()) {
    EXPECT_NE(l.rfind("audio.play", 0), 0u) << l;
    EXPECT_NE(l.rfind("audio.fade", 0), 0u) << l;
    EXPECT_NE(l.rfind("audio.volume", 0), 0u) << l;
    EXPECT_NE(l.rfind("file.", 0), 0u) << l;
  }
  EXPECT_EQ(t.g().currentScore, 7);
  EXPECT_EQ(t.g().counter_game, 4);
  EXPECT_EQ(t.g().whichNextScene, 2);
  EXPECT_FALSE(t.g().mainSound); // the page took its title with it
}
