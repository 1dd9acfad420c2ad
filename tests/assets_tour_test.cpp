// A tour of every screen against an assets root that holds exactly the
// manifest: any file a screen loads outside the manifest shows up as missing.
#include "content/level_record.h"
#include "content/picture_word_pages.h"
#include "tests/support/test_app.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;
using testing_support::TestApp;

namespace {

fs::path manifestPath() {
  std::string assets = QUIZ_SOURCE_ASSETS;
  return fs::path(assets.substr(0, assets.rfind('/'))) / "tools" / "asset_manifest.tsv";
}

// An assets root with an empty file for every manifest row.
fs::path manifestOnlyAssets() {
  // The process id keeps test processes that run side by side out of each other's folder.
  fs::path root = fs::temp_directory_path() / ("quiz_tour_assets_" + std::to_string(getpid()));
  // Clears what an earlier run with the same process id may have left; a stale file could hide a
  // missing one.
  fs::remove_all(root);
  std::ifstream in(manifestPath());
  EXPECT_TRUE(in) << manifestPath();
  for (std::string line; std::getline(in, line);) {
    if (line.empty() || line[0] == '#')
      continue;
    std::string name = line.substr(0, line.find('\t'));
    // The header row is no file, so it is skipped by its first cell.
    if (name == "name")
      continue;
    // An output stream does not create folders, so those in a name such as images/x.png must exist
    // before the file is opened.
    fs::create_directories((root / name).parent_path());
    // The unnamed stream creates the file and closes it at the end of the statement.
    std::ofstream(root / name) << "";
  }
  return root;
}

} // namespace

// Goes through the screens twice, in a desktop and in a tablet setting, with a fresh app each
// time. Nothing is checked on the way; the event lines are searched at the end of each round.
TEST(AssetsTour, EveryScreenLoadsOnlyManifestFiles) {
  fs::path assets = manifestOnlyAssets();
  for (bool tablet : {false, true}) {
    engine::EngineConfig cfg;
    cfg.assets = assets;
    cfg.model = tablet ? "iPad" : "Desktop";
    cfg.screenW = tablet ? 1024 : 480;
    cfg.screenH = tablet ? 768 : 320;
    // The second round shows the other text slot, whose maker logo is another file.
    if (tablet)
      cfg.language = "es";
    TestApp t(cfg);
    // Waits after the change of scene, so files loaded some time after entry are covered too.
    auto visit = [&](const std::string& scene) {
      t.goTo(scene);
      t.wait(4000);
    };
    visit("menu_game");
    for (int c = 1; c <= content::kCategoryCount; ++c)
      visit("menu_game_" + std::to_string(c));
    // The levels are played twice, once with the option unset and once with 2, and the correct
    // picture is tapped to reach what follows an answer.
    for (std::optional<int> options : {std::optional<int>{}, std::optional<int>{2}}) {
      t.g().gameOptions = options;
      for (const auto& level : content::allLevels()) {
        t.g().currentScore = 0;
        visit(content::levelSceneName(level.category, level.level));
        t.tap("correctObject");
        t.wait(1000);
      }
    }
    for (int score : {10, 7, 3, 0}) {
      for (int c = 1; c <= content::kCategoryCount; ++c) {
        // Set again before each results scene, so the visits in between cannot change the score it
        // starts with.
        t.g().currentScore = score;
        visit(content::resultsSceneName(c));
        visit("menu_game");
      }
      t.g().currentScore = score;
      visit("game_end_spanish");
      visit("menu_game");
    }
    for (const auto& page : content::allPictureWordPages()) {
      t.g().currentScore = 0;
      visit(page.sceneName);
      t.tap("correctObject");
      t.wait(1000);
    }
    for (int score : {10, 7, 3, 0}) {
      t.g().currentScore = score;
      visit(content::kPictureWordEndScene);
      visit("menu_game");
    }
    for (const char* pane :
         {"menu_settings", "menu_settings_options", "menu_settings_rate", "menu_settings_reset"})
      visit(pane);
    // The overlay is shown over the current scene rather than visited, so it needs its own call
    // and wait.
    t.e().scenes().showOverlay("overlay_scene");
    t.wait(100);
    visit("menu_start");
    // rfind from position 0 matches only lines that begin with the words, not lines that merely
    // contain them.
    for (const std::string& line : t.events())
      EXPECT_EQ(line.rfind("log missing", 0), std::string::npos) << line;
  }
  fs::remove_all(assets);
}
