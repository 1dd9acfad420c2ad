#include "engine/asset_limits.h"

#include <algorithm>
#include <cerrno>
#include <csetjmp>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include <jpeglib.h>
#include <mpg123.h>
#include <png.h>
#define OV_EXCLUDE_STATIC_CALLBACKS // their own callbacks, which this file does not use
#include <vorbis/vorbisfile.h>

namespace engine {

namespace {

using Bytes = std::vector<unsigned char>;

// A WAV file's chunks are read at most this many deep, so a file made of empty chunks cannot
// keep the loader busy.
constexpr int kMaxHops = 1000;

// Reads a file through pread at an offset of its own, so the descriptor's offset stays put
// for the decoder that reads the file next.
struct FdReader {
  int fd;
  uint64_t size;
  uint64_t at = 0;

  explicit FdReader(int fd) : fd(fd) {
    struct stat st {};
    size = ::fstat(fd, &st) == 0 && st.st_size > 0 ? uint64_t(st.st_size) : 0;
  }
  size_t read(void* into, size_t n) {
    size_t got = 0;
    while (got < n) {
      ssize_t r = ::pread(fd, static_cast<char*>(into) + got, n - got, off_t(at + got));
      if (r < 0 && errno == EINTR)
        continue;
      if (r <= 0)
        break;
      got += size_t(r);
    }
    at += got;
    return got;
  }
  // lseek's rule: the new offset, or -1 for one before the start.
  int64_t seek(int64_t offset, int whence) {
    int64_t base = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? int64_t(at) : int64_t(size);
    if (whence != SEEK_SET && whence != SEEK_CUR && whence != SEEK_END)
      return -1;
    if (offset < -base)
      return -1;
    at = uint64_t(base + offset);
    return int64_t(at);
  }
};

// Up to `n` bytes at `offset`; fewer at the file's end.
Bytes readAt(int fd, uint64_t offset, size_t n) {
  FdReader reader(fd);
  reader.at = offset;
  Bytes b(n);
  b.resize(reader.read(b.data(), n));
  return b;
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

// Both libraries report errors through longjmp, so the functions that call them hold nothing
// with a destructor; what went wrong is copied into `message`.
struct PngState {
  FdReader* reader;
  char message[200];
};

void pngRead(png_structp png, png_bytep data, png_size_t n) {
  auto* state = static_cast<PngState*>(png_get_io_ptr(png));
  if (state->reader->read(data, n) != n)
    png_error(png, "the file ends inside its header");
}
void pngError(png_structp png, png_const_charp text) {
  auto* state = static_cast<PngState*>(png_get_error_ptr(png));
  std::snprintf(state->message, sizeof state->message, "%s", text);
  png_longjmp(png, 1);
}
void pngWarning(png_structp, png_const_charp) {}

bool pngSize(FdReader& reader, PixelSize& size, PngState& state) {
  state.reader = &reader;
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &state, pngError, pngWarning);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!info) {
    png_destroy_read_struct(&png, nullptr, nullptr);
    std::snprintf(state.message, sizeof state.message, "out of memory");
    return false;
  }
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_read_struct(&png, &info, nullptr);
    return false;
  }
  // The size limit is ours, so a large one is reported as its size, not as damage.
  png_set_user_limits(png, PNG_UINT_31_MAX, PNG_UINT_31_MAX);
  png_set_read_fn(png, &state, pngRead);
  png_read_info(png, info);
  size = {png_get_image_width(png, info), png_get_image_height(png, info)};
  png_destroy_read_struct(&png, &info, nullptr);
  return true;
}

struct JpegErrors {
  jpeg_error_mgr mgr;
  jmp_buf jump;
  char message[JMSG_LENGTH_MAX];
};
struct JpegSource {
  jpeg_source_mgr mgr;
  FdReader* reader;
  JOCTET buffer[4096];
};

void jpegExit(j_common_ptr cinfo) {
  auto* errors = reinterpret_cast<JpegErrors*>(cinfo->err);
  (*cinfo->err->format_message)(cinfo, errors->message);
  std::longjmp(errors->jump, 1);
}
void jpegQuiet(j_common_ptr) {}
void jpegInit(j_decompress_ptr) {}
boolean jpegFill(j_decompress_ptr cinfo) {
  auto* src = reinterpret_cast<JpegSource*>(cinfo->src);
  size_t n = src->reader->read(src->buffer, sizeof src->buffer);
  if (n == 0) { // the file's end: an end marker, which the header reader then refuses
    src->buffer[0] = 0xFF;
    src->buffer[1] = JPEG_EOI;
    n = 2;
  }
  src->mgr.next_input_byte = src->buffer;
  src->mgr.bytes_in_buffer = n;
  return TRUE;
}
void jpegSkip(j_decompress_ptr cinfo, long count) {
  auto* src = reinterpret_cast<JpegSource*>(cinfo->src);
  if (count <= 0)
    return;
  if (size_t(count) <= src->mgr.bytes_in_buffer) {
    src->mgr.next_input_byte += count;
    src->mgr.bytes_in_buffer -= size_t(count);
    return;
  }
  // Skipped without reading: a long segment costs nothing.
  src->reader->at += uint64_t(count) - src->mgr.bytes_in_buffer;
  src->mgr.bytes_in_buffer = 0;
}

