// Asset files as every loader opens them: nothing waits on a pipe, only regular files count,
// and what a header declares (pixels, length) is read without decoding.
#include "engine/asset_limits.h"
#include "engine/files.h"
#include "tests/support/asset_bytes.h"

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <optional>
#include <string>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using namespace testing_support;
using engine::PixelSize;

struct TempDir {
  fs::path root;
  TempDir() {
    static std::atomic<int> serial{0};
    root = fs::temp_directory_path() /
           ("quiz_asset_limits_" + std::to_string(getpid()) + "_" + std::to_string(serial++));
    fs::remove_all(root);
    fs::create_directories(root);
  }
  ~TempDir() {
    std::error_code ec;
    fs::remove_all(root, ec);
  }
};

// What `read` finds in a file holding `bytes`.
template <typename Read> auto declared(const std::string& bytes, Read read) {
  TempDir dir;
  writeBytes(dir.root / "asset", bytes);
  int fd = ::open((dir.root / "asset").c_str(), O_RDONLY);
  auto value = read(fd);
  ::close(fd);
  return value;
}

std::string be16(uint32_t v) {
  return {char(v >> 8), char(v)};
}

std::string jpegDeclaring(uint32_t w, uint32_t h) {
  return std::string("\xff\xd8", 2) +
         // an application segment and a quantisation table before the frame header
         std::string("\xff\xe0", 2) + be16(16) + std::string("JFIF\0\1\1\0\0\1\0\1\0\0", 14) +
         std::string("\xff\xff\xdb", 3) + be16(67) + std::string(65, '\1') +
         std::string("\xff\xc2", 2) + be16(17) + std::string(1, '\x08') + be16(h) + be16(w) +
         std::string(10, '\1');
}

std::string bmpDeclaring(int32_t w, int32_t h) {
  return "BM" + le32(0) + le32(0) + le32(54) + le32(40) + le32(uint32_t(w)) + le32(uint32_t(h)) +
         le16(1) + le16(24);
}

// MPEG-1 layer III, 128 kbit/s, 44.1 kHz, mono: 417 bytes a frame of 1152 samples.
const std::string kMp3Header("\xff\xfb\x90\xc0", 4);
constexpr size_t kMp3FrameBytes = 417;

std::string mp3Frame(const std::string& body = "") {
  std::string frame = kMp3Header + body;
  frame.resize(kMp3FrameBytes, '\0');
  return frame;
}

// A LAME-style Info frame counting `frames`, then two frames of audio.
std::string mp3WithInfo(uint32_t frames) {
  return mp3Frame(std::string(17, '\0') + "Info" + be32(0x0f) + be32(frames)) + mp3Frame() +
         mp3Frame();
}

// Frames with no count: the length comes from the bitrate and the file's size.
std::string mp3OfBytes(size_t bytes, bool id3) {
  std::string file = id3 ? std::string("ID3\3\0\0\0\0\0\x0a", 10) + std::string(10, ' ') : "";
  while (file.size() < bytes)
    file += mp3Frame();
  file.resize(bytes);
  return file;
}

