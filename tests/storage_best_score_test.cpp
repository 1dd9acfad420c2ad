/*
 * Drives the best-score store through its free functions and checks both what they return and the
 * bytes they leave behind. A score file is one line of key=value records, each closed by a comma,
 * and the last record of a key decides its value. Most tests use an in-memory directory that
 * counts writes and can refuse access, while a fixture repeats the file cases in a real temporary
 * folder and compares the log as well. Tables of worked cases come first. Random texts are then
 * checked against a separately written reader, and random runs and resets against a plain map of
 * best scores.
 */
#include "storage/best_score.h"

#include "engine/files.h"
#include "engine/log.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;
using storage::appendIfHigher;
using storage::highScoreKey;
using storage::resetScores;
using storage::retrieveHighScore;
using storage::saveData;
using storage::SaveMode;

// Documents directory in memory; names can be made unreadable or unwritable.
class MemoryFiles : public engine::Files {
public:
  std::optional<std::string> read(const std::string& name) override {
    ++reads;
    // The name is tested before the lookup, so a file that is present but unreadable gives the
    // same nullopt as a missing one.
    if (unreadable.count(name))
      return std::nullopt;
    auto it = files.find(name);
    if (it == files.end())
      return std::nullopt;
    return it->second;
  }
  // Indexing the map creates an absent file, even when the text is empty. A test can therefore
  // tell an append of nothing from an append that was never called.
  bool append(const std::string& name, const std::string& text) override {
    // A refusal returns before the counter moves, so writes counts completed writes and not
    // attempts.
    if (unwritable.count(name))
      return false;
    ++writes;
    files[name] += text;
    return true;
  }
  bool rewrite(const std::string& name, const std::string& text) override {
    if (unwritable.count(name))
      return false;
    ++writes;
    files[name] = text;
    return true;
  }

  std::map<std::string, std::string> files;
  std::set<std::string> unreadable, unwritable;
  int reads = 0;
  // Appends and rewrites share this counter. Comparing contents would miss a rewrite with
  // identical text; a count of 0 rules that out.
  int writes = 0;
};

