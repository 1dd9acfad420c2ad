// Seeded random play over every screen, bounded to a few seconds here; tools/monkey.sh runs
// the same driver for a million events (QUIZ_MONKEY_EVENTS, QUIZ_MONKEY_SEED).
#include "tests/support/monkey.h"
#include "tests/support/test_app.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <string>

using testing_support::MonkeyOptions;
using testing_support::MonkeyReport;
using testing_support::runMonkey;

namespace {

long envNumber(const char* name, long fallback) {
  const char* v = std::getenv(name);
  return v && *v ? std::atol(v) : fallback;
}

// The runs of one kind: seeds from QUIZ_MONKEY_SEED on, the events shared out among them.
std::vector<MonkeyReport> runAll(bool childOnly, long defaultEvents, int runs) {
  const long events = envNumber("QUIZ_MONKEY_EVENTS", defaultEvents);
  const auto first = static_cast<uint32_t>(envNumber("QUIZ_MONKEY_SEED", 1));
  std::vector<MonkeyReport> reports;
  for (int i = 0; i < runs; ++i) {
    MonkeyOptions o;
    o.seed = first + static_cast<uint32_t>(i);
    o.events = events / runs;
    o.childOnly = childOnly;
    reports.push_back(runMonkey(o));
    for (const std::string& failure : reports.back().failures)
      ADD_FAILURE() << failure;
  }
  return reports;
}

TEST(Monkey, ChildPlayKeepsFilesLogAndRunStateWhole) {
  long appends = 0;
  std::set<std::string> seen;
  for (const MonkeyReport& r : runAll(true, 6000, 4)) {
    appends += r.appends;
    seen.insert(r.scenesSeen.begin(), r.scenesSeen.end());
  }
  // Random touches get far enough to finish runs and reach the settings.
  EXPECT_GT(appends, 0);
  EXPECT_TRUE(seen.count("menu_settings_reset"));
}

TEST(Monkey, ScriptedGotosAndSetsKeepFilesAndLogWhole) {
  std::set<std::string> seen;
  for (const MonkeyReport& r : runAll(false, 6000, 4))
    seen.insert(r.scenesSeen.begin(), r.scenesSeen.end());
  testing_support::TestApp t;
  for (const std::string& name : t.e().scenes().registeredNames())
    EXPECT_TRUE(seen.count(name)) << name << " was never shown";
}

} // namespace
