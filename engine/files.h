#pragma once
#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <set>
#include <string>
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
};

// The one call that puts bytes into a file, as ::write does: the count written, or -1 with
// errno set. Tests replace it to make a write fail part-way.
using WriteCall = std::function<ssize_t(int fd, const void* data, size_t size)>;

// Files in a real directory, each write logged as file.append / file.rewrite. Only plain
// regular files are used: a symbolic link or anything else under a name reads as missing
// and takes no write, and nothing ever waits on a pipe. A failed write is logged once, as
// a console line, and leaves the file as it was.
class DiskFiles : public Files {
public:
  DiskFiles(std::filesystem::path dir, Log& log, WriteCall write = nullptr);
  std::optional<std::string> read(const std::string& name) override;
  bool append(const std::string& name, const std::string& text) override;
  bool rewrite(const std::string& name, const std::string& text) override;
  const std::filesystem::path& dir() const { return dir_; }

private:
  // Only plain names: a name can never climb out of the documents directory.
  std::optional<std::filesystem::path> resolve(const std::string& name) const;
  // Writes all of `text` at the file's end (or at its start, for a fresh file); false with
  // errno set when any of it could not be written.
  bool writeAll(int fd, const std::string& text);
  // The path a write of `name` goes to, its folder made; no value (logged) for a name that
  // is not plain.
  std::optional<std::filesystem::path> writable(const char* what, const std::string& name);
  bool failed(const char* what, const std::string& name, const std::string& why);

  std::filesystem::path dir_;
  Log& log_;
  WriteCall write_;
  std::set<std::string> refusedReads_; // names already reported as not readable
};

} // namespace engine