// Returns nullopt for a missing path or a directory, so a comparison with an expected text fails
// there instead of matching an empty string. The error_code overload keeps a failing lookup from
// throwing, and binary mode keeps line breaks and odd bytes as they are on disk.
std::optional<std::string> slurp(const fs::path& path) {
  std::error_code ec;
  if (!fs::is_regular_file(path, ec))
    return std::nullopt;
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// A missing file and an empty one both give an empty string, which is a prefix of whatever is
// stored next. The prefix check in the random run therefore also holds on its first step.
std::string stored(const MemoryFiles& files) {
  auto it = files.files.find("player.txt");
  return it == files.files.end() ? "" : it->second;
}

void spit(const fs::path& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
}

// ---------------------------------------------------------------------------
// The worked journeys: a file before, one event, the file after, what is read.

struct Journey {
  const char* name;
  // No value means the file does not exist before the event, which is different from an empty
  // file.
  std::optional<std::string> before;
  int category; // 0 is the reset
  int score;
  // No value here demands that the event leaves no file at all.
  std::optional<std::string> after;
  std::map<int, int> reads; // categories not named read 0
};

TEST(StorageJourney, FileAfterEventAndScoresRead) {
  const std::string g3 = "highScore_game_3=6,";
  const std::vector<Journey> journeys = {
      {"first run creates the file", std::nullopt, 3, 6, g3, {{3, 6}}},
      {"lower run writes nothing", g3, 3, 4, g3, {{3, 6}}},
      {"a tie writes nothing", g3, 3, 6, g3, {{3, 6}}},
      {"higher run appends", g3, 3, 9, g3 + "highScore_game_3=9,", {{3, 9}}},
      {"another category appends",
       g3 + "highScore_game_3=9,",
       10,
       10,
       g3 + "highScore_game_3=9,highScore_game_10=10,",
       {{3, 9}, {10, 10}, {1, 0}}},
      {"reset of any file", g3 + "highScore_game_7=2,", 0, 0, "player_quantity_visits=0,", {}},
      {"reset with no file", std::nullopt, 0, 0, "player_quantity_visits=0,", {}},
      {"run after a reset",
       "player_quantity_visits=0,",
       5,
       2,
       "player_quantity_visits=0,highScore_game_5=2,",
       {{5, 2}}},
      {"first run of 1 creates the file", std::nullopt, 1, 1, "highScore_game_1=1,", {{1, 1}}},
      {"score 0 leaves no file", std::nullopt, 1, 0, std::nullopt, {}},
      {"negative score leaves no file", std::nullopt, 1, -3, std::nullopt, {}},
      {"one point higher appends one record",
       "highScore_game_1=9,",
       1,
       10,
       "highScore_game_1=9,highScore_game_1=10,",
       {{1, 10}}},
  };
  for (const auto& j : journeys) {
    SCOPED_TRACE(j.name);
    MemoryFiles files;
    if (j.before)
      files.files["player.txt"] = *j.before;
    if (j.category == 0)
      EXPECT_TRUE(resetScores(files));
    else
      appendIfHigher(files, storage::kBestScoreFile, highScoreKey(j.category), j.score);

    auto it = files.files.find("player.txt");
    // Kept as an optional so that a missing file and an empty file compare as different.
    std::optional<std::string> after;
    if (it != files.files.end())
      after = it->second;
    EXPECT_EQ(after, j.after);
    // Equal contents alone would also result from writing the same text again, so the write
    // counter is checked too.
    if (j.before == j.after) {
      EXPECT_EQ(files.writes, 0) << "an unchanged file is not even written";
    }
    // All twelve categories are read, not just the one that changed, because key 1 is the
    // beginning of keys 10, 11 and 12. After highScore_game_10=10 is added, category 10 must read
    // 10 and category 1 must still read 0.
    for (int c = 1; c <= 12; ++c) {
      auto want = j.reads.count(c) ? j.reads.at(c) : 0;
      EXPECT_EQ(retrieveHighScore(files, "player.txt", highScoreKey(c)), want) << "category " << c;
    }
  }
}

// ---------------------------------------------------------------------------
// The reading rule on hand-made texts.

TEST(StorageReadRule, TextsAndKeys) {
  struct Case {
    std::string text;
    std::string key;
    int want;
  };
  const std::string k1 = "highScore_game_1";
  // The last record wins even when it is lower or unusable: 9 then 4 reads 4, and 7 then x reads
  // 0. A key without an equals sign counts as a record with no value, so it gives 0 when it comes
  // last and is overruled by a later 6. The value stops at a second equals sign, so 5=7 reads 5
  // and =7 reads as empty. Keys match exactly, including case and blanks, while blanks around a
  // value are ignored.
  const std::vector<Case> cases = {
      {"", k1, 0},
      {",", k1, 0},
      {"highScore_game_1=9,highScore_game_1=4,", k1, 4},
      {"highScore_game_1=7,highScore_game_1=x,", k1, 0},
      {"highScore_game_1=7,highScore_game_1,", k1, 0},
      {"highScore_game_1=7,highScore_game_1", k1, 0},
      {"highScore_game_1=3,highScore_game_1,highScore_game_1=6,", k1, 6},
      {"highScore_game_1=3,highScore_game_10,", k1, 3},
      {"highScore_game_10=9,", "highScore_game_10", 9},
      {"highScore_game_10=9,", k1, 0},
      {"highScore_game_1=9,", "highScore_game_10", 0},
      {"highScore_game_2=5", "highScore_game_2", 5},
      {"highScore_game_1=4,highScore_game_3=7,highScore_game_1=9,", k1, 9},
      {"highScore_game_1=4,highScore_game_3=7,highScore_game_1=9,", "highScore_game_3", 7},
      {"highScore_game_1= 5 ,", k1, 5},
      {"highScore_game_1=\n5\r\n,", k1, 5},
      {"highScore_game_1=5=7,", k1, 5},
      {"highScore_game_1==7,", k1, 0},
      {"highScore_game_1=,", k1, 0},
      {"highScore_game_1=5x,", k1, 0},
      {"highScore_game_1=8,,,,", k1, 8},
      {",,,highScore_game_1=8", k1, 8},
      {"player_quantity_visits=0,highScore_game_1=8,player_quantity_visits=3,", k1, 8},
      {"unknown=1,=4,highScore_game_1=8,zz,", k1, 8},
      {"HighScore_game_1=5,", k1, 0},
      {" highScore_game_1=5,", k1, 0},
      {"highScore_game_1 =5,", k1, 0},
      // A line break between records makes the next key a different one.
      {"highScore_game_1=3,\nhighScore_game_1=6,", k1, 3},
      {"highScore_game_1=3,highScore_game_1=6\n,", k1, 6},
      {"highScore_game_1=5,\0,highScore_game_1=\xff,"s, k1, 0},
  };
  for (const auto& c : cases) {
    // PrintToString escapes control and non-ASCII bytes, so a failing case stays readable in the
    // message.
    SCOPED_TRACE(testing::PrintToString(c.text) + " key " + c.key);
    MemoryFiles files;
    files.files["player.txt"] = c.text;
    EXPECT_EQ(retrieveHighScore(files, "player.txt", c.key), c.want);
  }
}

// The bare b removes the earlier b=2 from the table, whereas c= stays with an empty value. The
// value of d ends before its second equals sign, and =6 is a record whose key is empty.
TEST(StorageReadRule, RecordTableIsTheLastWordOfEachKey) {
  auto table = storage::parseRecords("a=1,b=2,a=3,b,c=,d=4=5,=6,");
  EXPECT_EQ(table, (storage::RecordTable{{"a", "3"}, {"c", ""}, {"d", "4"}, {"", "6"}}));
}

// The one key a screen asks for, found without the table, on every short text of the
// characters that matter.
TEST(StorageReadRule, LastRecordOfAKeyAgreesWithTheTable) {
  // The engine's sequence for a given seed is fixed by the standard and is used here without a
  // distribution, so each run tests the same 4000 texts.
  std::mt19937 rng(17);
  const std::string alphabet = "ab=,1";
  // The key ab has a as its beginning and b as its end, which exposes partial matches. The empty
  // key is included because the table accepts records such as =1.
  const std::vector<std::string> keys = {"a", "b", "ab", ""};
  for (int n = 0; n < 4000; ++n) {
    std::string text;
    // The length, 0 to 13, is drawn once in the loop's initialiser; the condition then only
    // compares the growing text with it.
    for (size_t length = rng() % 14; text.size() < length;)
      text += alphabet[rng() % alphabet.size()];
    const auto table = storage::parseRecords(text);
    for (const std::string& key : keys) {
      auto found = table.find(key);
      auto want = found == table.end() ? std::nullopt : std::optional(found->second);
      auto got = storage::lastRecord(text, key);
      EXPECT_EQ(got ? std::optional(std::string(*got)) : std::nullopt, want)
          << "text " << text << " key " << key;
    }
  }
}

// An unreadable file must read as 0 even though it holds a valid 8.
TEST(StorageReadRule, MissingOrUnreadableFileReadsZero) {
  MemoryFiles files;
  EXPECT_EQ(retrieveHighScore(files, "player.txt", "highScore_game_1"), 0);
  files.files["player.txt"] = "highScore_game_1=8,";
  files.unreadable.insert("player.txt");
  EXPECT_EQ(retrieveHighScore(files, "player.txt", "highScore_game_1"), 0);
}

// ---------------------------------------------------------------------------
// Turning a value's text into a number.

TEST(StorageValue, Conversion) {
  struct Case {
    std::string text;
    int want;
  };
  // Rounding goes towards minus infinity, not towards zero: 25e-1 is 2.5 and gives 2, but -0.5
  // gives -1. The same holds for values too small for a double: 1e-999999999999999999 gives 0,
  // while its negative lies just below zero and gives -1. Text that is not a number as a whole
  // gives 0, with no partial reading, so 7x is 0 and not 7.
  const std::vector<Case> cases = {
      {"7", 7},
      {"10", 10},
      {" 7 ", 7},
      {"\t\n7\r\n", 7},
      {"\v7\f", 7},
      {"+7", 7},
      {"-3", -3},
      {"-0", 0},
      {"007", 7},
      {std::string(40, '0') + "5", 5},
      // Real numbers, rounded down so that "a score beats it" stays exact.
      {"7.0", 7},
      {"7.", 7},
      {".5", 0},
      {"4.5", 4},
      {"9.99", 9},
      {"4.99999999999999999999999999", 4},
      {"-0.5", -1},
      {"-0.0", 0},
      {"1e1", 10},
      {"1E1", 10},
      {"25e-1", 2},
      {"0.07e2", 7},
      {"1e+1", 10},
      // Out of the int range: saturated, never wrapped.
      {"2147483647", INT_MAX},
      {"2147483648", INT_MAX},
      {"99999999999999999999999", INT_MAX},
      {"-2147483648", INT_MIN},
      {"-2147483649", INT_MIN},
      {"1e999999999999999999", INT_MAX},
      {"-1e999999999999999999", INT_MIN},
      {"1e-999999999999999999", 0},
      {"1" + std::string(400, '0'), INT_MAX},
      {"-1e-999999999999999999", -1},
      {"0e999999999999999999", 0},
      {"0.000e5", 0},
      // Not wholly a number.
      {"", 0},
      {"   ", 0},
      {"x", 0},
      {"7x", 0},
      {"x7", 0},
      {"7 7", 0},
      {"- 7", 0},
      {"+-7", 0},
      {"--7", 0},
      {".", 0},
      {"-.", 0},
      {"e1", 0},
      {".e1", 0},
      {"1e", 0},
      {"1e+", 0},
      {"1e1.5", 0},
      {"1..2", 0},
      {"1.2.3", 0},
      {"0x10", 0},
      {"0X1A", 0},
      {"inf", 0},
      {"-infinity", 0},
      {"nan", 0},
      {"1,5", 0},
      {"\xd9\xa1", 0},     // an Arabic-Indic digit one
      {"\xef\xbc\x97", 0}, // a full-width seven
      {"5\xc2\xa0", 0},    // a no-break space is not a blank
      {"5\0"s, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.text));
    EXPECT_EQ(storage::scoreFromText(c.text), c.want);
  }
}

