// Asset files as every loader opens them: nothing waits on a pipe, only regular files count,
// and what a file holds (its format, pixels, length) is read without decoding it.
#include "engine/asset_limits.h"
#include "engine/files.h"
#include "tests/support/asset_bytes.h"
#include "tests/support/vorbis_file.h"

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

// Folder for one test's files, removed again when the object goes out of scope. The process id
// keeps test processes running side by side apart, and the counter does the same for several
// folders within one process.
struct TempDir {
  fs::path root;
  TempDir() {
    static std::atomic<int> serial{0};
    root = fs::temp_directory_path() /
           ("quiz_asset_limits_" + std::to_string(getpid()) + "_" + std::to_string(serial++));
    // A process id can come round again, so whatever an earlier run left under the same name is
    // cleared before the folder is made.
    fs::remove_all(root);
    fs::create_directories(root);
  }
  ~TempDir() {
    // The overload taking an error code is used because an exception leaving a destructor would
    // end the whole test program.
    std::error_code ec;
    fs::remove_all(root, ec);
  }
};

// What `read` finds in a file holding `bytes`.
template <typename Read> auto declared(const std::string& bytes, Read read) {
  // The folder lasts until the function returns, so the file still has its name while `read` runs.
  // The result is taken before the descriptor is closed and must not depend on it afterwards.
  TempDir dir;
  writeBytes(dir.root / "asset", bytes);
  int fd = ::open((dir.root / "asset").c_str(), O_RDONLY);
  auto value = read(fd);
  ::close(fd);
  return value;
}

// Two bytes, high one first: 300 is 0x012C and gives 01 2C. Anything above 65535 loses its upper
// bits.
std::string be16(uint32_t v) {
  return {char(v >> 8), char(v)};
}

// A baseline JPEG's markers up to its first scan, which is all a header reader reads: an
// application segment, `comments` comment segments and a quantisation table before the frame
// header, as real files have them.
std::string jpegDeclaring(uint32_t w, uint32_t h, int comments = 0, bool twoFrames = false) {
  // Each segment length counts its own two bytes, so 16 stands for these two and the 14 of the
  // JFIF body. Strings holding zero bytes are built with an explicit length, since they would
  // otherwise end at the first zero.
  std::string file = std::string("\xff\xd8", 2) + std::string("\xff\xe0", 2) + be16(16) +
                     std::string("JFIF\0\1\1\0\0\1\0\1\0\0", 14);
  for (int i = 0; i < comments; ++i)
    file += std::string("\xff\xfe", 2) + be16(3) + "x";
  // The extra 0xff before the marker is a fill byte, which JPEG allows, so a reader has to skip it
  // to find the table. The length 67 is 2 for itself, 1 for the table's number and 64 entries.
  file += std::string("\xff\xff\xdb", 3) + be16(67) + std::string(1, '\0') + std::string(64, '\1');
  // Height comes before width in a frame header, the reverse of this function's parameters. The
  // length 11 is made of 2 for itself, 1 for precision, 4 for the two sides and 4 for the single
  // component.
  const std::string frame = std::string("\xff\xc0", 2) + be16(11) + std::string(1, '\x08') +
                            be16(h) + be16(w) + std::string("\x01\x01\x11\x00", 4);
  file += frame + (twoFrames ? frame : "");
  return file + std::string("\xff\xda", 2) + be16(8) + std::string("\x01\x01\x00\x00\x3f\x00", 6);
}

// MPEG-1 layer III, 44.1 kHz, mono frames of 1152 samples with silent bodies.
constexpr uint32_t kMp3Kbps32 = 1, kMp3Kbps128 = 9, kMp3Kbps320 = 14;
// Builds one frame as a four-byte header, then `body`, then zeros up to the frame's size.
// `bitIndex` must be 1 to 14, as it goes into the header's bit rate field and also picks the table
// entry. A body longer than the frame would be cut off by the resize.
std::string mp3Frame(uint32_t bitIndex = kMp3Kbps128, const std::string& body = "") {
  static const uint32_t kKbps[] = {0,   32,  40,  48,  56,  64,  80, 96,
                                   112, 128, 160, 192, 224, 256, 320};
  std::string frame = std::string("\xff\xfb", 2) + char(bitIndex << 4) + '\xc0' + body;
  // Frame size in whole bytes, without the optional padding byte: 144 * 128 * 1000 / 44100 gives
  // 417 at 128 kbit/s, and 104 at 32 kbit/s.
  frame.resize(144 * kKbps[bitIndex] * 1000 / 44100, '\0');
  return frame;
}
std::string mp3Frames(double seconds, uint32_t bitIndex = kMp3Kbps128) {
  std::string file;
  // Only whole frames are written, so the sound comes out slightly short: 2 s needs 76.56 frames,
  // gets 76 and lasts about 1985 ms.
  for (int i = 0; i < int(seconds * 44100 / 1152); ++i)
    file += mp3Frame(bitIndex);
  return file;
}

