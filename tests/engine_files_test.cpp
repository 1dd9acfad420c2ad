// The documents directory on disk: nothing outside it is ever touched, nothing waits on a
// pipe, and a write lands whole or leaves the file as it was, with one log line.
#include "engine/files.h"
#include "engine/log.h"
#include "storage/best_score.h"
#include "tests/support/test_app.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using testing_support::TestApp;

const std::string kFile = "player.txt";
const std::string kKey = "highScore_game_1";
// A score of 4 is below the 9 the tests save, so appendIfHigher has a reason to write.
const std::string kEarlier = "highScore_game_1=4,";

// Replaces the whole content directly, not through DiskFiles, so it also works while a test makes
// that class's writes fail.
void spit(const fs::path& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

// No value means that no regular file has this name, while an empty file gives an empty string.
// symlink_status does not follow links, so a link counts as no file, and a pipe is never opened
// here.
std::optional<std::string> slurp(const fs::path& path) {
  std::error_code ec;
  if (!fs::is_regular_file(fs::symlink_status(path, ec)))
    return std::nullopt;
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Sorted because directory_iterator promises no order. Links and pipes are listed like files, so a
// leftover of any kind shows up.
std::vector<std::string> namesIn(const fs::path& dir) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(dir))
    names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// Gives a test two sibling folders under one root: docs is handed to DiskFiles, and outside holds
// what it must not reach. Tests with a table call TearDown and SetUp themselves to start each case
// on empty folders; log_ is not reset by either, so they clear it separately.
class DiskFilesTest : public testing::Test {
protected:
  void SetUp() override {
    static std::atomic<int> serial{0};
    // The process id separates test programs running side by side, and the counter separates the
    // folders made within one process.
    root_ = fs::temp_directory_path() /
            ("quiz_files_" + std::to_string(getpid()) + "_" + std::to_string(serial++));
    fs::remove_all(root_);
    fs::create_directories(docs());
    fs::create_directories(outside());
  }
  void TearDown() override {
    // The error_code overload keeps a failed removal from throwing out of the teardown.
    std::error_code ec;
    fs::remove_all(root_, ec);
  }
  fs::path docs() const { return root_ / "docs"; }
  fs::path outside() const { return root_ / "outside"; }
  // Log messages without their first word, the time stamp, so that whole lists can be compared.
  std::vector<std::string> lines() const {
    std::vector<std::string> out;
    for (const auto& l : log_.lines())
      out.push_back(l.substr(l.find(' ') + 1));
    return out;
  }

  fs::path root_;
  engine::Log log_;
};

// What a results screen and the reset pane do with the file, in their order.
struct Outcome {
  int best;
  bool appended, reset;
};
// The order matters: the best score is read before 9 is added, and the reset comes last because it
// replaces all the records.
Outcome useAsTheScreensDo(engine::Files& files) {
  Outcome o;
  o.best = storage::retrieveHighScore(files, kFile, kKey);
  o.appended = storage::appendIfHigher(files, kFile, kKey, 9);
  o.reset = storage::resetScores(files);
  return o;
}

TEST_F(DiskFilesTest, LinksAreNeverFollowedOutOfTheFolder) {
  struct Case {
    const char* what;
    const char* linkName;
    const char* target; // in outside/
    bool targetExists;
    Outcome expected;
    std::vector<std::string> log;
  } cases[] = {
      {"the file is a link",
       "player.txt",
       "scores.txt",
       true,
       {0, false, false},
       {"log file player.txt refused: a symbolic link",
        "log file player.txt not appended: a symbolic link",
        "log file player.txt not rewritten: a symbolic link"}},
      {"the file is a dangling link",
       "player.txt",
       "new.txt",
       false,
       {0, false, false},
       {"log file player.txt refused: a symbolic link",
        "log file player.txt not appended: a symbolic link",
        "log file player.txt not rewritten: a symbolic link"}},
      // The name an earlier rewrite wrote beside the file.
      {"a link under a temporary name",
       "player.txt.tmp",
       "scores.txt",
       true,
       {4, true, true},
       {"file.append player.txt highScore_game_1=9,",
        "file.rewrite player.txt player_quantity_visits=0,"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TearDown();
    SetUp();
    const fs::path target = outside() / c.target;
    if (c.targetExists)
      spit(target, "keep me,");
    // Where the link has the file's own name, a real file there would make create_symlink fail. In
    // the remaining case the real file is needed, for the reads and writes to work on.
    if (std::string(c.linkName) != kFile)
      spit(docs() / kFile, kEarlier);
    fs::create_symlink(target, docs() / c.linkName);
    log_.clear();

    engine::DiskFiles files(docs(), log_);
    Outcome o = useAsTheScreensDo(files);
    EXPECT_EQ(o.best, c.expected.best);
    EXPECT_EQ(o.appended, c.expected.appended);
    EXPECT_EQ(o.reset, c.expected.reset);
    EXPECT_EQ(lines(), c.log);

    // For the dangling link this must be no value: opening it for writing with creation allowed
    // would make the target appear in the outside folder.
    EXPECT_EQ(slurp(target),
              c.targetExists ? std::optional<std::string>("keep me,") : std::nullopt);
    EXPECT_EQ(namesIn(outside()),
              c.targetExists ? std::vector<std::string>{c.target} : std::vector<std::string>{});
    // The link has to survive as well as its target. A rename over it would leave the target
    // untouched and still replace the link with a file.
    EXPECT_TRUE(fs::is_symlink(docs() / c.linkName));
    EXPECT_EQ(fs::read_symlink(docs() / c.linkName), target);
    // No temporary file is left behind.
    std::vector<std::string> names = {c.linkName};
    if (std::string(c.linkName) != kFile) {
      names.push_back(kFile);
      // The earlier record and the appended 9 are both gone: a reset writes the file anew.
      EXPECT_EQ(slurp(docs() / kFile), "player_quantity_visits=0,");
    }
    std::sort(names.begin(), names.end());
    EXPECT_EQ(namesIn(docs()), names);
  }
}

TEST_F(DiskFilesTest, PipeReadsAsMissingAndTakesNoWriteWithoutWaiting) {
  ASSERT_EQ(::mkfifo((docs() / kFile).c_str(), 0644), 0);
  engine::DiskFiles files(docs(), log_);
  const std::vector<std::string> refused = {
      "log file player.txt refused: not a regular file",
      "log file player.txt not appended: not a regular file",
      "log file player.txt not rewritten: not a regular file"};

  // No reader at the other end: an ordinary open for writing would wait for one for ever.
  Outcome o = useAsTheScreensDo(files);
  EXPECT_EQ(o.best, 0);
  EXPECT_FALSE(o.appended);
  EXPECT_FALSE(o.reset);
  // One line for each of the three operations, in the order they ran.
  EXPECT_EQ(lines(), refused);

  // With a reader the open succeeds, and still nothing goes down the pipe.
  int reader = ::open((docs() / kFile).c_str(), O_RDONLY | O_NONBLOCK);
  // A non-blocking open for reading succeeds on a pipe with no writer, so the test itself does not
  // wait here.
  ASSERT_GE(reader, 0);
  log_.clear();
  EXPECT_FALSE(storage::appendIfHigher(files, kFile, kKey, 9));
  char byte = 0;
  // With no writer left, an empty pipe reads as end of file, which is 0. A byte sent by the append
  // would still be waiting and would make this 1.
  EXPECT_EQ(::read(reader, &byte, 1), 0);
  ::close(reader);
  EXPECT_EQ(lines(), std::vector<std::string>{refused[1]});
  // A rewrite that renamed a new file over this name would have replaced the pipe.
  EXPECT_TRUE(fs::is_fifo(docs() / kFile));
  EXPECT_EQ(namesIn(docs()), std::vector<std::string>{kFile});
}

// A write seam that fails the way a full or broken disk does.
struct FailingDisk {
  enum Mode { HalfThenFull, BrokenAtOnce, TakesNothing, OneByteAtATime } mode;
  // The callable is used after this object is gone, so it takes a copy of the mode and not a
  // pointer to the object. The count is held by shared_ptr so that copies of the callable go on
  // from the same number.
  engine::WriteCall call() const {
    Mode m = mode;
    auto calls = std::make_shared<int>(0);
    return [m, calls](int fd, const void* data, size_t size) -> ssize_t {
      switch (m) {
      // For the 19 bytes of "highScore_game_1=9," the first call writes 9 and the second fails.
      // That is two calls per record, so the count is even again when the next record starts,
      // provided the caller stops at the error.
      case HalfThenFull:
        // Each record's first call takes half, the next finds the disk full.
        if ((*calls)++ % 2 == 0 && size > 1)
          return ::write(fd, data, size / 2);
        // The reason in the log line is the system's text for errno, so it must be set before
        // returning -1.
        errno = ENOSPC;
        return -1;
      case BrokenAtOnce:
        errno = EIO;
        return -1;
      case TakesNothing:
        // Zero is no error and sets no errno, yet the caller must not retry for ever. The table
        // below expects it to be reported as a full disk.
        return 0;
      case OneByteAtATime:
        // A short write is a success so far: the caller has to go on with the rest, one call per
        // byte.
        return ::write(fd, data, 1);
      }
      return -1;
    };
  }
};

TEST_F(DiskFilesTest, AWriteCutShortLeavesTheFileAsItWas) {
  struct Case {
    const char* what;
    FailingDisk::Mode mode;
    const char* why; // null: the write succeeds
  } cases[] = {
      {"disk full half-way", FailingDisk::HalfThenFull, "No space left on device"},
      {"I/O error", FailingDisk::BrokenAtOnce, "Input/output error"},
      {"write takes nothing", FailingDisk::TakesNothing, "No space left on device"},
      {"short writes that go on", FailingDisk::OneByteAtATime, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TearDown();
    SetUp();
    engine::DiskFiles files(docs(), log_, FailingDisk{c.mode}.call());
    const std::string record = "highScore_game_1=9,";
    const std::string reset = "player_quantity_visits=0,";

    // The first write of all: a failed one leaves no file.
    EXPECT_EQ(storage::appendIfHigher(files, kFile, kKey, 9), !c.why);
    EXPECT_EQ(slurp(docs() / kFile), c.why ? std::nullopt : std::optional(record));

    // Puts the file back between steps, so each result depends on one write alone.
    spit(docs() / kFile, kEarlier);
    EXPECT_EQ(storage::appendIfHigher(files, kFile, kKey, 9), !c.why);
    // With the disk full half-way, 9 bytes of the new record do reach the disk and have to be
    // taken back. Otherwise the file would end in "highScore".
    EXPECT_EQ(slurp(docs() / kFile), c.why ? kEarlier : kEarlier + record);

    spit(docs() / kFile, kEarlier);
    EXPECT_EQ(storage::resetScores(files), !c.why);
    EXPECT_EQ(slurp(docs() / kFile), c.why ? kEarlier : reset);
    // A failed rewrite must also clear away whatever it wrote beside the file.
    EXPECT_EQ(namesIn(docs()), std::vector<std::string>{kFile});

    if (c.why) {
      const std::string appendFailed = "log file player.txt not appended: " + std::string(c.why);
      // Three writes were tried, two appends and a rewrite, and each failure gives exactly one
      // line.
      EXPECT_EQ(lines(), (std::vector<std::string>{appendFailed, appendFailed,
                                                   "log file player.txt not rewritten: " +
                                                       std::string(c.why)}));
    } else {
      EXPECT_EQ(lines(), (std::vector<std::string>{"file.append player.txt " + record,
                                                   "file.append player.txt " + record,
                                                   "file.rewrite player.txt " + reset}));
    }
    // The next case sets up its folders again but keeps this log, so its lines would otherwise add
    // to these.
    log_.clear();
  }
}

// Every screen that writes: a failed write is one console line, from the files layer, and
// the screen goes on.
TEST(FailedSave, IsOneLogLineOnEveryScreenThatWrites) {
  struct Case {
    const char* what;
    // Sets up what the screen needs before the watched step. Lines logged here are dropped by
    // clearLog and are not counted.
    void (*prepare)(TestApp& t);
    void (*act)(TestApp& t);
    const char* file;
    const char* line;
  } cases[] = {
      {"results screen", [](TestApp& t) { t.g().currentScore = 7; },
       [](TestApp& t) { t.goTo("game_3_end"); }, "player.txt",
       "log file player.txt not appended: No space left on device"},
      {"picture-word end page",
       [](TestApp& t) {
         t.g().currentScore = 7;
         t.g().playerNumber = 1;
       },
       [](TestApp& t) { t.goTo("page_number_end"); }, "player_1.txt",
       "log file player_1.txt not appended: No space left on device"},
      {"reset pane", [](TestApp& t) { t.goTo("menu_settings_reset"); },
       [](TestApp& t) { t.down("reset_player1"); }, "player.txt",
       "log file player.txt not rewritten: No space left on device"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TestApp t;
    spit(t.docs / c.file, kEarlier);
    // Replaced once the app is running, so startup has used the app's own files. From here the
    // first half of a record goes to disk and the rest fails, so the screens meet a write that has
    // to be undone.
    t.e().setFiles(std::make_unique<engine::DiskFiles>(
        t.docs, t.e().log(), FailingDisk{FailingDisk::HalfThenFull}.call()));
    c.prepare(t);
    t.clearLog();
    c.act(t);
    // Gives delayed work time to run, so a late write or a second report would be caught too.
    t.wait(1000);
    int failures = 0;
    for (const std::string& line : t.events()) {
      // Lines of successful writes start with "file.", as in "file.append", so none may appear.
      EXPECT_NE(line.rfind("file.", 0), 0u) << line;
      failures += line.find(c.file) != std::string::npos;
    }
    // Counts the lines that name the file, whoever logged them: a screen adding its own report
    // would make this 2.
    EXPECT_EQ(failures, 1);
    EXPECT_TRUE(t.logged(c.line));
    EXPECT_EQ(slurp(t.docs / c.file), kEarlier);
  }
}

} // namespace
