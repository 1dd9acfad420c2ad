#pragma once
// The SDL backend's pure rules, kept free of SDL so the unit tests can reach them.

#include <algorithm>
#include <optional>
#include <string>

namespace engine::sdl {

// Fill-and-crop placement of the 480 x 320 content area on a pixel surface of
// any size: one scale for both axes, large enough to fill, centred so the
// overflow is cropped equally on both sides.
struct ContentView {
  double scale = 1;
  double offsetX = 0, offsetY = 0; // pixel position of content (0, 0)

  static ContentView fit(double pixelsW, double pixelsH, double contentW = 480,
                         double contentH = 320) {
    ContentView v;
    if (pixelsW <= 0 || pixelsH <= 0)
      return v;
    v.scale = std::max(pixelsW / contentW, pixelsH / contentH);
    v.offsetX = (pixelsW - contentW * v.scale) / 2;
    v.offsetY = (pixelsH - contentH * v.scale) / 2;
    return v;
  }
  double toPixelX(double x) const { return offsetX + x * scale; }
  double toPixelY(double y) const { return offsetY + y * scale; }
  double toContentX(double px) const { return (px - offsetX) / scale; }
  double toContentY(double py) const { return (py - offsetY) / scale; }
};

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
