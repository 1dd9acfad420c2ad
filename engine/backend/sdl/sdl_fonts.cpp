#include "engine/backend/sdl/sdl_fonts.h"

#include "engine/backend/sdl/sdl_assets.h"
#include "engine/backend/sdl/sdl_helpers.h"

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cctype>
#include <iostream>

namespace engine::sdl {

namespace {

bool sameName(const std::string& a, const char* b) {
  std::string x = a, y = b;
  auto norm = [](std::string& s) {
    s.erase(std::remove(s.begin(), s.end(), ' '), s.end());
    for (auto& c : s)
      c = char(std::tolower(static_cast<unsigned char>(c)));
  };
  norm(x);
  norm(y);
  return x == y;
}

// The file fontconfig picks for a family and style. With `exact`, only a face
// of that very family counts: fontconfig always answers with something.
std::string fontconfigFile(const std::string& family, const std::string& style, bool exact) {
  FcPattern* pattern = FcPatternCreate();
  if (!pattern)
    return "";
  FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
  if (!style.empty())
    FcPatternAddString(pattern, FC_STYLE, reinterpret_cast<const FcChar8*>(style.c_str()));
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  FcPattern* match = FcFontMatch(nullptr, pattern, &result);
  FcPatternDestroy(pattern);
  if (!match)
    return "";
  std::string file;
  bool familyMatches = !exact;
  FcChar8* value = nullptr;
  for (int i = 0;
       !familyMatches && FcPatternGetString(match, FC_FAMILY, i, &value) == FcResultMatch; ++i)
    familyMatches = sameName(family, reinterpret_cast<const char*>(value));
  if (familyMatches && FcPatternGetString(match, FC_FILE, 0, &value) == FcResultMatch)
    file = reinterpret_cast<const char*>(value);
  FcPatternDestroy(match);
  return file;
}

} // namespace

Fonts::Fonts(std::filesystem::path assets) : assets_(std::move(assets)) {}

Fonts::~Fonts() {
  for (auto& [key, font] : open_)
    TTF_CloseFont(font);
  open_.clear();
  FcFini();
}

std::string Fonts::fileFor(const std::string& name) {
  auto it = files_.find(name);
  if (it != files_.end())
    return it->second;

  std::string file;
  std::error_code ec;
  for (const char* ext : {".ttf", ".otf"}) {
    auto p = assets_ / "fonts" / (name + ext);
    if (file.empty() && std::filesystem::is_regular_file(p, ec))
      file = p.string();
  }
  FontName parts = splitFontName(name);
  if (file.empty())
    file = fontconfigFile(parts.family, parts.style, true);
  if (file.empty() && !parts.style.empty())
    file = fontconfigFile(name, "", true);
  if (file.empty())
    file = fallBack(name, "not found");
  files_[name] = file;
  return file;
}

std::string Fonts::fallBack(const std::string& name, const std::string& why) {
  // Keep the weight the screen asked for, in a face every desktop has.
  FontName parts = splitFontName(name);
  std::string file = fontconfigFile("DejaVu Sans", parts.style == "Bold" ? "Bold" : "Book", false);
  if (file.empty())
    file = fontconfigFile("sans-serif", "", false);
  std::cerr << "font " << name << " " << why << "; using "
            << (file.empty() ? std::string("nothing: texts are not drawn") : file) << "\n";
  return file;
}

// A file that opens may still hold no face that draws: a glyph must come out.
TTF_Font* Fonts::openUsable(const std::string& file, int pixels, std::string& why) {
  if (file.empty()) {
    why = "no file";
    return nullptr;
  }
  AssetRW rw = openAssetRW(file);
  TTF_Font* font = rw.rw ? TTF_OpenFontRW(rw.rw, 1, pixels) : nullptr;
  if (!font) {
    why = rw.rw ? TTF_GetError() : rw.why;
    return nullptr;
  }
  SDL_Surface* probe = TTF_RenderUTF8_Blended(font, "A", SDL_Color{0, 0, 0, 255});
  if (!probe || probe->w <= 0 || probe->h <= 0) {
    why = probe ? "draws nothing" : TTF_GetError();
    if (probe)
      SDL_FreeSurface(probe);
    TTF_CloseFont(font);
    return nullptr;
  }
  SDL_FreeSurface(probe);
  return font;
}

TTF_Font* Fonts::get(const std::string& name, int pixels) {
  pixels = std::clamp(pixels, 1, 1000);
  auto key = std::make_pair(name, pixels);
  auto it = open_.find(key);
  if (it != open_.end())
    return it->second;
  // Resizing the window asks for ever new sizes; callers hold no font across calls.
  if (open_.size() >= 64) {
    for (auto& [k, font] : open_)
      TTF_CloseFont(font);
    open_.clear();
  }
  std::string file = fileFor(name);
  std::string why;
  TTF_Font* font = openUsable(file, pixels, why);
  // A file that cannot be used counts as missing, for every size at once and reported once.
  if (!font && !file.empty() && replaced_.insert(name).second) {
    std::string fallback = fallBack(name, "cannot be used (" + file + ": " + why + ")");
    files_[name] = fallback == file ? "" : fallback;
    font = openUsable(files_[name], pixels, why);
  }
  open_[key] = font;
  return font;
}

} // namespace engine::sdl