// ---------------------------------------------------------------------------
// Writing.

// The stars compare the value as the real number it is written as; only whole scores are
// compared with the rounded-down reading.
TEST(StorageValue, RealNumber) {
  struct Case {
    std::string text;
    double want;
  };
  // The long 4.99... gives 5 here but 4 in the whole-number table, so the whole reading cannot be
  // had by rounding down this double. Values out of range stop at the largest finite double
  // instead of becoming infinite. A 1 with 400 zeros and e-100 must still give 1e300, so the
  // digits may not be judged too large before the exponent is applied.
  const std::vector<Case> cases = {
      {"7", 7},
      {" 4.5 ", 4.5},
      {"9.5", 9.5},
      {"1.5", 1.5},
      {"-0.5", -0.5},
      {"25e-1", 2.5},
      {"0.07e2", 7},
      {".5", 0.5},
      {"4.99999999999999999999999999", 5}, // as near as a double comes
      {std::string(40, '0') + "5", 5},
      {"1e999999999999999999", std::numeric_limits<double>::max()},
      {"-1e999999999999999999", -std::numeric_limits<double>::max()},
      {"1e-999999999999999999", 0},
      // Too large or too small for a double however it is written: digits, not an exponent.
      {"1" + std::string(400, '0'), std::numeric_limits<double>::max()},
      {"-1" + std::string(400, '0') + ".5", -std::numeric_limits<double>::max()},
      {"1" + std::string(400, '0') + "e-100", 1e300},
      {"0." + std::string(400, '0') + "1", 0},
      {"-0", 0},
      // Not wholly a number, as for the whole reading.
      {"", 0},
      {"7x", 0},
      {"inf", 0},
      {"nan", 0},
      {"0x10", 0},
      {"1,5", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.text));
    // The comparison is exact, without a tolerance, so each result must be the very double the
    // compiler makes of the expected literal.
    EXPECT_EQ(storage::realFromText(c.text), c.want);
  }
  MemoryFiles files;
  files.files["player.txt"] = "highScore_game_1=4.5,highScore_game_2=x,";
  // storedBest keeps the fraction that retrieveHighScore would round down to 4. An unusable value,
  // an absent key and a missing file all give 0.
  EXPECT_EQ(storage::storedBest(files, "player.txt", "highScore_game_1"), 4.5);
  EXPECT_EQ(storage::storedBest(files, "player.txt", "highScore_game_2"), 0);
  EXPECT_EQ(storage::storedBest(files, "player.txt", "highScore_game_3"), 0);
  EXPECT_EQ(storage::storedBest(files, "missing.txt", "highScore_game_1"), 0);
}

