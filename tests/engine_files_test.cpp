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
#include <chrono>
#include <condition_variable>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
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

mode_t permissionsOf(const fs::path& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 ? st.st_mode & 0777 : 0;
}

// Another copy of the game at the same file, as an open file of its own under its lock.
struct OtherCopy {
  int fd;
  explicit OtherCopy(const fs::path& path) : fd(::open(path.c_str(), O_RDONLY)) {
    EXPECT_EQ(::flock(fd, LOCK_EX), 0);
  }
  ~OtherCopy() { letGo(); }
  void letGo() {
    if (fd >= 0)
      ::close(fd);
    fd = -1;
  }
};

// Two copies at one file: copy B's append comes while copy A's is under way, and one of
// the two then fails. Cutting its half record back must not take the other's with it.
TEST_F(DiskFilesTest, AFailedAppendNeverRemovesWhatAnotherCopyAppended) {
  const std::string recordA = "highScore_game_1=9,";
  const std::string recordB = "highScore_game_2=5,";
  const std::string full = "log file player.txt not appended: No space left on device";
  const engine::WriteCall halfThenFull = FailingDisk{FailingDisk::HalfThenFull}.call();
  struct Case {
    const char* what;
    bool aFails; // else B does, after A's record is in
  } cases[] = {{"the first fails", true}, {"the one that waited fails", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    spit(docs() / kFile, kEarlier);
    log_.clear();

    std::mutex m;
    std::condition_variable cv;
    bool bWaiting = false, bDone = false, aDone = false;
    engine::Log logB;
    engine::DiskFiles copyB(docs(), logB, c.aFails ? nullptr : halfThenFull, [&] {
      std::unique_lock lock(m);
      bWaiting = true;
      cv.notify_all();
      cv.wait(lock, [&] { return aDone; });
    });
    bool bAppended = false;
    std::thread threadB;
    engine::DiskFiles copyA(docs(), log_, [&](int fd, const void* data, size_t size) -> ssize_t {
      if (!threadB.joinable()) {
        threadB = std::thread([&] {
          bool ok = copyB.append(kFile, recordB);
          std::lock_guard lock(m);
          bAppended = ok;
          bDone = true;
          cv.notify_all();
        });
        // B either waits for A or, with nothing to stop it, appends at once.
        std::unique_lock lock(m);
        cv.wait_for(lock, std::chrono::seconds(20), [&] { return bWaiting || bDone; });
      }
      return c.aFails ? halfThenFull(fd, data, size) : ::write(fd, data, size);
    });

    EXPECT_EQ(copyA.append(kFile, recordA), !c.aFails);
    {
      std::lock_guard lock(m);
      aDone = true;
      cv.notify_all();
    }
    threadB.join();
    EXPECT_EQ(bAppended, c.aFails);
    EXPECT_EQ(slurp(docs() / kFile), kEarlier + (c.aFails ? recordB : recordA));
    const std::string appendedA = "file.append player.txt " + recordA;
    const std::string appendedB = "file.append player.txt " + recordB;
    EXPECT_EQ(lines(), std::vector<std::string>{c.aFails ? full : appendedA});
    EXPECT_EQ(logB.lines(), std::vector<std::string>{"@0 " + (c.aFails ? appendedB : full)});
  }
}

TEST_F(DiskFilesTest, AWriteWaitsForAnotherCopysLockOnlySoLong) {
  struct Case {
    const char* what;
    bool (*write)(engine::Files& files);
    const char* line;
  } cases[] = {
      {"append", [](engine::Files& f) { return storage::appendIfHigher(f, kFile, kKey, 9); },
       "log file player.txt not appended: locked by another writer"},
      {"rewrite", [](engine::Files& f) { return storage::resetScores(f); },
       "log file player.txt not rewritten: locked by another writer"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    spit(docs() / kFile, kEarlier);
    OtherCopy other(docs() / kFile);
    int pauses = 0;
    engine::DiskFiles files(docs(), log_, nullptr, [&] { ++pauses; });
    EXPECT_FALSE(c.write(files));
    EXPECT_GT(pauses, 0);
    EXPECT_EQ(slurp(docs() / kFile), kEarlier);
    EXPECT_EQ(namesIn(docs()), std::vector<std::string>{kFile});
    EXPECT_EQ(lines(), std::vector<std::string>{c.line});

    // Once the other copy lets go, the same write goes through.
    other.letGo();
    log_.clear();
    EXPECT_TRUE(c.write(files));
    EXPECT_NE(slurp(docs() / kFile), kEarlier);
    log_.clear();
  }
}

// While this copy waits, the other replaces the file (a rewrite) or takes it away (its
// failed first write): the lock this copy then gets is on a file no longer under the name.
TEST_F(DiskFilesTest, AWriterThatWaitedWritesToTheFileThenUnderTheName) {
  const std::string record = "highScore_game_1=9,";
  const std::string reset = "player_quantity_visits=0,";
  struct Case {
    const char* what;
    bool replaced;
    std::string after;
  } cases[] = {
      {"replaced by a rewrite", true, reset + record},
      {"taken away", false, record},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TearDown();
    SetUp();
    spit(docs() / kFile, kEarlier);
    OtherCopy other(docs() / kFile);
    engine::DiskFiles files(docs(), log_, nullptr, [&] {
      if (other.fd < 0)
        return;
      if (c.replaced) {
        spit(docs() / "fresh", reset);
        fs::rename(docs() / "fresh", docs() / kFile);
      } else {
        fs::remove(docs() / kFile);
      }
      other.letGo();
    });
    EXPECT_TRUE(files.append(kFile, record));
    EXPECT_EQ(slurp(docs() / kFile), c.after);
  }
}

TEST_F(DiskFilesTest, AHardLinkedFileIsReplacedByACopyOfItsOwn) {
  const std::string linked = "log file player.txt has 2 links: replaced by a copy of its own";
  struct Case {
    const char* what;
    bool diskFull;
    std::vector<std::string> log;
  } cases[] = {
      {"append lands", false, {linked, "file.append player.txt highScore_game_1=9,"}},
      {"disk full", true, {linked, "log file player.txt not appended: No space left on device"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TearDown();
    SetUp();
    const fs::path target = outside() / "scores.txt";
    spit(target, "keep me,");
    fs::permissions(target, fs::perms(0600));
    fs::create_hard_link(target, docs() / kFile);
    engine::DiskFiles files(docs(), log_,
                            c.diskFull ? FailingDisk{FailingDisk::HalfThenFull}.call() : nullptr);

    EXPECT_EQ(storage::appendIfHigher(files, kFile, kKey, 9), !c.diskFull);
    EXPECT_EQ(slurp(target), "keep me,");
    EXPECT_EQ(fs::hard_link_count(target), c.diskFull ? 2u : 1u);
    EXPECT_EQ(slurp(docs() / kFile), c.diskFull ? "keep me," : "keep me,highScore_game_1=9,");
    EXPECT_EQ(permissionsOf(docs() / kFile), 0600u);
    EXPECT_EQ(namesIn(docs()), std::vector<std::string>{kFile});
    EXPECT_EQ(lines(), c.log);
    log_.clear();
  }
}

TEST_F(DiskFilesTest, ARewriteKeepsTheFilesPermissions) {
  struct Case {
    const char* what;
    std::optional<mode_t> before;
    mode_t after;
  } cases[] = {
      {"read-only", 0444, 0444},
      {"private", 0600, 0600},
      {"group-readable", 0640, 0640},
      {"no file yet", std::nullopt, 0644},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TearDown();
    SetUp();
    if (c.before) {
      spit(docs() / kFile, kEarlier);
      ASSERT_EQ(::chmod((docs() / kFile).c_str(), *c.before), 0);
    }
    engine::DiskFiles files(docs(), log_);
    EXPECT_TRUE(storage::resetScores(files));
    EXPECT_EQ(slurp(docs() / kFile), "player_quantity_visits=0,");
    EXPECT_EQ(permissionsOf(docs() / kFile), c.after);
    EXPECT_EQ(namesIn(docs()), std::vector<std::string>{kFile});
  }
}

// Two copies finish the same category: A's 10 is inside its append, holding the lock, when
// B comes with a 9 over the stored 5. B waits for the lock and then finds the 10, so the best
// never falls back to 9.
TEST_F(DiskFilesTest, ABestReadBeforeAnotherCopysAppendIsNeverAppendedOverIt) {
  spit(docs() / kFile, "highScore_game_1=5,");
  int inside[2], go[2];
  ASSERT_EQ(::pipe(inside), 0);
  ASSERT_EQ(::pipe(go), 0);
  pid_t a = ::fork();
  ASSERT_GE(a, 0);
  if (a == 0) {
    engine::Log log;
    // The seam: A tells that it holds the lock, then writes only once B is waiting for it.
    engine::DiskFiles files(docs(), log, [&](int fd, const void* data, size_t size) {
      char byte = 1;
      if (::write(inside[1], &byte, 1) != 1 || ::read(go[0], &byte, 1) != 1)
        ::_exit(3);
      return ::write(fd, data, size);
    });
    ::_exit(storage::appendIfHigher(files, kFile, kKey, 10) ? 0 : 4);
  }
  char byte = 0;
  ASSERT_EQ(::read(inside[0], &byte, 1), 1);
  int status = -1;
  int pauses = 0;
  engine::DiskFiles files(docs(), log_, nullptr, [&] {
    // B is waiting for A's lock: let A write and finish.
    if (pauses++ == 0) {
      char go_on = 1;
      ASSERT_EQ(::write(go[1], &go_on, 1), 1);
      ASSERT_EQ(::waitpid(a, &status, 0), a);
    }
  });
  EXPECT_FALSE(storage::appendIfHigher(files, kFile, kKey, 9));
  EXPECT_GE(pauses, 1);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_EQ(slurp(docs() / kFile), "highScore_game_1=5,highScore_game_1=10,");
  EXPECT_EQ(storage::retrieveHighScore(files, kFile, kKey), 10);
  for (int fd : {inside[0], inside[1], go[0], go[1]})
    ::close(fd);
}

// What a rewrite killed half-way leaves goes at the next start, and only that: the user's
// own hidden files beside it stay, whatever they are named.
TEST_F(DiskFilesTest, StartUpRemovesOnlyStaleTemporariesOfItsOwnRewrites) {
  // A real leftover: a copy of the game killed inside its rewrite of the best-score file.
  spit(docs() / kFile, kEarlier);
  pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    engine::Log log;
    engine::DiskFiles files(docs(), log, [](int fd, const void* data, size_t size) {
      if (::write(fd, data, size / 2) < 0)
        ::_exit(3);
      ::_exit(9);
      return ssize_t(0);
    });
    storage::resetScores(files);
    ::_exit(0);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  ASSERT_EQ(WEXITSTATUS(status), 9);
  std::vector<std::string> leftovers;
  for (const std::string& name : namesIn(docs()))
    if (name != kFile)
      leftovers.push_back(name);
  ASSERT_EQ(leftovers.size(), 1u);
  EXPECT_EQ(leftovers[0].rfind(std::string(".") + kFile + engine::DiskFiles::kTempMarker, 0), 0u)
      << leftovers[0];

  enum Kind { File, Folder, Link };
  struct Entry {
    std::string name;
    Kind kind;
    bool old;
    bool removed;
  } entries[] = {
      {leftovers[0], File, true, true},
      {".player_1.txt.french_quiz-tmp-000zzZ", File, true, true},
      {".player.txt.french_quiz-tmp-Qw7Er5", File, false, false}, // may still be going on
      // The user's own: backups, and names of the form older rewrites used.
      {".bashrc.backup", File, true, false},
      {".gitconfig.backup", File, true, false},
      {".notes.backup", File, true, false},
      {".player.txt.bak123", File, true, false},
      {".face.123456", File, true, false},
      {".player.txt.Ab3xY9", File, true, false},
      // The marker on a file the game does not write, or not in the exact form.
      {".notes.txt.french_quiz-tmp-Ab3xY9", File, true, false},
      {".player_x.txt.french_quiz-tmp-Ab3xY9", File, true, false},
      {"player.txt.french_quiz-tmp-Ab3xY9", File, true, false},
      {".player.txt.french_quiz-tmp-Ab3xY", File, true, false},
      {".player.txt.french_quiz-tmp-Ab3xY90", File, true, false},
      {".player.txt.french_quiz-tmp-Ab-xY9", File, true, false},
      {".player.txt.french_quiz-tmp-Dir123", Folder, true, false},
      {".player.txt.french_quiz-tmp-Lnk123", Link, true, false},
  };
  spit(outside() / "target", "keep me,");
  const time_t now = std::time(nullptr);
  std::vector<std::string> kept{kFile}, removed;
  for (const Entry& e : entries) {
    const fs::path path = docs() / e.name;
    if (e.kind == File && e.name != leftovers[0])
      spit(path, "x=1,");
    else if (e.kind == Folder)
      fs::create_directory(path);
    else if (e.kind == Link)
      fs::create_symlink(outside() / "target", path);
    // Two minutes old, or half a minute.
    const struct timespec times[2] = {{now - (e.old ? 120 : 30), 0}, {now - (e.old ? 120 : 30), 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, AT_SYMLINK_NOFOLLOW), 0);
    (e.removed ? removed : kept).push_back(e.name);
  }

  engine::EngineConfig cfg;
  cfg.documents = docs();
  TestApp t(cfg);
  std::vector<std::string> log;
  for (const std::string& line : t.events())
    if (line.find(" removed: ") != std::string::npos)
      log.push_back(line.substr(line.find(" log ") + 5));
  std::sort(log.begin(), log.end());
  std::sort(kept.begin(), kept.end());
  std::vector<std::string> want;
  for (const std::string& name : removed)
    want.push_back("file " + name + " removed: left by an interrupted rewrite");
  std::sort(want.begin(), want.end());
  EXPECT_EQ(log, want);
  EXPECT_EQ(namesIn(docs()), kept);
  EXPECT_EQ(slurp(docs() / kFile), kEarlier); // the killed rewrite changed nothing
  EXPECT_EQ(slurp(outside() / "target"), "keep me,");
}

// Records of other games around game 1's, past the size that is logged: every record is
// read all the same, and the size is logged once however often the file is read.
TEST_F(DiskFilesTest, ALargeFileIsReadWholeAndItsSizeLoggedOnce) {
  auto filler = [](size_t bytes) {
    std::string text;
    while (text.size() < bytes)
      text += "highScore_game_2=" + std::to_string(text.size() % 10 + 1) + ",";
    return text;
  };
  const std::string large = "highScore_game_1=3," + filler(3 << 19) + "highScore_game_1=7," +
                            filler(3 << 19) + "highScore_game_1,highScore_game_3=5,";
  spit(docs() / kFile, "highScore_game_1=3," + filler(3 << 19) + kEarlier + filler(3 << 19));
  spit(docs() / "large.txt", large);
  // Exactly at the size that is still not logged.
  std::string limit = filler(engine::DiskFiles::kLargeFile - 32);
  limit += std::string(engine::DiskFiles::kLargeFile - 4 - limit.size(), ',') + "x=1,";
  spit(docs() / "limit.txt", limit);

  engine::DiskFiles files(docs(), log_);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(storage::retrieveHighScore(files, kFile, kKey), 4);
    EXPECT_EQ(storage::retrieveHighScore(files, "large.txt", kKey), 0); // erased at the end
    EXPECT_EQ(storage::retrieveHighScore(files, "large.txt", "highScore_game_3"), 5);
    EXPECT_EQ(storage::retrieveHighScore(files, "limit.txt", "x"), 1);
  }
  EXPECT_EQ(files.read("large.txt"), large);
  EXPECT_TRUE(storage::appendIfHigher(files, kFile, kKey, 9));
  EXPECT_EQ(storage::retrieveHighScore(files, kFile, kKey), 9);
  EXPECT_EQ(lines(), (std::vector<std::string>{
                         "log file player.txt is large: " +
                             std::to_string(fs::file_size(docs() / kFile) - 19) + " bytes",
                         "log file large.txt is large: " + std::to_string(large.size()) + " bytes",
                         "file.append player.txt highScore_game_1=9,"}));
}

} // namespace
