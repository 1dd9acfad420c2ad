#include "app/config.h"
#include "engine/backend/headless/headless_backend.h"
#include "engine/engine.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

using namespace engine;
namespace fs = std::filesystem;

namespace {

// An engine over an assets folder of its own, at a screen size that asks for
// "@2x" images.
struct AssetLookup : ::testing::Test {
  HeadlessBackend backend;
  fs::path root = fs::temp_directory_path() / ("quiz_asset_lookup_" + std::to_string(getpid()));
  std::unique_ptr<Engine> e;

  void SetUp() override {
    fs::remove_all(root);
    fs::create_directories(root / "images");
    fs::create_directories(root / "audio");
    EngineConfig cfg;
    cfg.screenW = 960;
    cfg.screenH = 640;
    cfg.content = app::config;
    cfg.assets = root;
    cfg.documents = root / "documents";
    e = std::make_unique<Engine>(backend, cfg);
  }
  void TearDown() override { fs::remove_all(root); }

  void put(const std::string& file) { std::ofstream(root / file) << "x"; }
  int logged(const std::string& text) {
    int n = 0;
    for (auto& l : e->log().lines())
      n += l.substr(l.find(' ') + 1) == text;
    return n;
  }
};

} // namespace

// The disk is asked once per name: a file removed or added after the first
// look keeps the first answer, for images, their variants and sounds alike.
TEST_F(AssetLookup, EachNameIsLookedUpOnceAndRemembered) {
  put("images/here.png");
  put("images/big@2x.png");
  put("audio/here.mp3");
  EXPECT_EQ(e->resolveImage("images/big.png"), "images/big@2x.png");
  e->newImage("images/here.png", 10, 10);
  e->loadSound("audio/here.mp3");
  e->newImage("images/late.png", 10, 10);
  e->loadSound("audio/late.mp3");

  fs::remove(root / "images/here.png");
  fs::remove(root / "images/big@2x.png");
  fs::remove(root / "audio/here.mp3");
  put("images/late.png");
  put("audio/late.mp3");

  EXPECT_EQ(e->resolveImage("images/big.png"), "images/big@2x.png");
  EXPECT_TRUE(e->assetExists("images/here.png"));
  EXPECT_TRUE(e->assetExists("audio/here.mp3"));
  EXPECT_FALSE(e->assetExists("images/late.png"));
  EXPECT_FALSE(e->assetExists("audio/late.mp3"));
  e->newImage("images/here.png", 10, 10);
  e->loadSound("audio/here.mp3");
  e->newImage("images/late.png", 10, 10);
  e->loadSound("audio/late.mp3");
  e->loadStream("audio/late.mp3");
  EXPECT_EQ(logged("log missing image images/here.png"), 0);
  EXPECT_EQ(logged("log missing sound audio/here.mp3"), 0);
  // A missing asset is reported once per name, whichever way it was asked for.
  EXPECT_EQ(logged("log missing image images/late.png"), 1);
  EXPECT_EQ(logged("log missing sound audio/late.mp3"), 1);
}

// Problems reach the problem sink as well as the log; progress lines do not.
TEST_F(AssetLookup, MissingAssetsAreProblems) {
  std::vector<std::string> problems;
  e->log().setProblemSink([&](const std::string& p) { problems.push_back(p); });
  e->log().console("menu_game: exit");
  e->newImage("images/none.png", 10, 10);
  e->loadSound("audio/none.mp3");
  e->newImage("images/none.png", 10, 10);
  EXPECT_EQ(problems, (std::vector<std::string>{"missing image images/none.png",
                                                "missing sound audio/none.mp3"}));
}
