// Whole runs of random categories played with random touches, releases,
// cancels and home presses at random virtual times, for many seeds.
#include "content/level_record.h"
#include "tests/support/test_app.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

using testing_support::TestApp;

namespace {

constexpr uint32_t kSeeds = 60;
constexpr int kRunsPerSeed = 4;
constexpr int kStepsPerRun = 250;

struct Player {
  TestApp t;
  std::mt19937 rng;
  std::string failure; // the first broken rule, with where it broke

  // The level shown at the last check, and the words it loaded.
  std::string levelShown;
  engine::SoundHandle word, english;
  // The words of every level already left: none of them may sound again.
  std::vector<engine::SoundHandle> retired;

  explicit Player(uint32_t seed) : t({}, seed), rng(seed) {
    t.e().log().setKeep(false);
    t.e().log().setSink([this](const std::string& line) {
      std::istringstream in(line);
      std::string stamp, kind, file;
      int channel = 0;
      in >> stamp >> kind;
      if (kind != "audio.play")
        return;
      in >> channel >> file;
      // A word of a category sounds only while one of its levels is shown: nothing a
      // level left pending may speak on the grid or the results screen.
      if (isWord(file) && !content::parseLevelSceneName(t.scene()))
        fail("a word played outside the levels: " + line);
      const engine::SoundHandle h = t.e().audio().playingOn(channel);
      if (std::find(retired.begin(), retired.end(), h) != retired.end())
        fail("a word of a level already left played: " + line);
    });
  }

  static bool isWord(const std::string& file) {
    if (file.rfind("audio/english_", 0) == 0)
      return true;
    for (std::string_view stem : content::categoryStems())
      if (file.rfind("audio/" + std::string(stem) + "_", 0) == 0)
        return true;
    return false;
  }

  void fail(const std::string& why) {
    if (failure.empty())
      failure = why + " (at " + std::to_string(t.e().now()) + " ms in " + t.scene() + ")";
  }

  int uniform(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); }

  void check() {
    const app::Globals& g = t.g();
    auto& audio = t.e().audio();
    if (g.counter_game < 1 || g.counter_game > 10)
      fail("counter_game " + std::to_string(g.counter_game));
    if (g.currentScore && *g.currentScore > 10)
      fail("score " + std::to_string(*g.currentScore));
    const std::string shown = t.scene();
    if (shown == levelShown)
      return;
    // A level that was left has released its words.
    if (!levelShown.empty()) {
      if (audio.isLoaded(word) || audio.isLoaded(english))
        fail("the words of " + levelShown + " outlived its exit");
      retired.push_back(word);
      retired.push_back(english);
    }
    levelShown.clear();
    if (auto numbers = content::parseLevelSceneName(shown)) {
      const auto* r = content::findLevel(numbers->first, numbers->second);
      levelShown = shown;
      word = g.mainSound;
      english = g.mainSound_english;
      // The level just left must not have released the words of the level shown now.
      const std::string* file = audio.fileOf(word);
      if (!file || *file != r->targetSound || !audio.isLoaded(english))
        fail("the words of " + shown + " are not loaded");
    }
  }

  // The centre of a visible named object, else a random point of the screen.
  std::pair<double, double> target() {
    static const char* names[] = {"correctObject", "correctObject", "correctObject",
                                  "object_1",      "object_2",      "object_3",
                                  "object_4",      "buttonReplay",  "buttonReplay_english"};
    const int pick = uniform(0, 99);
    std::string name;
    if (pick < 1)
      name = "buttonHome";
    else if (pick < 85)
      name = names[uniform(0, 8)];
    if (!name.empty())
      if (auto o = t.find(name); o && o->effectivelyVisible())
        return {o->centreX(), o->centreY()};
    return {uniform(0, 480), uniform(0, 320)};
  }

  void randomWait() {
    switch (uniform(0, 3)) {
    case 0:
      t.wait(uniform(0, 15)); // around the distractor builder
      break;
    case 1:
      t.wait(uniform(0, 300));
      break;
    case 2:
      t.wait(uniform(300, 1500));
      break;
    default:
      t.wait(uniform(2500, 3500)); // around the go-to
      break;
    }
  }

  void step() {
    auto [x, y] = target();
    switch (uniform(0, 5)) {
    case 0:
      t.down(x, y);
      break;
    case 1:
      t.up(x, y);
      break;
    case 2:
      t.cancel(x, y);
      break;
    case 3:
      t.down(x, y);
      t.up(x, y);
      break;
    default:
      randomWait();
      break;
    }
    check();
  }

  void run() {
    const int category = uniform(1, content::kCategoryCount);
    app::Globals& g = t.g();
    // What a category page does when it starts a run.
    g.currentScore = 0;
    g.counter_game = 1;
    g.whichNextScene = uniform(1, 3);
    const int options = uniform(0, 2);
    g.gameOptions = options == 0 ? std::nullopt : std::optional<int>(options);
    if (uniform(0, 1))
      t.goTo("menu_game");
    t.goTo(content::levelSceneName(category, 1));
    check();
    for (int i = 0; i < kStepsPerRun && failure.empty(); ++i) {
      step();
      auto numbers = content::parseLevelSceneName(t.scene());
      if (!numbers || numbers->first != category)
        break; // the results screen or the grid
    }
    t.wait(6000); // everything the run left pending falls due
    check();
  }
};

TEST(QuizRandom, RandomRunsKeepScoreCounterAndSoundsSound) {
  int finished = 0, left = 0;
  for (uint32_t seed = 1; seed <= kSeeds; ++seed) {
    Player p(seed);
    p.t.goTo("menu_game");
    p.t.wait(1000);
    const int baseline = p.t.backend.liveSounds;
    for (int r = 0; r < kRunsPerSeed && p.failure.empty(); ++r) {
      p.run();
      const std::string end = p.t.scene();
      finished += end.size() > 4 && end.compare(end.size() - 4, 4, "_end") == 0;
      left += end == "menu_game";
    }
    p.t.goTo("menu_game");
    p.t.wait(10000);
    p.check();
    ASSERT_EQ(p.failure, "") << "seed " << seed;
    // Every sound a level or a results screen loaded has been released again.
    EXPECT_EQ(p.t.backend.liveSounds, baseline) << "seed " << seed;
  }
  // The mix of touches reaches both ends of a run.
  EXPECT_GT(finished, 0);
  EXPECT_GT(left, 0);
}

} // namespace
