#pragma once
// The SDL backend's pure rules, kept free of SDL so the unit tests can reach them.

#include <algorithm>
#include <optional>
#include <string>

namespace engine::sdl {

// The web address of an app's store page; no value for an unknown store or an
// id that is not a package name.
inline std::optional<std::string> storePageUrl(const std::string& id, const std::string& store) {
  if (id.empty() || !std::all_of(id.begin(), id.end(), [](unsigned char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
               c == '.' || c == '_';
      }))
    return std::nullopt;
  if (store == "google")
    return "https://play.google.com/store/apps/details?id=" + id;
  return std::nullopt;
}

// "Lato-Bold" -> {"Lato", "Bold"}; "SusaBold" -> {"Susa", "Bold"}; a name with
// no style word keeps its whole self as the family.
struct FontName {
  std::string family, style;
};
inline FontName splitFontName(const std::string& name) {
  auto dash = name.rfind('-');
  if (dash != std::string::npos && dash > 0 && dash + 1 < name.size())
    return {name.substr(0, dash), name.substr(dash + 1)};
  for (const char* word : {"Regular", "Bold", "Italic", "Light", "Medium", "Black"}) {
    std::string w = word;
    if (name.size() > w.size() && name.compare(name.size() - w.size(), w.size(), w) == 0)
      return {name.substr(0, name.size() - w.size()), w};
  }
  return {name, ""};
}

// Length of decoded sample data in milliseconds.
inline long long sampleMs(unsigned long bytes, int frequency, int channels, int bytesPerSample) {
  long long frameBytes = (long long)channels * bytesPerSample;
  if (frequency <= 0 || frameBytes <= 0)
    return 0;
  return (long long)(bytes / frameBytes) * 1000 / frequency;
}

} // namespace engine::sdl
