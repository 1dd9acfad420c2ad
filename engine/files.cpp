#include "engine/files.h"

#include "engine/log.h"

#include <fstream>
#include <sstream>
#include <system_error>

namespace engine {

std::optional<std::filesystem::path> DiskFiles::resolve(const std::string& name) const {
  if (name.empty() || name == "." || name == ".." ||
      name.find_first_of("/\\") != std::string::npos || name.find('\0') != std::string::npos)
    return std::nullopt;
  return dir_ / name;
}

std::optional<std::string> DiskFiles::read(const std::string& name) {
  auto path = resolve(name);
  if (!path)
    return std::nullopt;
  std::error_code ec;
  if (!std::filesystem::is_regular_file(*path, ec))
    return std::nullopt;
  std::ifstream in(*path, std::ios::binary);
  if (!in)
    return std::nullopt;
  std::ostringstream text;
  text << in.rdbuf();
  if (in.bad())
    return std::nullopt;
  return text.str();
}

bool DiskFiles::write(const std::string& name, const std::string& text, bool append) {
  auto path = resolve(name);
  if (!path)
    return false;
  std::error_code ec;
  std::filesystem::create_directories(dir_, ec);
  if (append) {
    std::ofstream out(*path, std::ios::binary | std::ios::app);
    if (!out)
      return false;
    out << text;
    out.flush();
    if (!out)
      return false;
  } else {
    // Write beside and rename, so a failed rewrite never leaves a half file.
    auto tmp = *path;
    tmp += ".tmp";
    {
      std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
      if (!out)
        return false;
      out << text;
      out.flush();
      if (!out) {
        std::filesystem::remove(tmp, ec);
        return false;
      }
    }
    std::filesystem::rename(tmp, *path, ec);
    if (ec) {
      std::filesystem::remove(tmp, ec);
      return false;
    }
  }
  log_.event(std::string(append ? "file.append " : "file.rewrite ") + name + " " + text);
  return true;
}

bool DiskFiles::append(const std::string& name, const std::string& text) {
  return write(name, text, true);
}

bool DiskFiles::rewrite(const std::string& name, const std::string& text) {
  return write(name, text, false);
}

} // namespace engine
