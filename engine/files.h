#pragma once
#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <sys/stat.h>
#include <sys/types.h>

namespace engine {

class Log;

// Text files of the documents directory, named as the screens name them.
class Files {
public:
  virtual ~Files() = default;
  // The whole text, or nullopt when the file is missing or cannot be read.
  virtual std::optional<std::string> read(const std::string& name) = 0;
  // False when nothing could be written; the file is then left as it was.
  virtual bool append(const std::string& name, const std::string& text) = 0;
  virtual bool rewrite(const std::string& name, const std::string& text) = 0;

  // What to append, decided from the file's text as it is then (nullopt when missing); no
  // value appends nothing. Read, decision and append are one step: no other writer of the
  // file comes between them. True only when the text was appended.
  using AppendDecision =
      std::function<std::optional<std::string>(const std::optional<std::string>& text)>;
  virtual bool appendIf(const std::string& name, const AppendDecision& decide) {
    auto text = decide(read(name));
    return text && append(name, *text);
  }

  // The names of the files a program writes, by which its own leftovers are told from the
  // user's files.
  using OwnFile = std::function<bool(const std::string& name)>;
  // Removes what a rewrite of one of those files left behind when it was killed half-way.
  virtual void removeStaleTemps(const OwnFile&) {}
};

// The one call that puts bytes into a file, as ::write does: the count written, or -1 with
// errno set. Tests replace it to make a write fail part-way.
using WriteCall = std::function<ssize_t(int fd, const void* data, size_t size)>;
// Called between two tries at a file another writer holds; by default a short sleep. Tests
// replace it to see the wait, or to let it pass without time.
using LockPause = std::function<void()>;

// Files in a real directory, each write logged as file.append / file.rewrite. Only plain
// regular files are used: a symbolic link or anything else under a name reads as missing
// and takes no write, and nothing ever waits on a pipe. A failed write is logged once, as
// a console line, and leaves the file as it was.
//
// Writes hold an exclusive flock on the file, so two copies of the game sharing the folder
// never undo each other's records; a copy waits for the other a bounded time, then fails.
class DiskFiles : public Files {
public:
  DiskFiles(std::filesystem::path dir, Log& log, WriteCall write = nullptr,
            LockPause pause = nullptr);
  std::optional<std::string> read(const std::string& name) override;
  bool append(const std::string& name, const std::string& text) override;
  bool appendIf(const std::string& name, const AppendDecision& decide) override;
  bool rewrite(const std::string& name, const std::string& text) override;
  const std::filesystem::path& dir() const { return dir_; }

  // A rewrite's temporary file is "." + the file's name + this marker + six random letters
  // or digits: no name a user would give a file of their own.
  static constexpr char kTempMarker[] = ".french_quiz-tmp-";
  // Removes the temporary files of own files' rewrites, more than a minute old; one problem
  // line each. Nothing else in the folder is ever touched.
  void removeStaleTemps(const OwnFile& ownFile) override;

  // A read of a file larger than this logs its size, once per file.
  static constexpr off_t kLargeFile = 1 << 20;

private:
  struct Locked;
  // Only plain names: a name can never climb out of the documents directory.
  std::optional<std::filesystem::path> resolve(const std::string& name) const;
  // Writes all of `text` at the file's end (or at its start, for a fresh file); false with
  // errno set when any of it could not be written.
  bool writeAll(int fd, const std::string& text);
  // A plain regular file opened for reading, its stat in `st`; -1 when missing or refused
  // (a refusal logged once per name).
  int openForReading(const std::string& name, struct stat& st);
  // The path a write of `name` goes to, its folder made; no value (logged) for a name that
  // is not plain or a folder that cannot be made.
  std::optional<std::filesystem::path> writable(const char* what, const std::string& name);
  // Opens `path` with `flags` and takes its lock; see files.cpp.
  bool openLocked(const std::filesystem::path& path, int flags, bool create, Locked& file,
                  std::string& why);
  // Puts `text` in place of `path` through a fresh file renamed over it, with `mode`.
  bool replace(const std::filesystem::path& path, const std::string& text, mode_t mode,
               std::string& why);
  bool failed(const char* what, const std::string& name, const std::string& why);

  std::filesystem::path dir_;
  Log& log_;
  WriteCall write_;
  LockPause pause_;
  std::set<std::string> refusedReads_; // names already reported as not readable
  std::set<std::string> largeReads_;   // names already reported as large
};

// An asset file opened for reading the way every loader opens one: without waiting for the
// other end of a pipe, and only a regular file counts, so a pipe, a device or a directory is
// as missing as an absent file. Links are followed: an installed assets folder may be made
// of them.
struct AssetFile {
  int fd = -1;          // open for reading, the caller's to close; -1 when refused
  bool missing = false; // absent or not a regular file, as Engine::assetExists finds it
  std::string why;      // when refused
};
AssetFile openAsset(const std::filesystem::path& path);

} // namespace engine