TEST(AssetLimits, PictureHeadersDeclareTheirSize) {
  struct Case {
    const char* what;
    std::string bytes;
    std::optional<PixelSize> size;
    bool refused;
  } cases[] = {
      {"png 20000x20000", pngDeclaring(20000, 20000), PixelSize{20000, 20000}, true},
      {"png at the limit", pngDeclaring(4096, 4096), PixelSize{4096, 4096}, false},
      {"png one pixel too wide", pngDeclaring(4097, 16), PixelSize{4097, 16}, true},
      {"jpeg after other segments", jpegDeclaring(640, 5000), PixelSize{640, 5000}, true},
      {"small jpeg", jpegDeclaring(300, 200), PixelSize{300, 200}, false},
      {"jpeg with no frame header", std::string("\xff\xd8\xff\xda\0\2", 6), std::nullopt, false},
      {"gif", "GIF89a" + le16(65535) + le16(2) + std::string(8, '\0'), PixelSize{65535, 2}, true},
      {"bmp stored top row first", bmpDeclaring(100, -5000), PixelSize{100, 5000}, true},
      {"not a picture", std::string(100, 'x'), std::nullopt, false},
      {"empty", "", std::nullopt, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto size = declared(c.bytes, engine::declaredImageSize);
    ASSERT_EQ(size.has_value(), c.size.has_value());
    if (!size)
      continue;
    EXPECT_EQ(size->w, c.size->w);
    EXPECT_EQ(size->h, c.size->h);
    EXPECT_EQ(engine::imageRefusal(*size).has_value(), c.refused);
  }
  EXPECT_EQ(engine::imageRefusal({20000, 20000}), "20000x20000 pixels, more than 4096 on a side");
}

TEST(AssetLimits, SoundHeadersDeclareTheirLength) {
  constexpr uint64_t kThreeHours = 3 * 3600;
  struct Case {
    const char* what;
    std::string bytes;
    std::optional<engine::TimeMs> ms;
  } cases[] = {
      {"wav of 61 s", wavOf(8000, 61), 61000},
      {"wav header declaring 3 h", wavOf(8000, kThreeHours, false), kThreeHours * 1000},
      {"wav of half a second", wavOf(8000, 0.5), 500},
      {"wav with a data size left unset",
       [] {
         std::string w = wavOf(8000, 2);
         w.replace(40, 4, le32(0xFFFFFFFF));
         return w;
       }(),
       2000},
      {"ogg vorbis declaring 3 h", oggVorbisDeclaring(44100, kThreeHours * 44100),
       kThreeHours * 1000},
      {"ogg vorbis of 2 s", oggVorbisDeclaring(22050, 44100), 2000},
      {"ogg opus",
       oggPage(2, 0, 0, "OpusHead" + std::string("\1\1", 2) + le16(312) + le32(8000)) +
           oggPage(4, 48000 * 90 + 312, 1, std::string(1, '\0')),
       90000},
      {"mp3 with an Info frame count of 3 min", mp3WithInfo(3 * 60 * 44100 / 1152),
       3 * 60 * 1000 - 16},
      {"mp3 estimated from its bitrate", mp3OfBytes(16000 * 61, false), 61000},
      {"mp3 behind an ID3 tag", mp3OfBytes(16000 * 2 + 20, true), 2000},
      {"not a sound", std::string(1000, '3'), std::nullopt},
      {"empty", "", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto ms = declared(c.bytes, engine::declaredSoundMs);
    ASSERT_EQ(ms.has_value(), c.ms.has_value());
    if (ms) {
      EXPECT_NEAR(double(*ms), double(*c.ms), 30);
    }
  }
  EXPECT_FALSE(engine::soundRefusal(engine::kMaxSoundMs));
  EXPECT_EQ(engine::soundRefusal(61000), "61.0 s long, more than 60 s for a sound effect");
}

// A pipe with no writer, a device or a folder is missing, found without waiting; a link to a
// regular file is followed.
TEST(AssetLimits, OnlyRegularFilesOpenAndNothingWaitsOnAPipe) {
  TempDir dir;
  writeBytes(dir.root / "sound.mp3", "ID3");
  ASSERT_EQ(::mkfifo((dir.root / "pipe.mp3").c_str(), 0644), 0);
  fs::create_directories(dir.root / "folder.mp3");
  fs::create_symlink(dir.root / "sound.mp3", dir.root / "link.mp3");
  fs::create_symlink("/dev/null", dir.root / "device.mp3");
  struct Case {
    const char* name;
    bool opens;
    const char* why;
  } cases[] = {
      {"sound.mp3", true, ""},
      {"link.mp3", true, ""},
      {"pipe.mp3", false, "not a regular file"},
      {"folder.mp3", false, "not a regular file"},
      {"device.mp3", false, "not a regular file"},
      {"absent.mp3", false, "No such file or directory"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::AssetFile file = engine::openAsset(dir.root / c.name);
    EXPECT_EQ(file.fd >= 0, c.opens);
    EXPECT_EQ(file.missing, !c.opens);
    EXPECT_EQ(file.why, c.why);
    if (file.fd >= 0)
      ::close(file.fd);
  }
}

} // namespace