TEST(StorageWrite, RecordsAndModes) {
  MemoryFiles files;
  EXPECT_TRUE(saveData(files, "f.txt", {{"a", 1}, {"b", 20}}, SaveMode::Append));
  EXPECT_TRUE(saveData(files, "f.txt", {{"c", 0}}, SaveMode::Append));
  EXPECT_EQ(files.files["f.txt"], "a=1,b=20,c=0,");
  EXPECT_TRUE(saveData(files, "f.txt", {{"d", 3}}, SaveMode::Rewrite));
  EXPECT_EQ(files.files["f.txt"], "d=3,");
  // An empty list in Rewrite mode is still a write and empties the file, unlike an empty list in
  // Append mode.
  EXPECT_TRUE(saveData(files, "f.txt", {}, SaveMode::Rewrite));
  EXPECT_EQ(files.files["f.txt"], "");
}

// The in-memory append would create the entry even for an empty text, so a count of 0 shows that
// saveData succeeded without calling it.
TEST(StorageWrite, EmptyAppendDoesNotCreateTheFile) {
  MemoryFiles files;
  EXPECT_TRUE(saveData(files, "player.txt", {}, SaveMode::Append));
  EXPECT_EQ(files.files.count("player.txt"), 0u);
}

// Written as it stands, the key a,b would give the text a,b=2, and read back as a bare a and a
// record of b. The bad key follows a good one, so the whole list has to be checked before anything
// is written: ok=1 must not reach the file either.
TEST(StorageWrite, KeyThatWouldBreakTheRecordsWritesNothing) {
  for (std::string key : {"", "a,b", "a=b", ","}) {
    SCOPED_TRACE(key);
    MemoryFiles files;
    files.files["player.txt"] = "highScore_game_1=4,";
    for (auto mode : {SaveMode::Append, SaveMode::Rewrite})
      EXPECT_FALSE(saveData(files, "player.txt", {{"ok", 1}, {key, 2}}, mode));
    EXPECT_EQ(files.files["player.txt"], "highScore_game_1=4,");
    EXPECT_EQ(files.writes, 0);
  }
}

