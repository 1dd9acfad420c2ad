// Scripted input that a screen cannot count with is refused with an error line, the run's
// arithmetic never overflows, and every log record stays one line whatever bytes come in.
#include "engine/format.h"
#include "engine/types.h"
#include "tests/support/test_app.h"

#include <gtest/gtest.h>

#include <climits>
#include <fstream>
#include <string>
#include <vector>

using testing_support::TestApp;
using namespace std::string_literals;

namespace {

// A script that breaks a limit stops at the offending line and returns 2, while the lines before
// it have already taken effect. Waiting 999999999999 and then 1 lands exactly on 1000000000000 and
// is accepted, so the limit itself is a legal time and only the third line is refused. A number
// too big for 64 bits gets the usage message instead, as it cannot be read as a time at all.
TEST(ScriptNumbers, OutOfRangeValuesAreAnErrorAndChangeNothing) {
  struct Case {
    const char* script;
    const char* error;
  } cases[] = {
      {"wait 9223372036854775807\n",
       "error line 1: wait 9223372036854775807 would carry the clock past 1000000000000 ms"},
      {"wait 999999999999\nwait 1\nwait 1\n",
       "error line 3: wait 1 would carry the clock past 1000000000000 ms"},
      {"wait 99999999999999999999\n", "error line 1: expected: wait MS"},
      {"set currentScore 99999999999\n",
       "error line 1: out of range: 99999999999 (from -2147483648 to 2147483647)"},
      {"set currentScore -2147483649\n",
       "error line 1: out of range: -2147483649 (from -2147483648 to 2147483647)"},
      {"set counter_game 2147483648\n",
       "error line 1: out of range: 2147483648 (from -2147483648 to 2147483647)"},
      {"set playerNumber 4294967297\n",
       "error line 1: out of range: 4294967297 (from -2147483648 to 2147483647)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.script);
    TestApp t;
    t.clearLog();
    EXPECT_EQ(t.script(c.script), 2);
    EXPECT_EQ(t.events().back(), c.error);
    // An upper bound and not an exact time, because one case stops on the limit and the others
    // stop at the start.
    EXPECT_LE(t.e().now(), 1'000'000'000'000);
    EXPECT_EQ(t.g().currentScore, std::nullopt);
    EXPECT_EQ(t.g().counter_game, 1);
    // 4294967297 is 2^32 + 1, so cutting it down to 32 bits would quietly store 1; an empty value
    // shows that it was refused.
    EXPECT_EQ(t.g().playerNumber, std::nullopt);
  }
}

// The level's point up or down, and its counter, hold at the ends of int (UBSan reports an
// overflow as a failure).
TEST(ScriptNumbers, TheRunsArithmeticSaturates) {
  struct Case {
    const char* set;
    const char* touch; // a wrong picture, or the right one
    const char* state;
  } cases[] = {
      {"set currentScore 2147483647", "@correctObject", "state currentScore=2147483647"},
      {"set currentScore -2147483648", "wrong", "state currentScore=-2147483648"},
      {"set counter_game 2147483647", "@correctObject", "state counter_game=2147483647"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.set);
    TestApp t;
    // The case's own set comes after the score is zeroed, so it wins for currentScore, and the
    // counter case plays with a score of 0.
    ASSERT_EQ(t.script("set whichNextScene 1\ngoto game_1_1\nset currentScore 0\n" +
                       std::string(c.set) + "\nwait 600\n"),
              0);
    std::string touch = c.touch;
    // Which slots carry an object_N name is known only once the level is up, so the first one
    // found is taken. If none exists, the word stays as it is and the tap is refused as malformed,
    // which fails the assertion below.
    if (touch == "wrong")
      for (int slot = 1; slot <= 4 && touch == "wrong"; ++slot)
        if (t.find("object_" + std::to_string(slot)))
          touch = "@object_" + std::to_string(slot);
    ASSERT_EQ(t.script("tap " + touch + "\nstate\n"), 0);
    EXPECT_TRUE(t.logged(c.state));
  }
}

TEST(EngineClock, StopsAtItsLimitInsteadOfOverflowing) {
  TestApp t;
  int fired = 0;
  // The due time is held at the limit, so a delay this long still fires.
  t.e().timer(INT64_MAX, [&] { ++fired; });
  t.e().advanceBy(INT64_MAX);
  EXPECT_EQ(t.e().now(), engine::kTimeLimit);
  // From the limit, a plain addition of INT64_MAX would overflow.
  t.e().advanceBy(INT64_MAX);
  t.e().advanceTo(INT64_MAX);
  EXPECT_EQ(t.e().now(), engine::kTimeLimit);
  EXPECT_EQ(fired, 1); // due at the limit, which the clock reached
  // Set with the clock already at its end, this timer is due at once but waits for the next
  // advance. That advance cannot move the time, yet it must still run what is due.
  auto late = t.e().timer(INT64_MAX, [&] { ++fired; });
  EXPECT_TRUE(t.e().timerPending(late));
  t.e().advanceBy(1);
  EXPECT_EQ(fired, 2);
}

TEST(LogLines, ControlBytesAreEscapedSoEveryRecordIsOneLine) {
  struct Case {
    // Strings with a length, because a plain character pointer would end at the embedded NUL.
    // Backslashes are doubled so that a typed \n and a real line break stay distinguishable, and
    // bytes above ASCII pass through.
    std::string raw, escaped;
  } cases[] = {
      {"plain é text", "plain é text"},
      {"a\nb", "a\\nb"},
      {"cr\r tab\t back\\slash", "cr\\r tab\\t back\\\\slash"},
      {"nul\0esc\x1b del\x7f"s, "nul\\x00esc\\x1B del\\x7F"},
      {"\x01\x1f", "\\x01\\x1F"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(engine::escapeControls(c.raw), c.escaped) << c.escaped;
}

TEST(LogLines, FileContentAndScriptWordsAreEscaped) {
  TestApp t;
  // Binary mode keeps the \r\n as written, and the temporary stream closes at the end of the
  // statement, so the content is on disk before the script reads it.
  std::ofstream(t.docs / "player.txt", std::ios::binary)
      << "highScore_game_1=4,\nhighScore_game_2=5,\r\n\\x";
  t.clearLog();
  std::string script = "file player.txt\n";
  script += "goto menu_\x01start\0x\n"s;
  script += "fly\x1b[2J\n";
  // An unknown scene is only logged and the script goes on; the unknown command is what ends it
  // with 2.
  EXPECT_EQ(t.script(script), 2);
  EXPECT_EQ(t.events(), (std::vector<std::string>{
                            "file player.txt highScore_game_1=4,\\nhighScore_game_2=5,\\r\\n\\\\x",
                            "log no scene named menu_\\x01start\\x00x",
                            "error line 3: unknown command fly\\x1B[2J",
                        }));
  for (const std::string& line : t.stamped())
    EXPECT_EQ(line.find_first_of("\n\r", 0), std::string::npos) << line;
}

// Every command takes exactly the words its grammar names: anything more, or a point that is
// not a finite number, stops the script at that line, and the command is not carried out.
TEST(ScriptGrammar, ExtraOrMalformedArgumentsAreRefused) {
  struct Case {
    const char* line;
    const char* error;
  } cases[] = {
      {"dump extra", "expected: dump, with nothing after it"},
      {"state x", "expected: state, with nothing after it"},
      {"cancel x", "expected: cancel, with nothing after it"},
      {"wait 1 2", "expected: wait MS"},
      {"goto menu_start now", "expected: goto SCENE"},
      {"move @buttonPlay", "expected: move X Y"},
      {"tap nan 10", "expected: tap X Y or tap @NAME"},
      {"down 10 inf", "expected: down X Y or down @NAME"},
      {"up 1e999 10", "expected: up X Y or up @NAME"},
      {"tap 10 20 30", "expected: tap X Y or tap @NAME"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    TestApp t;
    t.clearLog();
    // The bad line sits between two waits, so the final clock tells what ran: 10 means only the
    // first wait, while carrying on to the last would give 20.
    EXPECT_EQ(t.script("wait 10\n"s + c.line + "\nwait 10\n"), 2);
    EXPECT_EQ(t.events().back(), "error line 2: "s + c.error);
    // A match at position 0 is a prefix test, so the error text, which also contains these words,
    // does not trip it.
    for (const std::string& event : t.events())
      EXPECT_TRUE(event.rfind("dump", 0) != 0 && event.rfind("state", 0) != 0) << event;
    EXPECT_EQ(t.e().now(), 10);
  }
}

} // namespace