TEST(AssetLimits, OnlyPngAndJpegPicturesAreMeasuredByTheirDecodersHeaderCalls) {
  struct Case {
    const char* what;
    std::string bytes;
    std::optional<PixelSize> size; // no value: refused for what it is
    // Separate from `size`: a picture over the limit still has a readable header, and is turned
    // down only when its size is checked. It is not looked at for rows without a size.
    bool refused = false;
  } cases[] = {
      {"png 20000x20000", pngDeclaring(20000, 20000), PixelSize{20000, 20000}, true},
      {"png at the limit", pngDeclaring(4096, 4096), PixelSize{4096, 4096}},
      {"png one pixel too wide", pngDeclaring(4097, 16), PixelSize{4097, 16}, true},
      {"png with a damaged header",
       [] {
         std::string png = pngDeclaring(300, 200);
         png[20] ^= 1; // the height, under the chunk's checksum
         return png;
       }(),
       std::nullopt},
      {"small jpeg", jpegDeclaring(300, 200), PixelSize{300, 200}},
      {"jpeg whose frame header stands behind 1001 segments", jpegDeclaring(16000, 16000, 1001),
       PixelSize{16000, 16000}, true},
      {"jpeg with two frame headers", jpegDeclaring(300, 200, 0, true), std::nullopt},
      {"jpeg with no frame header", std::string("\xff\xd8\xff\xda\0\2", 6), std::nullopt},
      {"jpeg cut short before its frame header", jpegDeclaring(300, 200).substr(0, 30),
       std::nullopt},
      {"gif", "GIF89a" + le16(1) + le16(1) + std::string(24, '\0'), std::nullopt},
      {"bmp", "BM" + le32(0) + le32(0) + le32(54) + le32(40) + le32(100) + le32(100), std::nullopt},
      {"webp", "RIFF" + le32(100) + "WEBPVP8L" + std::string(92, '\0'), std::nullopt},
      {"tiff", std::string("II*\0", 4) + std::string(100, '\0'), std::nullopt},
      {"not a picture", std::string(100, 'x'), std::nullopt},
      {"empty", "", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string why;
    auto header = declared(c.bytes, [&](int fd) { return engine::readPictureHeader(fd, why); });
    // A fatal check, because the lines below dereference both optionals and need them to agree.
    ASSERT_EQ(header.has_value(), c.size.has_value()) << why;
    if (!header) {
      EXPECT_FALSE(why.empty());
      continue;
    }
    // Only rows with a size get here, and those are PNG or JPEG, so a first byte of 0xff is enough
    // to tell which format to expect.
    EXPECT_EQ(header->format,
              c.bytes[0] == '\xff' ? engine::PictureFormat::Jpeg : engine::PictureFormat::Png);
    EXPECT_EQ(header->size.w, c.size->w);
    EXPECT_EQ(header->size.h, c.size->h);
    // The limit applies to each side by itself and includes 4096: 4096x4096 passes, while 4097x16
    // is refused despite having far fewer pixels.
    EXPECT_EQ(engine::imageRefusal(header->size).has_value(), c.refused);
  }
  std::string why;
  declared(std::string(100, 'x'), [&](int fd) { return engine::readPictureHeader(fd, why); });
  EXPECT_EQ(why, "not a PNG or JPEG picture");
  EXPECT_EQ(engine::imageRefusal({20000, 20000}), "20000x20000 pixels, more than 4096 on a side");
}

TEST(AssetLimits, OnlyMp3OggVorbisAndWavSoundsAreMeasuredWholeBeforeDecoding) {
  using engine::SoundFormat;
  constexpr uint64_t kThreeHours = 3 * 3600;
  struct Case {
    const char* what;
    std::string bytes;
    std::optional<engine::TimeMs> ms; // no value: refused for what it is
    // Compared only when `ms` has a value. The default lets the MP3 rows leave it out.
    SoundFormat format = SoundFormat::Mp3;
  } cases[] = {
      {"wav of 61 s", wavOf(8000, 61), 61000, SoundFormat::Wav},
      {"wav header declaring 3 h", wavOf(8000, kThreeHours, false), kThreeHours * 1000,
       SoundFormat::Wav},
      {"wav of half a second", wavOf(8000, 0.5), 500, SoundFormat::Wav},
      {"wav with a data size left unset",
       [] {
         std::string w = wavOf(8000, 2);
         // Offset 40 holds the data chunk's size in a plain 44-byte WAV header. With that size
         // useless, the expected 2000 ms can only come from the bytes really present.
         w.replace(40, 4, le32(0xFFFFFFFF));
         return w;
       }(),
       2000, SoundFormat::Wav},
      {"wav whose byte rate says a hundred times faster",
       [] {
         std::string w = wavOf(8000, 61);
         // Offset 28 holds the byte rate. A length worked out from this value would be about 610
         // ms, so a 61 s sound would slip under the limit.
         w.replace(28, 4, le32(800000));
         return w;
       }(),
       61000, SoundFormat::Wav},
      {"ogg vorbis of 2 s", oggVorbisOf(8000, 2), 2000, SoundFormat::OggVorbis},
      {"ogg vorbis of 1 s, then a link of 61 s",
       oggVorbisOf(8000, 1, 1) + oggVorbisOf(11025, 61, 2), 62000, SoundFormat::OggVorbis},
      {"ogg opus",
       oggPage(2, 0, 0, "OpusHead" + std::string("\1\1", 2) + le16(312) + le32(8000)) +
           oggPage(4, 48000 * 90 + 312, 1, std::string(1, '\0')),
       std::nullopt},
      {"mp3 of 61 s", mp3Frames(61), 61000},
      {"mp3 behind an ID3 tag",
       std::string("ID3\3\0\0\0\0\0\x0a", 10) + std::string(10, ' ') + mp3Frames(2), 2000},
      // An Info frame counting 3 min, then 2 s of frames: the frames are what decodes.
      {"mp3 whose Info frame counts more than it holds",
       mp3Frame(kMp3Kbps128,
                std::string(17, '\0') + "Info" + be32(0x0f) + be32(3 * 60 * 44100 / 1152)) +
           mp3Frames(2),
       2000},
      // A first frame of 320 kbit/s makes 580 s of 32 kbit/s frames look like 58 s.
      {"mp3 of 320 kbit/s frames, then far more of 32",
       mp3Frames(1, kMp3Kbps320) + mp3Frames(580, kMp3Kbps32), 581000},
      {"flac", std::string("fLaC\0\0\0\x22", 8) + std::string(200, '\0'), std::nullopt},
      {"riff that is not a wav", "RIFF" + le32(100) + "WEBPVP8L" + std::string(92, '\0'),
       std::nullopt},
      {"not a sound", std::string(1000, '3'), std::nullopt},
      {"empty", "", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string why;
    auto header = declared(c.bytes, [&](int fd) { return engine::readSoundHeader(fd, why); });
    ASSERT_EQ(header.has_value(), c.ms.has_value()) << why;
    if (!header) {
      EXPECT_FALSE(why.empty());
      continue;
    }
    EXPECT_EQ(header->format, c.format);
    // A frame or a block either way: decoders drop the encoder's delay and padding.
    EXPECT_NEAR(double(header->ms), double(*c.ms), 60);
  }
  std::string why;
  declared(std::string(1000, '3'), [&](int fd) { return engine::readSoundHeader(fd, why); });
  EXPECT_EQ(why, "not an MP3, Ogg Vorbis or WAV sound");
  // The longest permitted length is itself accepted. The refusal gives the length in seconds with
  // one decimal, so 61000 ms reads as 61.0 s.
  EXPECT_FALSE(engine::soundRefusal(engine::kMaxSoundMs));
  EXPECT_EQ(engine::soundRefusal(61000), "61.0 s long, more than 60 s for a sound effect");
}

// A pipe with no writer, a device or a folder is missing, found without waiting; a link to a
// regular file is followed.
TEST(AssetLimits, OnlyRegularFilesOpenAndNothingWaitsOnAPipe) {
  TempDir dir;
  writeBytes(dir.root / "sound.mp3", "ID3");
  // Opening a pipe for reading normally blocks until a writer appears, and none ever does here, so
  // an ordinary open would hang the test.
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
    // `missing` is also set for things that exist but are not regular files; `why` is what tells
    // them from an absent name.
    EXPECT_EQ(file.missing, !c.opens);
    EXPECT_EQ(file.why, c.why);
    if (file.fd >= 0)
      ::close(file.fd);
  }
}

} // namespace