// Joined directly, the text would be highScore_game_2=5highScore_game_3=6, where the first value
// is no longer a number and the second key is lost. The store has to put the missing comma in
// front of its own record.
TEST(StorageWrite, AppendAfterAMissingFinalCommaKeepsBothRecords) {
  MemoryFiles files;
  files.files["player.txt"] = "highScore_game_2=5";
  EXPECT_TRUE(appendIfHigher(files, "player.txt", "highScore_game_3", 6));
  EXPECT_EQ(files.files["player.txt"], "highScore_game_2=5,highScore_game_3=6,");
  EXPECT_EQ(retrieveHighScore(files, "player.txt", "highScore_game_2"), 5);
  EXPECT_EQ(retrieveHighScore(files, "player.txt", "highScore_game_3"), 6);
}

// A score must beat the stored value and also lie between 1 and 10. Here 0 beats -5 and 11 beats
// abc, which reads as 0, yet both are refused; 1 then beats the same abc and is appended.
TEST(StorageWrite, OnlyEarnableScoresAreAppended) {
  MemoryFiles files;
  files.files["player.txt"] = "highScore_game_1=-5,highScore_game_2=abc,";
  EXPECT_FALSE(appendIfHigher(files, "player.txt", "highScore_game_1", 0));
  EXPECT_FALSE(appendIfHigher(files, "player.txt", "highScore_game_1", -3));
  EXPECT_FALSE(appendIfHigher(files, "player.txt", "highScore_game_2", 11));
  EXPECT_EQ(files.writes, 0);
  EXPECT_TRUE(appendIfHigher(files, "player.txt", "highScore_game_2", 1));
  EXPECT_EQ(files.files["player.txt"],
            "highScore_game_1=-5,highScore_game_2=abc,highScore_game_2=1,");
}

TEST(StorageWrite, UnwritableFileStaysAsItWas) {
  MemoryFiles files;
  files.files["player.txt"] = "highScore_game_1=4,";
  files.unwritable.insert("player.txt");
  // The score 9 would beat the stored 4, so the false comes from the refused write and not from
  // the comparison.
  EXPECT_FALSE(appendIfHigher(files, "player.txt", "highScore_game_1", 9));
  EXPECT_FALSE(resetScores(files));
  EXPECT_EQ(files.files["player.txt"], "highScore_game_1=4,");
  EXPECT_EQ(retrieveHighScore(files, "player.txt", "highScore_game_1"), 4);
}

// Both files use the same key, so the file name alone keeps the two scores apart. The tie at 7 is
// refused against the last record of player_1.txt, and the reset clears player.txt without
// touching the 8 in the other file.
TEST(StorageWrite, OwnFileAndKeyOfThePictureWordPage) {
  MemoryFiles files;
  files.files["player.txt"] = "highScore_game_1=2,";
  files.files["player_1.txt"] = "highScore_game_1=4,highScore_game_1=7,";
  EXPECT_FALSE(appendIfHigher(files, "player_1.txt", "highScore_game_1", 7));
  EXPECT_TRUE(appendIfHigher(files, "player_1.txt", "highScore_game_1", 8));
  EXPECT_EQ(files.files["player_1.txt"],
            "highScore_game_1=4,highScore_game_1=7,highScore_game_1=8,");
  EXPECT_TRUE(resetScores(files));
  EXPECT_EQ(retrieveHighScore(files, "player_1.txt", "highScore_game_1"), 8);
  EXPECT_EQ(retrieveHighScore(files, "player.txt", "highScore_game_1"), 0);
}

// ---------------------------------------------------------------------------
// A real documents directory.

class StorageDisk : public testing::Test {
protected:
  // Test name, process id and a running number together give each test its own folder, even when
  // several test processes run side by side. The folder is removed first because an earlier
  // process with the same id may have left one behind.
  void SetUp() override {
    static std::atomic<int> serial{0};
    const auto* info = testing::UnitTest::GetInstance()->current_test_info();
    root_ =
        fs::path(testing::TempDir()) / ("storage_" + std::string(info->name()) + "_" +
                                        std::to_string(getpid()) + "_" + std::to_string(serial++));
    fs::remove_all(root_);
    fs::create_directories(root_);
  }
  void TearDown() override {
    // With an error_code a failed clean-up does not throw and so cannot fail a test that has
    // passed.
    std::error_code ec;
    fs::remove_all(root_, ec);
  }

  fs::path root_;
  // Tests hand this log to the DiskFiles they create and then compare its lines, so an unexpected
  // extra message fails them too.
  engine::Log log_;
};

