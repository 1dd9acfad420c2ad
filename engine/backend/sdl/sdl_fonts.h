#pragma once
#include <SDL_ttf.h>

#include <filesystem>
#include <map>
#include <string>
#include <utility>

namespace engine::sdl {

// Fonts by the names the screens use, opened at pixel sizes. A name is looked
// up in the assets' fonts/ first, then through fontconfig; a name found
// nowhere falls back to a readable system face, reported once.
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

  std::filesystem::path assets_;
  std::map<std::string, std::string> files_; // name -> file ("" when none)
  std::map<std::pair<std::string, int>, TTF_Font*> open_;
};

} // namespace engine::sdl
