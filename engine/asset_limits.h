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

// Only the formats the game's own files use are ever handed to a decoder: any other content
// is a damaged asset, however a decoder might have read it.
enum class PictureFormat { Png, Jpeg };
enum class SoundFormat { Mp3, OggVorbis, Wav };

struct PictureHeader {
  PictureFormat format;
  PixelSize size;
};
struct SoundHeader {
  SoundFormat format;
  TimeMs ms = 0;
};

// A PNG's or JPEG's size, read by libpng and libjpeg's own header calls; no value, with `why`
// set, for any other content or a header they refuse. The file is read with pread, so its
// offset stays where it was.
std::optional<PictureHeader> readPictureHeader(int fd, std::string& why);
// The whole length of an MP3 (every frame, libmpg123's scan), an Ogg Vorbis file (every
// link, libvorbisfile) or a WAV file (its data over its block size); no value, with `why`
// set, for any other content. Read with pread too.
std::optional<SoundHeader> readSoundHeader(int fd, std::string& why);

// Why a picture of that size, or a sound effect of that length, is refused; no value when
// it is within the limits.
std::optional<std::string> imageRefusal(PixelSize size);
std::optional<std::string> soundRefusal(TimeMs ms);

} // namespace engine