TEST_F(StorageDisk, FirstRunCreatesTheFileAndLogsTheWrite) {
  auto docs = root_ / "docs"; // not there yet
  engine::DiskFiles files(docs, log_);
  EXPECT_EQ(retrieveHighScore(files, "player.txt", "highScore_game_3"), 0);
  // Neither the read of a missing file nor the refused score of 0 may create the file or leave a
  // log line; the first real write also has to make the docs folder.
  EXPECT_FALSE(appendIfHigher(files, "player.txt", "highScore_game_3", 0));
  EXPECT_FALSE(fs::exists(docs / "player.txt"));
  EXPECT_TRUE(log_.lines().empty());

  EXPECT_TRUE(appendIfHigher(files, "player.txt", "highScore_game_3", 6));
  EXPECT_EQ(slurp(docs / "player.txt"), "highScore_game_3=6,");
  EXPECT_EQ(log_.lines(),
            std::vector<std::string>{"@0 file.append player.txt highScore_game_3=6,"});
  EXPECT_EQ(retrieveHighScore(files, "player.txt", "highScore_game_3"), 6);
}

TEST_F(StorageDisk, AppendKeepsEarlierBytesExactly) {
  std::string earlier = "highScore_game_1=4,\xc3\xa9\xff";
  // The s suffix gives the literal its full length. Without it the text would end at the zero byte
  // and the junk after it would never be added.
  earlier += "\0\r\n  junk=,,"s;
  earlier += "highScore_game_1=5,";
  spit(root_ / "player.txt", earlier);
  engine::DiskFiles files(root_, log_);

  // The existing text ends with a comma, so no separator is added and the new records follow
  // directly. The last stored value is 5, which 6 beats.
  EXPECT_TRUE(appendIfHigher(files, "player.txt", "highScore_game_1", 6));
  EXPECT_TRUE(appendIfHigher(files, "player.txt", "highScore_game_2", 3));
  EXPECT_EQ(slurp(root_ / "player.txt"), earlier + "highScore_game_1=6,highScore_game_2=3,");
}

TEST_F(StorageDisk, ResetRewritesOnlyThePlayerFile) {
  spit(root_ / "player.txt", "highScore_game_1=9,highScore_game_12=10,");
  spit(root_ / "player_1.txt", "highScore_game_1=7,");
  engine::DiskFiles files(root_, log_);

  EXPECT_TRUE(resetScores(files));
  EXPECT_EQ(slurp(root_ / "player.txt"), "player_quantity_visits=0,");
  EXPECT_EQ(slurp(root_ / "player_1.txt"), "highScore_game_1=7,");
  for (int c = 1; c <= 12; ++c)
    EXPECT_EQ(retrieveHighScore(files, "player.txt", highScoreKey(c)), 0);
  EXPECT_EQ(log_.lines(),
            std::vector<std::string>{"@0 file.rewrite player.txt player_quantity_visits=0,"});

  // With the file gone, a reset must create it with the same single record instead of failing.
  fs::remove(root_ / "player.txt");
  EXPECT_TRUE(resetScores(files));
  EXPECT_EQ(slurp(root_ / "player.txt"), "player_quantity_visits=0,");
}

TEST_F(StorageDisk, DirectoryNamedLikeTheFileIsLeftAlone) {
  fs::create_directories(root_ / "player.txt" / "inside");
  engine::DiskFiles files(root_, log_);

  EXPECT_EQ(retrieveHighScore(files, "player.txt", "highScore_game_1"), 0);
  EXPECT_FALSE(appendIfHigher(files, "player.txt", "highScore_game_1", 5));
  EXPECT_FALSE(resetScores(files));
  EXPECT_TRUE(fs::is_directory(root_ / "player.txt" / "inside"));
  // Exactly one entry in the folder shows that the failed writes left no helper file beside the
  // directory.
  EXPECT_EQ(std::distance(fs::directory_iterator(root_), fs::directory_iterator()), 1);
  // The refusal is reported once however often it is read; each failed write once.
  EXPECT_EQ(log_.lines(), (std::vector<std::string>{
                              "@0 log file player.txt refused: not a regular file",
                              "@0 log file player.txt not appended: not a regular file",
                              "@0 log file player.txt not rewritten: not a regular file",
                          }));
}

TEST_F(StorageDisk, DocumentsDirectoryThatCannotExistChangesNothing) {
  // Root ignores permission bits, but nobody can make a directory inside a regular file.
  spit(root_ / "plain", "not a directory");
  // The parent of this path is a regular file, so creating the folder fails for any user.
  auto docs = root_ / "plain" / "docs";
  engine::DiskFiles files(docs, log_);

  EXPECT_EQ(retrieveHighScore(files, "player.txt", "highScore_game_1"), 0);
  EXPECT_FALSE(appendIfHigher(files, "player.txt", "highScore_game_1", 5));
  EXPECT_FALSE(resetScores(files));
  EXPECT_EQ(slurp(root_ / "plain"), "not a directory");
  EXPECT_EQ(std::distance(fs::directory_iterator(root_), fs::directory_iterator()), 1);
  // A missing file reads silently; each failed write is one line, naming the folder and
  // why it could not be made.
  const std::string why = ": cannot make folder " + docs.string() + ": Not a directory";
  EXPECT_EQ(log_.lines(), (std::vector<std::string>{
                              "@0 log file player.txt not appended" + why,
                              "@0 log file player.txt not rewritten" + why,
                          }));
}