// Every marker up to the first scan is read, however many segments stand before the frame
// header, and a second frame header is an error, as it is to the decoder.
bool jpegSize(FdReader& reader, PixelSize& size, JpegErrors& errors, JpegSource& source) {
  jpeg_decompress_struct cinfo{};
  cinfo.err = jpeg_std_error(&errors.mgr);
  errors.mgr.error_exit = jpegExit;
  errors.mgr.output_message = jpegQuiet;
  if (setjmp(errors.jump)) {
    jpeg_destroy_decompress(&cinfo);
    return false;
  }
  jpeg_create_decompress(&cinfo);
  source.reader = &reader;
  source.mgr.init_source = jpegInit;
  source.mgr.fill_input_buffer = jpegFill;
  source.mgr.skip_input_data = jpegSkip;
  source.mgr.resync_to_restart = jpeg_resync_to_restart;
  source.mgr.term_source = jpegInit;
  source.mgr.bytes_in_buffer = 0;
  source.mgr.next_input_byte = nullptr;
  cinfo.src = &source.mgr;
  jpeg_read_header(&cinfo, TRUE);
  size = {cinfo.image_width, cinfo.image_height};
  jpeg_destroy_decompress(&cinfo);
  return true;
}

// --- sounds --------------------------------------------------------------------------------

// The data chunk's sample frames over the rate: its size over the block size, or for ADPCM
// the blocks times the samples each holds. The byte rate is not trusted, as the decoder does
// not use it.
std::optional<TimeMs> wavMs(int fd, uint64_t size, std::string& why) {
  Bytes head = readAt(fd, 0, 12);
  if (!has(head, 0, "RIFF") || !has(head, 8, "WAVE"))
    return std::nullopt;
  why = "a WAV file without a format and data chunk";
  uint64_t at = 12;
  uint32_t rate = 0, blockAlign = 0, framesPerBlock = 1;
  for (int hop = 0; hop < kMaxHops; ++hop) {
    Bytes c = readAt(fd, at, 28);
    if (c.size() < 8)
      return std::nullopt;
    uint64_t length = le32(c, 4);
    if (has(c, 0, "fmt ") && c.size() >= 24) {
      const uint32_t tag = le16(c, 8);
      rate = le32(c, 12);
      blockAlign = le16(c, 20);
      if ((tag == 2 || tag == 0x11) && c.size() >= 28) // MS and IMA ADPCM
        framesPerBlock = le16(c, 26);
    } else if (has(c, 0, "data")) {
      if (rate == 0 || blockAlign == 0 || framesPerBlock == 0)
        return std::nullopt;
      // A writer that could not seek back leaves 0 or all ones: the data runs to the end.
      if (length == 0 || length == 0xFFFFFFFF)
        length = size > at + 8 ? size - at - 8 : 0;
      return unitsToMs(length / blockAlign * framesPerBlock, rate);
    }
    at += 8 + length + (length & 1);
  }
  return std::nullopt;
}

struct Mp3Frame {
  uint32_t bytes = 0; // a frame, header included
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
  const bool mpeg1 = version == 3;
  const uint32_t padding = h >> 9 & 1;
  const uint32_t bitrate = kKbps[mpeg1 ? 0 : 1][3 - layer][bitIndex] * 1000u;
  const uint32_t rate = kRates[rateIndex] >> (mpeg1 ? 0 : version == 2 ? 1 : 2);
  const uint32_t samples = layer == 3 ? 384 : layer == 2 || mpeg1 ? 1152 : 576;
  Mp3Frame f;
  f.bytes =
      layer == 3 ? (12 * bitrate / rate + padding) * 4 : samples / 8 * bitrate / rate + padding;
  return f;
}

// An MP3 as the mixer recognises one: an ID3v2 tag, or a frame at the very start. The frame
// after a first one must be a frame too, since stray sync bits are common in other data.
bool looksLikeMp3(int fd) {
  Bytes head = readAt(fd, 0, 10);
  if (head.size() >= 10 && has(head, 0, "ID3"))
    return true;
  if (head.size() < 4)
    return false;
  auto frame = mp3Frame(be32(head, 0));
  if (!frame)
    return false;
  Bytes next = readAt(fd, frame->bytes, 4);
  return next.size() < 4 || mp3Frame(be32(next, 0)).has_value();
}

