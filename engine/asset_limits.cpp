#include "engine/asset_limits.h"

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace engine {

namespace {

using Bytes = std::vector<unsigned char>;

// Headers are read a few bytes at a time, at most this many segments or chunks deep, so a
// file made of empty segments cannot keep the loader busy.
constexpr int kMaxHops = 1000;

// Up to `n` bytes at `offset`; fewer at the file's end.
Bytes readAt(int fd, uint64_t offset, size_t n) {
  Bytes b(n);
  size_t got = 0;
  while (got < n) {
    ssize_t r = ::pread(fd, b.data() + got, n - got, off_t(offset + got));
    if (r < 0 && errno == EINTR)
      continue;
    if (r <= 0)
      break;
    got += size_t(r);
  }
  b.resize(got);
  return b;
}

uint64_t fileSize(int fd) {
  struct stat st {};
  return ::fstat(fd, &st) == 0 && st.st_size > 0 ? uint64_t(st.st_size) : 0;
}

bool has(const Bytes& b, size_t at, const char* tag) {
  size_t n = std::strlen(tag);
  return at + n <= b.size() && std::memcmp(b.data() + at, tag, n) == 0;
}

uint32_t be16(const Bytes& b, size_t at) {
  return uint32_t(b[at]) << 8 | b[at + 1];
}
uint32_t be32(const Bytes& b, size_t at) {
  return be16(b, at) << 16 | be16(b, at + 2);
}
uint32_t le16(const Bytes& b, size_t at) {
  return uint32_t(b[at + 1]) << 8 | b[at];
}
uint32_t le32(const Bytes& b, size_t at) {
  return le16(b, at + 2) << 16 | le16(b, at);
}
uint64_t le64(const Bytes& b, size_t at) {
  return uint64_t(le32(b, at + 4)) << 32 | le32(b, at);
}

// `count` units at `perSecond` in milliseconds, saturating rather than overflowing.
TimeMs unitsToMs(uint64_t count, uint64_t perSecond) {
  if (perSecond == 0)
    return 0;
  uint64_t seconds = count / perSecond;
  if (seconds > uint64_t(kTimeLimit / 1000))
    return kTimeLimit;
  return TimeMs(seconds * 1000 + (count % perSecond) * 1000 / perSecond);
}

// --- pictures ------------------------------------------------------------------------------

std::optional<PixelSize> pngSize(const Bytes& head) {
  static const unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  if (head.size() < 24 || std::memcmp(head.data(), kSignature, 8) != 0 || !has(head, 12, "IHDR"))
    return std::nullopt;
  return PixelSize{be32(head, 16), be32(head, 20)};
}

// The first frame header (SOFn), stepping over the segments before it.
std::optional<PixelSize> jpegSize(int fd, const Bytes& head) {
  if (head.size() < 4 || head[0] != 0xFF || head[1] != 0xD8)
    return std::nullopt;
  uint64_t at = 2;
  for (int hop = 0; hop < kMaxHops; ++hop) {
    Bytes m = readAt(fd, at, 9);
    if (m.size() < 4 || m[0] != 0xFF)
      return std::nullopt;
    const unsigned char marker = m[1];
    if (marker == 0xFF) { // fill byte
      ++at;
      continue;
    }
    if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) { // markers without a length
      at += 2;
      continue;
    }
    if (marker == 0xD9 || marker == 0xDA) // the end, or scan data with no frame header before it
      return std::nullopt;
    const bool frame =
        marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
    if (frame)
      return m.size() < 9 ? std::nullopt : std::optional(PixelSize{be16(m, 7), be16(m, 5)});
    const uint32_t length = be16(m, 2);
    if (length < 2)
      return std::nullopt;
    at += 2 + length;
  }
  return std::nullopt;
}

std::optional<PixelSize> gifSize(const Bytes& head) {
  if (head.size() < 10 || !has(head, 0, "GIF8"))
    return std::nullopt;
  return PixelSize{le16(head, 6), le16(head, 8)};
}

std::optional<PixelSize> bmpSize(const Bytes& head) {
  if (head.size() < 26 || !has(head, 0, "BM"))
    return std::nullopt;
  const uint32_t info = le32(head, 14);
  if (info == 12)
    return PixelSize{le16(head, 18), le16(head, 20)};
  if (info < 40)
    return std::nullopt;
  // Signed: a negative height is a picture stored top row first.
  return PixelSize{std::llabs(int32_t(le32(head, 18))), std::llabs(int32_t(le32(head, 22)))};
}

// --- sounds --------------------------------------------------------------------------------

// The data chunk's size over the format's byte rate.
std::optional<TimeMs> wavMs(int fd, const Bytes& head, uint64_t size) {
  if (!has(head, 0, "RIFF") || !has(head, 8, "WAVE"))
    return std::nullopt;
  uint64_t at = 12;
  uint32_t byteRate = 0;
  for (int hop = 0; hop < kMaxHops; ++hop) {
    Bytes c = readAt(fd, at, 20);
    if (c.size() < 8)
      return std::nullopt;
    uint64_t length = le32(c, 4);
    if (has(c, 0, "fmt ") && c.size() >= 20) {
      byteRate = le32(c, 16);
    } else if (has(c, 0, "data")) {
      if (byteRate == 0)
        return std::nullopt;
      // A writer that could not seek back leaves 0 or all ones: the data runs to the end.
      if (length == 0 || length == 0xFFFFFFFF)
        length = size > at + 8 ? size - at - 8 : 0;
      return unitsToMs(length, byteRate);
    }
    at += 8 + length + (length & 1);
  }
  return std::nullopt;
}

// The last page's granule position (samples so far) over the rate of the identification
// header on the first page. Only the first logical stream counts.
std::optional<TimeMs> oggMs(int fd, const Bytes& head, uint64_t size) {
  if (head.size() < 27 || !has(head, 0, "OggS"))
    return std::nullopt;
  const uint32_t serial = le32(head, 14);
  Bytes id = readAt(fd, 27 + uint64_t(head[26]), 19);
  uint64_t rate = 0, skip = 0;
  if (id.size() >= 16 && id[0] == 1 && has(id, 1, "vorbis")) {
    rate = le32(id, 12);
  } else if (id.size() >= 12 && has(id, 0, "OpusHead")) {
    rate = 48000; // Opus counts its granules at 48 kHz whatever the input was
    skip = le16(id, 10);
  }
  if (rate == 0)
    return std::nullopt;
  constexpr uint64_t kTail = 65536 + 1024; // longer than the longest page
  const uint64_t from = size > kTail ? size - kTail : 0;
  Bytes tail = readAt(fd, from, size_t(size - from));
  for (size_t at = tail.size() >= 27 ? tail.size() - 27 + 1 : 0; at-- > 0;) {
    if (!has(tail, at, "OggS") || tail[at + 4] != 0 || le32(tail, at + 14) != serial)
      continue;
    const uint64_t granule = le64(tail, at + 6);
    if (granule == UINT64_MAX) // no packet ends on this page
      continue;
    return unitsToMs(granule > skip ? granule - skip : 0, rate);
  }
  return std::nullopt;
}

struct Mp3Frame {
  uint32_t bitrate = 0; // bits a second
  uint32_t rate = 0;    // samples a second
  uint32_t samples = 0; // a frame
  uint32_t bytes = 0;   // a frame, header included
  uint32_t sideInfo = 0;
};

std::optional<Mp3Frame> mp3Frame(uint32_t h) {
  const uint32_t version = h >> 19 & 3; // 0: MPEG 2.5, 1: reserved, 2: MPEG 2, 3: MPEG 1
  const uint32_t layer = h >> 17 & 3;   // 1: III, 2: II, 3: I
  const uint32_t bitIndex = h >> 12 & 15, rateIndex = h >> 10 & 3;
  if ((h & 0xFFE00000) != 0xFFE00000 || version == 1 || layer == 0 || bitIndex == 0 ||
      bitIndex == 15 || rateIndex == 3)
    return std::nullopt; // not a header, or a free-format stream that names no bitrate
  static const uint16_t kKbps[2][3][15] = {
      {{0, 32, 64, 96, 128, 160, 192, 224, 256, 288, 320, 352, 384, 416, 448},
       {0, 32, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 384},
       {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320}},
      {{0, 32, 48, 56, 64, 80, 96, 112, 128, 144, 160, 176, 192, 224, 256},
       {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160},
       {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160}}};
  static const uint32_t kRates[3] = {44100, 48000, 32000};
  const bool mpeg1 = version == 3, mono = (h >> 6 & 3) == 3;
  const uint32_t padding = h >> 9 & 1;
  Mp3Frame f;
  f.bitrate = kKbps[mpeg1 ? 0 : 1][3 - layer][bitIndex] * 1000u;
  f.rate = kRates[rateIndex] >> (mpeg1 ? 0 : version == 2 ? 1 : 2);
  f.samples = layer == 3 ? 384 : layer == 2 || mpeg1 ? 1152 : 576;
  f.bytes = layer == 3 ? (12 * f.bitrate / f.rate + padding) * 4
                       : f.samples / 8 * f.bitrate / f.rate + padding;
  f.sideInfo = mpeg1 ? (mono ? 17 : 32) : (mono ? 9 : 17);
  return f;
}

// From a Xing/Info or VBRI frame count when the first frame carries one; else estimated
// from the first frame's bitrate and the bytes after it, which is exact for a constant
// bitrate and the usual guess for the rest.
std::optional<TimeMs> mp3Ms(int fd, const Bytes& head, uint64_t size) {
  uint64_t start = 0;
  if (head.size() >= 10 && has(head, 0, "ID3")) // an ID3v2 tag: a syncsafe size, maybe a footer
    start = 10 +
            (uint64_t(head[6] & 0x7F) << 21 | uint64_t(head[7] & 0x7F) << 14 |
             uint64_t(head[8] & 0x7F) << 7 | uint64_t(head[9] & 0x7F)) +
            (head[5] & 0x10 ? 10 : 0);
  Bytes scan = readAt(fd, start, 64 * 1024);
  for (size_t at = 0; at + 4 <= scan.size(); ++at) {
    if (scan[at] != 0xFF || (scan[at + 1] & 0xE0) != 0xE0)
      continue;
    auto frame = mp3Frame(be32(scan, at));
    // Where a next frame can be seen, it must be there too: stray sync bits are common.
    const size_t next = at + (frame ? frame->bytes : 0);
    if (!frame || (next + 4 <= scan.size() && !mp3Frame(be32(scan, next))))
      continue;
    const size_t tag = at + 4 + frame->sideInfo;
    if (has(scan, tag, "Xing") || has(scan, tag, "Info")) {
      if (tag + 12 <= scan.size() && (be32(scan, tag + 4) & 1))
        return unitsToMs(uint64_t(be32(scan, tag + 8)) * frame->samples, frame->rate);
    } else if (has(scan, at + 36, "VBRI") && at + 36 + 18 <= scan.size()) {
      return unitsToMs(uint64_t(be32(scan, at + 36 + 14)) * frame->samples, frame->rate);
    }
    uint64_t audio = size > start + at ? size - start - at : 0;
    Bytes last = size >= 128 ? readAt(fd, size - 128, 3) : Bytes{};
    if (has(last, 0, "TAG") && audio >= 128) // an ID3v1 tag at the end
      audio -= 128;
    return unitsToMs(audio * 8, frame->bitrate);
  }
  return std::nullopt;
}

std::string decimal(double v) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f", v);
  return text;
}

} // namespace

