/*
 * Runs the command-line parser in-process and checks the launch it yields, or the exit code and
 * text it leaves when there is none. Most tests go through one helper that sets the two
 * environment variables the scores folder depends on, parses, and puts the old values back, so no
 * test sees another's environment. The last test skips the parser: it builds small folder trees
 * under the temporary directory and asks which assets root is chosen for a binary placed there.
 */
#include "app/options.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <vector>

#include <unistd.h>

using app::parseOptions;

namespace {

// Parses a command line with XDG_DATA_HOME and HOME as given (null: unset).
struct Launch {
  app::ParsedOptions parsed;
  std::string out, err;
};
// The default home matters: with neither variable set and no --data-dir the parser refuses to
// launch, so tests about other options would fail for want of a scores folder. The environment
// belongs to the whole process, so calls must not overlap on several threads.
Launch parse(std::vector<const char*> args, const char* xdg = nullptr,
             const char* home = "/home/child") {
  auto put = [](const char* var, const char* v) { v ? setenv(var, v, 1) : unsetenv(var); };
  // Copies the value into a string, since the pointer from getenv may no longer hold it after
  // setenv or unsetenv. An unset variable stays distinct from an empty one, so each is restored as
  // it was.
  auto saved = [](const char* var) {
    const char* v = std::getenv(var);
    return v ? std::optional<std::string>(v) : std::nullopt;
  };
  auto oldXdg = saved("XDG_DATA_HOME"), oldHome = saved("HOME");
  put("XDG_DATA_HOME", xdg);
  put("HOME", home);
  // Stands in for argv[0], so a test lists only the options themselves.
  args.insert(args.begin(), "french_quiz");
  std::ostringstream out, err;
  Launch l{parseOptions(int(args.size()), args.data(), out, err)};
  l.out = out.str();
  l.err = err.str();
  put("XDG_DATA_HOME", oldXdg ? oldXdg->c_str() : nullptr);
  put("HOME", oldHome ? oldHome->c_str() : nullptr);
  return l;
}

} // namespace

TEST(LaunchOptions, ScoresAreKeptUnderXdgDataHomeFirstThenHome) {
  struct Case {
    const char *xdg, *home, *dataDir, *documents;
  };
  // An empty or relative XDG_DATA_HOME counts as unset and HOME decides; --data-dir beats both and
  // is taken as given, with no french_quiz folder added.
  const Case cases[] = {
      {"/xdg", "/home/child", nullptr, "/xdg/french_quiz"},
      {nullptr, "/home/child", nullptr, "/home/child/.local/share/french_quiz"},
      {"", "/home/child", nullptr, "/home/child/.local/share/french_quiz"},
      {"relative", "/home/child", nullptr, "/home/child/.local/share/french_quiz"},
      {"/xdg", "/home/child", "/scores", "/scores"},
      {nullptr, nullptr, "/scores", "/scores"},
  };
  for (const auto& c : cases) {
    std::vector<const char*> args;
    if (c.dataDir)
      args = {"--data-dir", c.dataDir};
    auto l = parse(args, c.xdg, c.home);
    ASSERT_TRUE(l.parsed.launch) << l.err;
    EXPECT_EQ(l.parsed.launch->engine.documents, c.documents);
  }
}

TEST(LaunchOptions, ScreenSeedAndTrace) {
  // 4294967295 is the largest 32-bit unsigned value, so a seed read through a signed int would not
  // survive.
  auto windowed = parse({"--screen", "1280x781", "--seed", "4294967295"});
  ASSERT_TRUE(windowed.parsed.launch) << windowed.err;
  const auto& w = *windowed.parsed.launch;
  EXPECT_EQ(w.engine.screenW, 1280);
  EXPECT_EQ(w.engine.screenH, 781);
  EXPECT_EQ(w.seed, 4294967295u);
  EXPECT_FALSE(w.printsTrace()); // the windowed game is quiet
  EXPECT_FALSE(w.fullscreen);

  auto logged = parse({"--log", "--seed", "0", "--fullscreen"});
  ASSERT_TRUE(logged.parsed.launch);
  EXPECT_TRUE(logged.parsed.launch->printsTrace());
  EXPECT_TRUE(logged.parsed.launch->fullscreen);
  EXPECT_EQ(logged.parsed.launch->seed, 0u);
  // With no --screen the default width depends on the mode: 960 in a window, 480 headless.
  EXPECT_EQ(logged.parsed.launch->engine.screenW, 960);

  auto headless = parse({"--headless", "--script", "-", "--first-scene", "page_number1"});
  ASSERT_TRUE(headless.parsed.launch) << headless.err;
  EXPECT_TRUE(headless.parsed.launch->printsTrace());
  EXPECT_EQ(headless.parsed.launch->engine.screenW, 480);
  EXPECT_EQ(headless.parsed.launch->script, "-");
}

