#include "engine/files.h"

#include "engine/log.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace engine {

namespace {

// Opening never follows a link put in the file's place and never waits for the other end
// of a pipe; fstat then tells what was opened.
constexpr int kNoFollow = O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC;
constexpr mode_t kFileMode = 0644;

constexpr char kLink[] = "a symbolic link";
constexpr char kNotRegular[] = "not a regular file";

// Why an open found something other than a plain file, or null for any other failure.
const char* refusal(int err) {
  if (err == ELOOP)
    return kLink;
  if (err == EISDIR || err == ENXIO)
    return kNotRegular;
  return nullptr;
}

std::string reason(int err) {
  const char* why = refusal(err);
  return why ? why : std::strerror(err);
}

bool isRegular(int fd, struct stat& st) {
  return ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
}

} // namespace

DiskFiles::DiskFiles(std::filesystem::path dir, Log& log, WriteCall write)
    : dir_(std::move(dir)), log_(log), write_(std::move(write)) {
  if (!write_)
    write_ = [](int fd, const void* data, size_t size) { return ::write(fd, data, size); };
}

std::optional<std::filesystem::path> DiskFiles::resolve(const std::string& name) const {
  if (name.empty() || name == "." || name == ".." ||
      name.find_first_of("/\\") != std::string::npos || name.find('\0') != std::string::npos)
    return std::nullopt;
  return dir_ / name;
}

std::optional<std::filesystem::path> DiskFiles::writable(const char* what,
                                                         const std::string& name) {
  auto path = resolve(name);
  if (!path) {
    failed(what, name, "not a plain name");
    return std::nullopt;
  }
  std::error_code ec;
  std::filesystem::create_directories(dir_, ec);
  return path;
}

bool DiskFiles::failed(const char* what, const std::string& name, const std::string& why) {
  log_.problem("file " + name + " not " + what + ": " + why);
  return false;
}

std::optional<std::string> DiskFiles::read(const std::string& name) {
  auto path = resolve(name);
  if (!path)
    return std::nullopt;
  // A missing file is the normal first run and goes unreported; anything else in its place
  // is reported once, however often the screens look for it.
  auto refuse = [&](const char* why) {
    if (refusedReads_.insert(name).second)
      log_.problem("file " + name + " refused: " + why);
    return std::nullopt;
  };
  int fd = ::open(path->c_str(), O_RDONLY | kNoFollow);
  if (fd < 0) {
    if (const char* why = refusal(errno))
      return refuse(why);
    return std::nullopt;
  }
  struct stat st {};
  if (!isRegular(fd, st)) {
    ::close(fd);
    return refuse(kNotRegular);
  }
  std::string text;
  char buffer[4096];
  while (true) {
    ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR)
      continue;
    if (n < 0) {
      ::close(fd);
      return std::nullopt;
    }
    if (n == 0)
      break;
    text.append(buffer, static_cast<size_t>(n));
  }
  ::close(fd);
  return text;
}

bool DiskFiles::writeAll(int fd, const std::string& text) {
  size_t done = 0;
  while (done < text.size()) {
    ssize_t n = write_(fd, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR)
      continue;
    if (n <= 0) {
      if (n == 0)
        errno = ENOSPC; // a write that takes nothing will never take the rest
      return false;
    }
    done += static_cast<size_t>(n);
  }
  return true;
}

bool DiskFiles::append(const std::string& name, const std::string& text) {
  constexpr char kWhat[] = "appended";
  auto path = writable(kWhat, name);
  if (!path)
    return false;

  // Created only when it is not there, so a failed first write can take the file away again.
  bool created = false;
  int fd = ::open(path->c_str(), O_WRONLY | O_APPEND | kNoFollow);
  if (fd < 0 && errno == ENOENT) {
    fd = ::open(path->c_str(), O_WRONLY | O_APPEND | O_CREAT | O_EXCL | kNoFollow, kFileMode);
    created = fd >= 0;
  }
  if (fd < 0)
    return failed(kWhat, name, reason(errno));
  struct stat st {};
  if (!isRegular(fd, st)) {
    ::close(fd);
    return failed(kWhat, name, kNotRegular);
  }

  // All or nothing: a record cut short by a full disk would spoil the next one, so the file
  // goes back to its earlier length. Syncing brings out a late I/O error while that is
  // still possible.
  if (!writeAll(fd, text) || ::fdatasync(fd) != 0) {
    std::string why = std::strerror(errno);
    bool restored = created ? ::unlink(path->c_str()) == 0 : ::ftruncate(fd, st.st_size) == 0;
    ::close(fd);
    return failed(kWhat, name, restored ? why : why + "; it could not be cut back");
  }
  ::close(fd);
  log_.event("file.append " + name + " " + text);
  return true;
}

bool DiskFiles::rewrite(const std::string& name, const std::string& text) {
  constexpr char kWhat[] = "rewritten";
  auto path = writable(kWhat, name);
  if (!path)
    return false;

  // The rename would replace a link or a pipe itself, not write through it, but such a file
  // takes no write at all, as it reads as missing.
  struct stat st {};
  if (::lstat(path->c_str(), &st) == 0 && !S_ISREG(st.st_mode))
    return failed(kWhat, name, S_ISLNK(st.st_mode) ? kLink : kNotRegular);

  // A fresh file of its own, made exclusively beside the old one and renamed over it: a
  // failed rewrite leaves the old text, and nothing already under a temporary name is used.
  std::string temp = (dir_ / ("." + name + ".XXXXXX")).string();
  int fd = ::mkostemp(temp.data(), O_CLOEXEC);
  if (fd < 0)
    return failed(kWhat, name, std::strerror(errno));
  bool ok = ::fchmod(fd, kFileMode) == 0 && writeAll(fd, text) && ::fsync(fd) == 0;
  int err = errno;
  if (::close(fd) != 0 && ok) {
    ok = false;
    err = errno;
  }
  if (ok && ::rename(temp.c_str(), path->c_str()) != 0) {
    ok = false;
    err = errno;
  }
  if (!ok) {
    ::unlink(temp.c_str());
    return failed(kWhat, name, reason(err));
  }
  log_.event("file.rewrite " + name + " " + text);
  return true;
}

} // namespace engine
