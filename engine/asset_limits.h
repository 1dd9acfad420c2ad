#pragma once
#include "engine/types.h"

#include <optional>
#include <string>

namespace engine {

// A small file can declare a huge decode, so pictures and sound effects past these sizes are
// refused from their headers, before any decoding. A side rather than an area: a picture
// wider or taller than this would not fit every renderer's textures either. Streams (the
// music) are decoded as they play and have no length limit.
constexpr long long kMaxImageSide = 4096;
constexpr TimeMs kMaxSoundMs = 60'000;

struct PixelSize {
  long long w = 0, h = 0;
};

// What an open file's own header declares, read with pread (the file offset stays where it
// was). No value for a format not known here (PNG, JPEG, GIF, BMP; WAV, Ogg Vorbis or Opus,
// MP3) or a header that does not parse: such a file is measured once decoded.
std::optional<PixelSize> declaredImageSize(int fd);
std::optional<TimeMs> declaredSoundMs(int fd);

// Why a picture of that size, or a sound effect of that length, is refused; no value when
// it is within the limits.
std::optional<std::string> imageRefusal(PixelSize size);
std::optional<std::string> soundRefusal(TimeMs ms);

} // namespace engine
