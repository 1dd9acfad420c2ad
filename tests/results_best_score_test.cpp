#include "content/level_record.h"
#include "scenes/results/results_screen.h"
#include "tests/support/test_app.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <limits>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

using testing_support::TestApp;
namespace fs = std::filesystem;

namespace {

// The grid belongs to another screen; these tests only need a scene of that name that, as the
// grid does, purges the others on entry, so the next visit builds the results screen anew.
class StandInGrid : public app::AppScene {
public:
  using AppScene::AppScene;
  void enter() override { eng().scenes().removeOthers(); }
};

void addStandInGrid(TestApp& t) {
  app::App& a = *t.app;
  if (!t.e().scenes().has("menu_game"))
    t.e().scenes().add("menu_game", [&a]() { return std::make_shared<StandInGrid>(a); });
}

std::optional<std::string> fileText(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  if (!in)
    return std::nullopt;
  return std::string(std::istreambuf_iterator<char>(in), {});
}

int goldStars(TestApp& t, const std::string& earnedSrc) {
  int n = 0;
  for (const char* name : {"star_1", "star_2", "star_3"})
    n += t.find(name)->src == earnedSrc;
  return n;
}

} // namespace

TEST(ResultsBestScore, AppendsOnlyAStrictlyHigherEarnableScore) {
  const std::string kHugeBest = "highScore_game_3=1" + std::string(400, '0') + ",";
  struct Case {
    const char* scene;
    const char* before; // null: no file
    std::optional<int> score;
    double storedBest;
    const char* after; // null: still no file
    int gold;          // the stars follow the run's score, not the stored best
  } cases[] = {
      {"game_3_end", nullptr, 6, 0, "highScore_game_3=6,", 2},
      {"game_3_end", "highScore_game_3=6,", 4, 6, "highScore_game_3=6,", 1},
      {"game_3_end", "highScore_game_3=6,", 6, 6, "highScore_game_3=6,", 2},
      {"game_3_end", "highScore_game_3=6,", 9, 6, "highScore_game_3=6,highScore_game_3=9,", 2},
      // A stored best that is not whole is compared as the real number it is.
      {"game_3_end", "highScore_game_3=4.5,", 4, 4.5, "highScore_game_3=4.5,", 1},
      {"game_3_end", "highScore_game_3=4.5,", 5, 4.5, "highScore_game_3=4.5,highScore_game_3=5,",
       2},
      {"game_3_end", "highScore_game_3=9.5,", 9, 9.5, "highScore_game_3=9.5,", 2},
      {"game_3_end", "highScore_game_3=9.5,", 10, 9.5, "highScore_game_3=9.5,highScore_game_3=10,",
       3},
      {"game_10_end", "highScore_game_3=6,highScore_game_3=9,", 10, 0,
       "highScore_game_3=6,highScore_game_3=9,highScore_game_10=10,", 3},
      {"game_5_end", "player_quantity_visits=0,", 2, 0,
       "player_quantity_visits=0,highScore_game_5=2,", 1},
      {"game_1_end", "highScore_game_10=10,", 1, 0, "highScore_game_10=10,highScore_game_1=1,", 0},
      {"game_1_end", nullptr, 1, 0, "highScore_game_1=1,", 0},
      {"game_1_end", nullptr, 0, 0, nullptr, 0},
      {"game_1_end", nullptr, -3, 0, nullptr, 0},
      {"game_1_end", nullptr, std::nullopt, 0, nullptr, 0},
      {"game_4_end", "highScore_game_4=10,", 3, 10, "highScore_game_4=10,", 1},
      // A file edited by hand never lends a value outside 1 to 10 to a best.
      {"game_3_end", "highScore_game_3=-5,", 0, -5, "highScore_game_3=-5,", 0},
      {"game_3_end", nullptr, 11, 0, nullptr, 3},
      // The Spanish form keeps category 1's best, never category 10's.
      {"game_end_spanish", "highScore_game_1=4,", 5, 4, "highScore_game_1=4,highScore_game_1=5,",
       2},
      {"game_end_spanish", "highScore_game_10=2,", 3, 0, "highScore_game_10=2,highScore_game_1=3,",
       1},
      {"game_end_spanish", "highScore_game_1=9,", 5, 9, "highScore_game_1=9,", 2},
      // Too large for a double, written out in digits: as huge as written with an exponent.
      {"game_3_end", kHugeBest.c_str(), 10, std::numeric_limits<double>::max(), kHugeBest.c_str(),
       3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.scene) + " " + (c.before ? c.before : "(no file)") + " score " +
                 (c.score ? std::to_string(*c.score) : "unset"));
    TestApp t;
    if (c.before)
      std::ofstream(t.docs / "player.txt", std::ios::binary) << c.before;
    t.g().currentScore = c.score;
    t.goTo(c.scene);
    auto* screen = dynamic_cast<scenes::results::ResultsScreen*>(t.e().scenes().current());
    ASSERT_TRUE(screen);
    EXPECT_EQ(screen->comparePreviousHighScore(), c.storedBest);
    auto after = fileText(t.docs / "player.txt");
    EXPECT_EQ(after.has_value(), c.after != nullptr);
    if (after && c.after) {
      EXPECT_EQ(*after, c.after);
    }
    const bool spanish = std::string(c.scene) == content::kSpanishResultsScene;
    EXPECT_EQ(goldStars(t, spanish ? "images/img_star2.png" : "images/star.png"), c.gold);
    EXPECT_EQ(t.g().currentScore, c.score);
  }
}

