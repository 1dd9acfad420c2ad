// Where a launch sends its event trace and its problems: the windowed game is
// quiet unless asked, scripted and headless runs print the trace as always.
#include "app/options.h"
#include "app/run.h"
#include "tests/support/test_app.h"

#include <gtest/gtest.h>

#include <iostream>
#include <sstream>
#include <string>
#include <vector>

namespace {

app::LaunchConfig launchOf(std::vector<const char*> args) {
  args.insert(args.begin(), "french_quiz");
  args.push_back("--data-dir");
  args.push_back("/nonexistent/documents");
  std::ostringstream out, err;
  auto parsed = app::parseOptions(int(args.size()), args.data(), out, err);
  EXPECT_TRUE(parsed.launch) << err.str();
  return parsed.launch.value_or(app::LaunchConfig{});
}

} // namespace

TEST(AppConsole, TheWindowedGameTellsOnlyProblemsUnlessTheTraceIsAskedFor) {
  struct Case {
    std::vector<const char*> args;
    bool trace, problemsOnStderr;
  };
  const Case cases[] = {
      {{}, false, true},
      {{"--log"}, true, true},
      {{"--headless"}, true, false},
  };
  for (const auto& c : cases) {
    std::string what;
    for (auto* a : c.args)
      what += std::string(a) + " ";
    SCOPED_TRACE("launch: " + what);
    app::LaunchConfig launch = launchOf(c.args);
    // A real start-up with no assets: every shared sound is missing, a problem.
    testing_support::TestApp t({}, 1, false);
    app::connectConsole(t.e().log(), launch);
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    t.app->start(1);
    std::cout.flush();
    const std::string out = testing::internal::GetCapturedStdout();
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(out.find("@0 scene.enter menu_start\n") != std::string::npos, c.trace) << out;
    if (!c.trace) {
      EXPECT_EQ(out, "");
    }
    const std::string missing = "missing sound audio/audio_appear.mp3\n";
    EXPECT_EQ(err.find(missing) != std::string::npos, c.problemsOnStderr) << err;
    EXPECT_EQ(err.find('@'), std::string::npos) << "no trace line on stderr: " << err;
  }
}
