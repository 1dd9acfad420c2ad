#pragma once
#include <filesystem>
#include <optional>
#include <string>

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

// Files in a real directory, each write logged as file.append / file.rewrite.
class DiskFiles : public Files {
public:
  DiskFiles(std::filesystem::path dir, Log& log) : dir_(std::move(dir)), log_(log) {}
  std::optional<std::string> read(const std::string& name) override;
  bool append(const std::string& name, const std::string& text) override;
  bool rewrite(const std::string& name, const std::string& text) override;
  const std::filesystem::path& dir() const { return dir_; }

private:
  // Only plain names: a name can never climb out of the documents directory.
  std::optional<std::filesystem::path> resolve(const std::string& name) const;
  bool write(const std::string& name, const std::string& text, bool append);

  std::filesystem::path dir_;
  Log& log_;
};

} // namespace engine
