/*
 * Keeps audio as bookkeeping alone: loading records a path under a fresh id, a duration is looked
 * up from that record, and freeing drops it, with liveSounds counting the records still held.
 */
#include "engine/backend/headless/headless_backend.h"

#include <algorithm>
#include <cmath>

namespace engine {

int HeadlessBackend::audioLoad(const std::string& path, bool stream) {
  int id = nextId_++;
  loaded_[id] = {path, stream};
  ++liveSounds;
  return id;
}

TimeMs HeadlessBackend::audioDuration(int id) {
  auto it = loaded_.find(id);
  if (it == loaded_.end())
    return 0;
  // The map is walked in string order, so when two registered suffixes both match, the one sorting
  // first wins, not the longest.
  for (auto& [suffix, ms] : durations_)
    if (it->second.path.size() >= suffix.size() &&
        it->second.path.compare(it->second.path.size() - suffix.size(), suffix.size(), suffix) == 0)
      return ms;
  return it->second.stream ? kStreamMs : kSoundMs;
}

void HeadlessBackend::audioPlay(int, int, int) {}
void HeadlessBackend::audioStop(int) {}

void HeadlessBackend::audioFree(int id) {
  if (loaded_.erase(id))
    --liveSounds;
}

TextSize HeadlessBackend::measureText(const std::string&, double size, const std::string& text,
                                      double wrapWidth) {
  // Count code points, not bytes, so accents weigh as one letter.
  size_t letters = std::count_if(text.begin(), text.end(), [](char c) {
    return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  });
  double w = 0.55 * size * double(letters);
  double h = 1.2 * size;
  if (wrapWidth > 0 && w > wrapWidth) {
    // A 250-unit line wrapped at 100 counts as ceil(2.5) = 3 lines.
    h *= std::ceil(w / wrapWidth);
    w = wrapWidth;
  }
  return {w, h};
}

} // namespace engine
