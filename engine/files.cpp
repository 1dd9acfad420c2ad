#include "engine/files.h"

#include "engine/log.h"

#include <cerrno>
#include <chrono>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <string_view>
#include <sys/file.h>
#include <sys/stat.h>
#include <system_error>
#include <thread>
#include <unistd.h>
#include <vector>

namespace engine {

namespace {

// Opening never follows a link put in the file's place and never waits for the other end
// of a pipe; fstat then tells what was opened.
constexpr int kNoFollow = O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC;
constexpr mode_t kFileMode = 0644;
constexpr mode_t kPermissionBits = 0777;

// The random part of a rewrite's fresh file, as mkostemp fills it in.
constexpr char kTempLetters[] = "XXXXXX";
constexpr size_t kTempLetterCount = sizeof kTempLetters - 1;
// A temporary file older than this is no rewrite still going on.
constexpr time_t kStaleTempSeconds = 60;

// Waiting for another writer's lock: 200 tries 10 ms apart, about two seconds. Any append or
// rewrite of the other copy is done well within that, and a copy that is stuck (stopped in
// a debugger, a disk that hangs) never hangs this one: its write fails as a full disk does.
constexpr int kLockTries = 200;
constexpr auto kLockPause = std::chrono::milliseconds(10);
// Reopening after the file was replaced under the lock, at most this often.
constexpr int kReopens = 10;

constexpr char kLink[] = "a symbolic link";
constexpr char kNotRegular[] = "not a regular file";
constexpr char kBusy[] = "locked by another writer";
constexpr char kReplaced[] = "replaced by another writer meanwhile";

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

bool sameFile(const struct stat& a, const struct stat& b) {
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// Reads fd to its end into `text`, sized once from `size` (with a byte to spare for seeing
// the end), so even a large file is copied once; one that grows meanwhile is read on.
bool readAll(int fd, off_t size, std::string& text) {
  text.resize(static_cast<size_t>(size > 0 ? size : 0) + 1);
  size_t done = 0;
  while (true) {
    if (done == text.size())
      text.resize(text.size() * 2);
    ssize_t n = ::read(fd, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR)
      continue;
    if (n < 0)
      return false;
    if (n == 0)
      break;
    done += static_cast<size_t>(n);
  }
  text.resize(done);
  return true;
}

// Takes fd's exclusive lock, waiting a bounded time for whoever holds it.
bool lockBounded(int fd, const LockPause& pause) {
  for (int tries = 1;; ++tries) {
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0)
      return true;
    if (errno == EINTR)
      continue;
    if (errno != EWOULDBLOCK || tries >= kLockTries)
      return false;
    pause();
  }
}

bool isTempLetter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

// "." + an own file's name + the marker + six letters or digits: exactly what replace()
// names its fresh file, and nothing a user would name one.
bool isOwnTempName(const std::string& name, const Files::OwnFile& ownFile) {
  const std::string_view marker = DiskFiles::kTempMarker;
  const size_t tail = marker.size() + kTempLetterCount;
  if (name.size() < 2 + tail || name[0] != '.' ||
      std::string_view(name).substr(name.size() - tail, marker.size()) != marker)
    return false;
  for (size_t i = name.size() - kTempLetterCount; i < name.size(); ++i)
    if (!isTempLetter(name[i]))
      return false;
  return ownFile(name.substr(1, name.size() - 1 - tail));
}

} // namespace

AssetFile openAsset(const std::filesystem::path& path) {
  AssetFile file;
  file.fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (file.fd < 0) {
    file.missing = errno == ENOENT || errno == ENOTDIR || refusal(errno);
    file.why = reason(errno);
    return file;
  }
  struct stat st {};
  if (!isRegular(file.fd, st)) {
    ::close(file.fd);
    file.fd = -1;
    file.missing = true;
    file.why = kNotRegular;
  }
  return file;
}

// An open file of the folder under this copy's exclusive lock, released on closing.
struct DiskFiles::Locked {
  int fd = -1;
  bool created = false; // made by this open
  int err = 0;          // errno of a failed open, 0 for any other failure
  struct stat st {};