TEST(LaunchOptions, HelpIsPrintedAndNotAnError) {
  auto l = parse({"--help"});
  EXPECT_FALSE(l.parsed.launch);
  EXPECT_EQ(l.parsed.exitCode, 0);
  EXPECT_NE(l.out.find("--data-dir"), std::string::npos);
  EXPECT_EQ(l.err, "");
}

TEST(LaunchOptions, BadOptionsAreOneLineAndExitTwo) {
  const std::vector<std::vector<const char*>> cases = {
      {"--first-scene", "nosuchscene"},
      {"--screen", "960"},
      {"--screen", "960x0"},
      {"--screen", "960x640x2"},
      {"--screen", "100000x100000"},
      {"--screen", "16385x640"},
      {"--headless", "--screen", "960x16385"},
      {"--screen", ""},
      {"--seed", "-1"},
      {"--seed", "1.5"},
      {"--seed", " 7"},
      {"--seed", "99999999999"},
      {"--script", "/"},
      {"--script", ""},
      {"--data-dir", ""},
      {"--no-such-option"},
      // What the line names is written escaped, so it stays one line.
      {"--first-scene", "no\nscene"},
      {"--script", "no\nsuch\nfile"},
  };
  for (const auto& args : cases) {
    auto l = parse(args);
    EXPECT_FALSE(l.parsed.launch) << args[0];
    EXPECT_EQ(l.parsed.exitCode, 2) << args[0];
    // A raw line break echoed from "no\nscene" would make this count 2.
    EXPECT_EQ(std::count(l.err.begin(), l.err.end(), '\n'), 1) << l.err;
    EXPECT_EQ(l.out, "");
  }
  auto homeless = parse({}, nullptr, nullptr);
  EXPECT_EQ(homeless.parsed.exitCode, 2);
  EXPECT_NE(homeless.err.find("--data-dir"), std::string::npos) << homeless.err;
}

// Which assets root a binary finds with no --assets, by what lies beside it.
TEST(LaunchOptions, AssetsAreFoundBesideTheBinaryThenInTheSourceTree) {
  namespace fs = std::filesystem;
  const fs::path root =
      fs::temp_directory_path() / ("quiz_default_assets_" + std::to_string(getpid()));
  // The binary itself is never created, only its bin folder, so the choice rests on the path
  // alone.
  const fs::path exe = root / "bin/french_quiz", installed = root / "share/french_quiz/assets",
                 beside = root / "bin/assets", source = QUIZ_SOURCE_ASSETS;
  struct Case {
    bool installed, beside;
    fs::path expected;
  };
  const Case cases[] = {
      {true, true, installed}, // an installed tree wins over a folder beside the binary
      {false, true, beside},
      {false, false, source}, // the build-tree binary
  };
  for (const auto& c : cases) {
    // Without this the installed tree of the first case would still be there and win in the
    // second.
    fs::remove_all(root);
    fs::create_directories(root / "bin");
    if (c.installed)
      fs::create_directories(installed);
    if (c.beside)
      fs::create_directories(beside);
    EXPECT_EQ(app::defaultAssets(exe), c.expected) << c.installed << c.beside;
  }
  // A file by the name is not a tree; an unknown binary finds the source tree.
  fs::remove_all(root);
  // Only the parent is made, leaving the name "assets" free for a plain file. The temporary stream
  // closes at the end of its statement, so the file is on disk before the lookup.
  fs::create_directories(installed.parent_path());
  std::ofstream(installed).put('x');
  EXPECT_EQ(app::defaultAssets(exe), source);
  EXPECT_EQ(app::defaultAssets({}), source);
  fs::remove_all(root);
}