std::optional<PixelSize> declaredImageSize(int fd) {
  Bytes head = readAt(fd, 0, 32);
  if (auto s = pngSize(head))
    return s;
  if (auto s = gifSize(head))
    return s;
  if (auto s = bmpSize(head))
    return s;
  return jpegSize(fd, head);
}

std::optional<TimeMs> declaredSoundMs(int fd) {
  const uint64_t size = fileSize(fd);
  Bytes head = readAt(fd, 0, 32);
  if (has(head, 0, "RIFF"))
    return wavMs(fd, head, size);
  if (has(head, 0, "OggS"))
    return oggMs(fd, head, size);
  return mp3Ms(fd, head, size);
}

std::optional<std::string> imageRefusal(PixelSize size) {
  if (size.w <= kMaxImageSide && size.h <= kMaxImageSide)
    return std::nullopt;
  return std::to_string(size.w) + "x" + std::to_string(size.h) + " pixels, more than " +
         std::to_string(kMaxImageSide) + " on a side";
}

std::optional<std::string> soundRefusal(TimeMs ms) {
  if (ms <= kMaxSoundMs)
    return std::nullopt;
  return decimal(double(ms) / 1000) + " s long, more than " + std::to_string(kMaxSoundMs / 1000) +
         " s for a sound effect";
}

} // namespace engine