TEST(ResultsBestScore, UnwritableDocumentsLeaveTheScreenGoingOn) {
  struct Case {
    const char* what;
    void (*spoil)(const fs::path& docs);
  } cases[] = {
      // The documents directory cannot be made: something that is not a directory is in the way.
      {"blocked directory",
       [](const fs::path& docs) {
         fs::remove_all(docs.parent_path());
         std::ofstream(docs.parent_path()) << "in the way";
       }},
      // The file cannot be read or appended to.
      {"file is a directory",
       [](const fs::path& docs) { fs::create_directories(docs / "player.txt"); }},
      // Opened the ordinary way, a pipe would keep the screen waiting for a reader for ever.
      {"file is a pipe",
       [](const fs::path& docs) { ::mkfifo((docs / "player.txt").c_str(), 0644); }},
      // The file it names lies outside the documents directory and must stay as it is.
      {"file is a link out of the folder",
       [](const fs::path& docs) {
         std::ofstream(docs.parent_path() / "outside.txt") << "highScore_game_3=1,";
         fs::create_symlink(docs.parent_path() / "outside.txt", docs / "player.txt");
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::path root = fs::temp_directory_path() /
                    ("quiz_results_unwritable_" + std::to_string(getpid()) + "_" + c.what);
    fs::remove_all(root);
    fs::create_directories(root / "parent");
    engine::EngineConfig cfg;
    cfg.documents = root / "parent" / "docs";
    fs::create_directories(cfg.documents);
    c.spoil(cfg.documents);
    {
      TestApp t(cfg);
      addStandInGrid(t);
      t.g().currentScore = 7;
      engine::TimeMs at = t.e().now();
      t.goTo("game_3_end");
      EXPECT_EQ(t.scene(), "game_3_end");
      EXPECT_EQ(t.find("wordGoodJob2")->text, " Bien Joué ");
      t.wait(2000);
      EXPECT_EQ(t.timeOf("audio.play 8 audio/audio_goodJob.mp3"), at + 560);
      EXPECT_EQ(t.timeOf("audio.play 5 audio/audio_applause.mp3"), at + 2000);
      for (const auto& line : t.events())
        EXPECT_NE(line.rfind("file.", 0), 0u) << line;
      t.tap("buttonNext");
      t.wait(100);
      EXPECT_EQ(t.scene(), "menu_game");
    }
    if (fs::exists(root / "parent" / "outside.txt")) {
      EXPECT_EQ(fileText(root / "parent" / "outside.txt"), "highScore_game_3=1,");
    }
    std::error_code ec;
    fs::remove_all(root, ec);
  }
}

TEST(ResultsBestScore, ScriptedRunAppendsOnceThenNoMore) {
  const std::string visit = "set currentScore 7\n"
                            "goto game_3_end\n"
                            "wait 2500\n"
                            "tap @buttonNext\n"
                            "wait 100\n";
  const std::string append = "file.append player.txt highScore_game_3=7,";
  TestApp first;
  addStandInGrid(first);
  ASSERT_EQ(first.script(visit + visit), 0);
  int appends = 0, creations = 0;
  for (const auto& line : first.events()) {
    appends += line == append;
    creations += line == "scene.create game_3_end";
  }
  EXPECT_EQ(appends, 1);
  EXPECT_EQ(creations, 2); // the second visit read the file anew
  EXPECT_EQ(first.timeOf(append), first.timeOf("scene.create game_3_end"));

  // A later launch on the same documents finds the score stored.
  engine::EngineConfig cfg;
  cfg.documents = first.docs;
  TestApp later(cfg);
  addStandInGrid(later);
  ASSERT_EQ(later.script(visit), 0);
  EXPECT_TRUE(later.logged("scene.create game_3_end"));
  EXPECT_FALSE(later.logged(append));
  EXPECT_EQ(fileText(first.docs / "player.txt"), "highScore_game_3=7,");
}

TEST(ResultsBestScore, SpanishFormBestShowsOnCategoryOnesThumbnailAndPage) {
  TestApp t;
  t.g().currentScore = 7;
  t.goTo(content::kSpanishResultsScene);
  t.tap("buttonNext");
  t.wait(100);
  ASSERT_EQ(t.scene(), "menu_game");
  auto gold = [&](const std::string& prefix, const std::string& earnedSrc) {
    int n = 0;
    for (int s = 1; s <= 3; ++s)
      n += t.find(prefix + std::to_string(s))->src == earnedSrc;
    return n;
  };
  EXPECT_EQ(gold("game_1_star_", "images/star.png"), 2);
  EXPECT_EQ(gold("game_10_star_", "images/star.png"), 0);
  t.goTo("menu_game_1");
  EXPECT_EQ(gold("page_star_", "images/img_star.png"), 2);
}