  Locked() = default;
  Locked(const Locked&) = delete;
  Locked& operator=(const Locked&) = delete;
  ~Locked() { close(); }
  void close() {
    if (fd >= 0)
      ::close(fd);
    fd = -1;
  }
};

DiskFiles::DiskFiles(std::filesystem::path dir, Log& log, WriteCall write, LockPause pause)
    : dir_(std::move(dir)), log_(log), write_(std::move(write)), pause_(std::move(pause)) {
  if (!write_)
    write_ = [](int fd, const void* data, size_t size) { return ::write(fd, data, size); };
  if (!pause_)
    pause_ = [] { std::this_thread::sleep_for(kLockPause); };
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
  if (ec) {
    failed(what, name, "cannot make folder " + dir_.string() + ": " + ec.message());
    return std::nullopt;
  }
  return path;
}

bool DiskFiles::failed(const char* what, const std::string& name, const std::string& why) {
  log_.problem("file " + name + " not " + what + ": " + why);
  return false;
}

int DiskFiles::openForReading(const std::string& name, struct stat& st) {
  auto path = resolve(name);
  if (!path)
    return -1;
  // A missing file is the normal first run and goes unreported; anything else in its place
  // is reported once, however often the screens look for it.
  auto refuse = [&](const char* why) {
    if (refusedReads_.insert(name).second)
      log_.problem("file " + name + " refused: " + why);
    return -1;
  };
  int fd = ::open(path->c_str(), O_RDONLY | kNoFollow);
  if (fd < 0) {
    if (const char* why = refusal(errno))
      return refuse(why);
    return -1;
  }
  if (!isRegular(fd, st)) {
    ::close(fd);
    return refuse(kNotRegular);
  }
  return fd;
}

std::optional<std::string> DiskFiles::read(const std::string& name) {
  struct stat st {};
  int fd = openForReading(name, st);
  if (fd < 0)
    return std::nullopt;
  // Read whole all the same: no record is ever dropped for size.
  if (st.st_size > kLargeFile && largeReads_.insert(name).second)
    log_.problem("file " + name + " is large: " + std::to_string(st.st_size) + " bytes");
  std::string text;
  bool ok = readAll(fd, st.st_size, text);
  ::close(fd);
  if (!ok)
    return std::nullopt;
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

// The lock is flock's, on the open file: another copy's open of the same file waits for
// it. That copy may meanwhile have replaced the file (a rewrite) or taken it away (a failed
// first write), leaving the lock on a file no longer under the name, so then it opens again.
bool DiskFiles::openLocked(const std::filesystem::path& path, int flags, bool create, Locked& file,
                           std::string& why) {
  for (int attempt = 0; attempt < kReopens; ++attempt) {
    file.close();
    file.created = false;
    file.err = 0;
    file.fd = ::open(path.c_str(), flags | kNoFollow);
    if (file.fd < 0 && errno == ENOENT && create) {
      // Created only when it is not there, so a failed first write can take it away again.
      file.fd = ::open(path.c_str(), flags | O_CREAT | O_EXCL | kNoFollow, kFileMode);
      file.created = file.fd >= 0;
      if (file.fd < 0 && errno == EEXIST)
        continue; // another copy made it first
    }
    if (file.fd < 0) {
      file.err = errno;
      why = reason(errno);
      return false;
    }
    if (!isRegular(file.fd, file.st)) {
      why = kNotRegular;
      return false;
    }
    if (!lockBounded(file.fd, pause_)) {
      why = errno == EWOULDBLOCK ? kBusy : std::strerror(errno);
      return false;
    }
    struct stat named {};
    if (::fstat(file.fd, &file.st) == 0 && ::lstat(path.c_str(), &named) == 0 &&
        sameFile(named, file.st))
      return true;
  }
  why = kReplaced;
  return false;
}

bool DiskFiles::replace(const std::filesystem::path& path, const std::string& text, mode_t mode,
                        std::string& why) {
  // A fresh file of its own, made exclusively beside the old one and renamed over it: a
  // failed rewrite leaves the old text, and nothing already under a temporary name is used.
  std::string temp =
      (path.parent_path() / ("." + path.filename().string() + kTempMarker + kTempLetters)).string();
  int fd = ::mkostemp(temp.data(), O_CLOEXEC);
  if (fd < 0) {
    why = std::strerror(errno);
    return false;
  }
  bool ok = ::fchmod(fd, mode) == 0 && writeAll(fd, text) && ::fsync(fd) == 0;
  int err = errno;
  if (::close(fd) != 0 && ok) {
    ok = false;
    err = errno;
  }
  if (ok && ::rename(temp.c_str(), path.c_str()) != 0) {
    ok = false;
    err = errno;
  }
  if (!ok) {
    ::unlink(temp.c_str());
    why = reason(err);
  }
  return ok;
}

bool DiskFiles::append(const std::string& name, const std::string& text) {
  return appendIf(name, [&](const std::optional<std::string>&) { return text; });
}

bool DiskFiles::appendIf(const std::string& name, const AppendDecision& decide) {
  constexpr char kWhat[] = "appended";
  auto path = writable(kWhat, name);
  if (!path)
    return false;
  Locked file;
  std::string why;
  if (!openLocked(*path, O_RDWR | O_APPEND, true, file, why))
    return failed(kWhat, name, why);

  // Read under the lock, so what is decided from it is still so when it is appended.
  std::optional<std::string> old;
  if (!file.created) {
    old.emplace();
    if (!readAll(file.fd, file.st.st_size, *old))
      return failed(kWhat, name, std::strerror(errno));
  }
  auto text = decide(old);
  if (!text) {
    if (file.created)
      ::unlink(path->c_str()); // made only to be locked: left as it was, absent
    return false;
  }

  // Written in place, a file with other links would change under its other names too, some
  // maybe outside the folder; a copy under this name alone leaves those as they were.
  if (file.st.st_nlink > 1) {
    log_.problem("file " + name + " has " + std::to_string(file.st.st_nlink) +
                 " links: replaced by a copy of its own");
    if (!replace(*path, *old + *text, file.st.st_mode & kPermissionBits, why))
      return failed(kWhat, name, why);
    log_.event("file.append " + name + " " + *text);
    return true;
  }

  // All or nothing: a record cut short by a full disk would spoil the next one, so the file
  // goes back to the length it had under the lock, which no other writer can have changed.
  // Syncing brings out a late I/O error while that is still possible.
  if (!writeAll(file.fd, *text) || ::fdatasync(file.fd) != 0) {
    std::string why = std::strerror(errno);
    bool restored = file.created && file.st.st_size == 0
                        ? ::unlink(path->c_str()) == 0
                        : ::ftruncate(file.fd, file.st.st_size) == 0;
    return failed(kWhat, name, restored ? why : why + "; it could not be cut back");
  }
  log_.event("file.append " + name + " " + *text);
  return true;
}

bool DiskFiles::rewrite(const std::string& name, const std::string& text) {
  constexpr char kWhat[] = "rewritten";
  auto path = writable(kWhat, name);
  if (!path)
    return false;

  // The old file's lock keeps another copy's append from landing in it after the rename,
  // and being lost with it; the new file takes its permissions. With no old file there is
  // nothing to lock, and one that cannot be opened is replaced unlocked, as before locks.
  // The rename would replace a link or a pipe itself, not write through it, but such a file
  // takes no write at all, as it reads as missing.
  Locked old;
  std::string why;
  mode_t mode = kFileMode;
  if (openLocked(*path, O_RDONLY, false, old, why)) {
    mode = old.st.st_mode & kPermissionBits;
  } else if (old.err == EACCES) {
    struct stat st {};
    if (::lstat(path->c_str(), &st) == 0)
      mode = st.st_mode & kPermissionBits;
  } else if (old.err != ENOENT) {
    return failed(kWhat, name, why);
  }
  if (!replace(*path, text, mode, why))
    return failed(kWhat, name, why);
  log_.event("file.rewrite " + name + " " + text);
  return true;
}

void DiskFiles::removeStaleTemps(const OwnFile& ownFile) {
  std::error_code ec;
  std::vector<std::string> stale;
  const time_t now = std::time(nullptr);
  for (std::filesystem::directory_iterator it(dir_, ec), end; !ec && it != end; it.increment(ec)) {
    std::string name = it->path().filename().string();
    struct stat st {};
    if (isOwnTempName(name, ownFile) && ::lstat(it->path().c_str(), &st) == 0 &&
        S_ISREG(st.st_mode) && now - st.st_mtime > kStaleTempSeconds)
      stale.push_back(name);
  }
  for (const std::string& name : stale)
    if (::unlink((dir_ / name).c_str()) == 0)
      log_.problem("file " + name + " removed: left by an interrupted rewrite");
}

} // namespace engine