mpg123_ssize_t mpgRead(void* handle, void* into, size_t n) {
  return mpg123_ssize_t(static_cast<FdReader*>(handle)->read(into, n));
}
off_t mpgSeek(void* handle, off_t offset, int whence) {
  return off_t(static_cast<FdReader*>(handle)->seek(offset, whence));
}

// Every frame counted by libmpg123's scan, so neither an Info frame's count nor a first
// frame's bitrate can make a long file look short.
std::optional<TimeMs> mp3Ms(int fd, std::string& why) {
  why = "an MP3 file with no frames libmpg123 reads";
  int err = MPG123_OK;
  mpg123_handle* mh = mpg123_new(nullptr, &err);
  if (!mh)
    return std::nullopt;
  FdReader reader(fd);
  std::optional<TimeMs> ms;
  long rate = 0;
  int channels = 0, encoding = 0;
  if (mpg123_param(mh, MPG123_ADD_FLAGS, MPG123_QUIET, 0) == MPG123_OK &&
      mpg123_replace_reader_handle(mh, mpgRead, mpgSeek, nullptr) == MPG123_OK &&
      mpg123_open_handle(mh, &reader) == MPG123_OK && mpg123_scan(mh) == MPG123_OK &&
      mpg123_getformat(mh, &rate, &channels, &encoding) == MPG123_OK && rate > 0) {
    off_t samples = mpg123_length(mh);
    if (samples >= 0)
      ms = unitsToMs(uint64_t(samples), uint64_t(rate));
  }
  mpg123_close(mh);
  mpg123_delete(mh);
  return ms;
}

size_t oggRead(void* into, size_t size, size_t count, void* handle) {
  if (size == 0)
    return 0;
  return static_cast<FdReader*>(handle)->read(into, size * count) / size;
}
int oggSeek(void* handle, ogg_int64_t offset, int whence) {
  return static_cast<FdReader*>(handle)->seek(offset, whence) < 0 ? -1 : 0;
}
long oggTell(void* handle) {
  return long(static_cast<FdReader*>(handle)->at);
}

// Every link of the file, each at its own rate, as libvorbisfile adds them up.
std::optional<TimeMs> oggMs(int fd, std::string& why) {
  why = "an Ogg file that is not Ogg Vorbis";
  FdReader reader(fd);
  OggVorbis_File vf;
  const ov_callbacks callbacks{oggRead, oggSeek, nullptr, oggTell};
  if (ov_open_callbacks(&reader, &vf, nullptr, 0, callbacks) != 0)
    return std::nullopt;
  std::optional<TimeMs> ms;
  double seconds = ov_time_total(&vf, -1);
  if (seconds >= 0)
    ms = seconds * 1000 >= double(kTimeLimit) ? kTimeLimit : TimeMs(seconds * 1000 + 0.5);
  ov_clear(&vf);
  return ms;
}

std::string decimal(double v) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f", v);
  return text;
}

} // namespace

std::optional<PictureHeader> readPictureHeader(int fd, std::string& why) {
  static const unsigned char kPng[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  Bytes head = readAt(fd, 0, 8);
  FdReader reader(fd);
  PixelSize size;
  if (head.size() == 8 && std::memcmp(head.data(), kPng, 8) == 0) {
    PngState state{};
    if (pngSize(reader, size, state))
      return PictureHeader{PictureFormat::Png, size};
    why = std::string("a damaged PNG header: ") + state.message;
    return std::nullopt;
  }
  if (head.size() >= 3 && head[0] == 0xFF && head[1] == 0xD8 && head[2] == 0xFF) {
    JpegErrors errors{};
    auto source = std::make_unique<JpegSource>();
    if (jpegSize(reader, size, errors, *source))
      return PictureHeader{PictureFormat::Jpeg, size};
    why = std::string("a damaged JPEG header: ") + errors.message;
    return std::nullopt;
  }
  why = "not a PNG or JPEG picture";
  return std::nullopt;
}

std::optional<SoundHeader> readSoundHeader(int fd, std::string& why) {
  const uint64_t size = FdReader(fd).size;
  Bytes head = readAt(fd, 0, 4);
  std::optional<TimeMs> ms;
  SoundFormat format = SoundFormat::Mp3;
  if (has(head, 0, "RIFF")) {
    format = SoundFormat::Wav;
    ms = wavMs(fd, size, why);
  } else if (has(head, 0, "OggS")) {
    format = SoundFormat::OggVorbis;
    ms = oggMs(fd, why);
  } else if (looksLikeMp3(fd)) {
    ms = mp3Ms(fd, why);
  }
  if (!ms) {
    if (why.empty())
      why = "not an MP3, Ogg Vorbis or WAV sound";
    return std::nullopt;
  }
  return SoundHeader{format, *ms};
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
