#pragma once
#include <SDL_ttf.h>

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <utility>

namespace engine::sdl {

// Fonts by the names the screens use, opened at pixel sizes. A name is looked
// up in the assets' fonts/ first, then through fontconfig; a name found
// nowhere, or whose file cannot be opened or draws nothing, falls back to a
// readable system face, reported once per name.
class Fonts {
public:
  explicit Fonts(std::filesystem::path assets);
  ~Fonts();
  Fonts(const Fonts&) = delete;
  Fonts& operator=(const Fonts&) = delete;

  // Null only when not even a fallback face exists.
  TTF_Font* get(const std::string& name, int pixels);

private:
  std::string fileFor(const std::string& name);
  std::string fallBack(const std::string& name, const std::string& why);
  static TTF_Font* openUsable(const std::string& file, int pixels, std::string& why);

  std::filesystem::path assets_;
  std::map<std::string, std::string> files_; // name -> file ("" when none)
  std::map<std::pair<std::string, int>, TTF_Font*> open_;
  std::set<std::string> replaced_; // names whose own file proved unusable
};

} // namespace engine::sdl