// ---------------------------------------------------------------------------
// Generated files against a plain model of the reading rule.

// The model's number: the C library's own reading of a plain decimal text, rounded down.
int modelNumber(std::string value) {
  const char* blanks = " \t\n\r\v\f";
  auto first = value.find_first_not_of(blanks);
  if (first == std::string::npos)
    return 0;
  value = value.substr(first, value.find_last_not_of(blanks) - first + 1);
  // strtold also accepts inf, nan and hexadecimal such as 0x10, which the reading rule counts as
  // 0. This filter removes them beforehand, along with inner blanks and zero bytes.
  if (value.find_first_not_of("0123456789+-.eE") != std::string::npos)
    return 0;
  char* end = nullptr;
  errno = 0;
  long double v = std::strtold(value.c_str(), &end);
  // strtold stops at the first character it cannot use: for 1e it reads 1 and stops at the e.
  // Anything left over makes the whole text count as no number.
  if (end != value.c_str() + value.size())
    return 0;
  // ERANGE is set for overflow as well as underflow, and the size of the result tells them apart.
  // The sign is taken with signbit because a tiny negative value may come back as -0.0, which
  // floor would turn into 0 instead of -1.
  if (errno == ERANGE && std::fabs(v) < 1) // too small to hold: just above or below 0
    return std::signbit(v) ? -1 : 0;
  // Both limits are tested before the cast, since converting a floating value outside the int
  // range is undefined. An overflowed, infinite result ends here too.
  if (v >= INT_MAX)
    return INT_MAX;
  if (v < INT_MIN)
    return INT_MIN;
  return static_cast<int>(std::floor(v));
}

// The model scans the pieces from the end: the last one naming the key decides.
int modelRead(const std::string& text, const std::string& key) {
  std::vector<std::string> pieces;
  std::istringstream in(text);
  for (std::string piece; std::getline(in, piece, ',');)
    pieces.push_back(piece);
  for (auto it = pieces.rbegin(); it != pieces.rend(); ++it) {
    if (it->empty())
      continue;
    auto eq = it->find('=');
    // Without an equals sign eq is npos and substr returns the whole piece, so a bare key matches
    // as well and then gives 0 below.
    if (it->substr(0, eq) != key)
      continue;
    if (eq == std::string::npos)
      return 0;
    auto value = it->substr(eq + 1);
    // Cuts the value at a second equals sign: 5=7 becomes 5, and with no second sign the whole
    // value is kept.
    return modelNumber(value.substr(0, value.find('=')));
  }
  return 0;
}

// Builds score files from a seed, mixing good records with near misses and raw bytes. The result
// may be malformed in many ways, which is fine because the store and the model are given the same
// text.
class TextGenerator {
public:
  explicit TextGenerator(unsigned seed) : rng_(seed) {}

  std::string file() {
    std::string text;
    // About one file in a hundred is long, with 1000 to 3000 tokens; the others have at most 30
    // and may be empty.
    int tokens = chance(1) ? pick(1000, 3000) : pick(0, 30);
    for (int i = 0; i < tokens; ++i)
      text += token();
    return text;
  }

  static const std::vector<std::string>& queried() {
    static const std::vector<std::string> keys = {"highScore_game_1", "highScore_game_10",
                                                  "highScore_game_12"};
    return keys;
  }

private:
  // Both ends are included, so index ranges must stop at size minus one. The standard does not fix
  // how this distribution maps the engine's numbers, so a seed may give other files with another
  // standard library.
  int pick(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }
  bool chance(int percent) { return pick(1, 100) <= percent; }

  std::string token() {
    switch (pick(0, 9)) {
    case 0:
      return key() + ",";
    case 1:
      return std::vector<std::string>{",", ",,", "=", "==", " ", "\n", "\r\n"}[pick(0, 6)];
    case 2:
      return junk(pick(1, 8));
    default:
      // Seven tokens in ten are records. One in ten of these lacks its comma, so the next token
      // runs on into its value.
      return key() + "=" + value() + (chance(90) ? "," : "");
    }
  }

  std::string key() {
    // Two of the queried keys are listed twice so that they are drawn more often and repeated
    // records are common. The rest differ from them by case, a blank or a missing number and must
    // not match.
    static const std::vector<std::string> keys = {"highScore_game_1",
                                                  "highScore_game_10",
                                                  "highScore_game_12",
                                                  "highScore_game_1",
                                                  "highScore_game_10",
                                                  "player_quantity_visits",
                                                  "HighScore_game_1",
                                                  " highScore_game_1",
                                                  "highScore_game_1 ",
                                                  "highScore_game_",
                                                  ""};
    return chance(10) ? junk(pick(0, 6)) : keys[pick(0, keys.size() - 1)];
  }

  std::string value() {
    switch (pick(0, 5)) {
    case 0:
      return junk(pick(0, 12));
    case 1:
      return chance(3) ? junk(pick(500, 5000)) : junk(pick(0, 3)) + number() + junk(pick(0, 3));
    default:
      return blanks() + number() + blanks();
    }
  }

  // At most 12 significant digits and a two-digit exponent, so that the model's long double
  // holds every value exactly enough to round down right.
  std::string number() {
    // Each run of digits may be empty, so incomplete numbers such as a lone sign, a lone point or
    // 5e come up as well.
    std::string s;
    if (chance(30))
      s += "+-"[pick(0, 1)];
    s += digits(pick(0, 6));
    if (chance(30))
      s += ".";
    s += digits(pick(0, 6));
    if (chance(15)) {
      s += "eE"[pick(0, 1)];
      if (chance(50))
        s += "+-"[pick(0, 1)];
      s += digits(pick(0, 2));
    }
    return s;
  }

  std::string digits(int n) {
    std::string s;
    for (int i = 0; i < n; ++i)
      s += static_cast<char>('0' + pick(0, 9));
    return s;
  }

  std::string blanks() {
    std::string s;
    int n = chance(50) ? 0 : pick(1, 3);
    for (int i = 0; i < n; ++i)
      s += " \t\n\r\v\f"[pick(0, 5)];
    return s;
  }

  std::string junk(int n) {
    // The letters allow inf, nan and 0x forms to appear by chance, and the comma and equals sign
    // let junk split a record. About 15 in 100 characters are arbitrary bytes instead, including
    // zero.
    static const std::string ascii = "0123456789 \t\n\r=,.+-eExXaZ_finty";
    std::string s;
    for (int i = 0; i < n; ++i)
      s += chance(15) ? static_cast<char>(pick(0, 255)) : ascii[pick(0, ascii.size() - 1)];
    return s;
  }

  // One engine runs through all files of a seed, so repeating file 10 means generating files 0 to
  // 9 first.
  std::mt19937 rng_;
};

TEST(StorageRandomised, ReaderAgreesWithTheModel) {
  for (unsigned seed : {1u, 2u, 3u, 20240601u}) {
    TextGenerator gen(seed);
    for (int i = 0; i < 2000; ++i) {
      MemoryFiles files;
      auto text = gen.file();
      files.files["player.txt"] = text;
      for (const auto& key : TextGenerator::queried()) {
        // The first disagreement ends the test. Seed and file number are enough to build the text
        // again, so the message shows no more than its first 400 characters.
        ASSERT_EQ(retrieveHighScore(files, "player.txt", key), modelRead(text, key))
            << "seed " << seed << " file " << i << " key " << key << " text "
            << testing::PrintToString(text.size() < 400 ? text : text.substr(0, 400) + "...");
      }
    }
  }
}

// Random runs and resets: the stored best is the best earnable score since the last reset,
// and an append never touches what was stored before it.
TEST(StorageRandomised, RunsAndResetsKeepTheBest) {
  for (unsigned seed : {7u, 8u, 9u}) {
    std::mt19937 rng(seed);
    auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    MemoryFiles files;
    std::map<int, int> best;
    for (int step = 0; step < 1500; ++step) {
      std::string before = stored(files);
      if (pick(0, 99) == 0) {
        ASSERT_TRUE(resetScores(files));
        best.clear();
        // A reset replaces the content, so the prefix check below does not apply to this step. The
        // next step's reads confirm that the old scores are gone.
        continue;
      }
      int category = pick(1, 12);
      // The range reaches past both ends of 1 to 10, so refused scores occur alongside accepted
      // ones.
      int score = pick(-4, 12);
      bool wrote = appendIfHigher(files, "player.txt", highScoreKey(category), score);
      // Indexing the map adds 0 for a category without a score, just as the store reads 0 for a
      // missing record, so a first score of 1 counts as better.
      bool better = score >= 1 && score <= 10 && score > best[category];
      ASSERT_EQ(wrote, better) << "seed " << seed << " step " << step;
      if (better)
        best[category] = score;
      ASSERT_EQ(stored(files).compare(0, before.size(), before), 0);
      // Reading all categories after each run shows that an append for one leaves the others
      // unchanged.
      for (int c = 1; c <= 12; ++c)
        ASSERT_EQ(retrieveHighScore(files, "player.txt", highScoreKey(c)), best[c]);
    }
  }
}

} // namespace
