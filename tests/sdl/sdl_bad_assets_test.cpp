// Font and sound files that exist but cannot be used: a font falls back as a missing one
// does, and each bad file is reported once, not once per size or per load.
#include "tests/sdl/offscreen.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// Resumes one character after each match, so overlapping occurrences count too.
int countOf(const std::string& text, const std::string& part) {
  int n = 0;
  for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
    ++n;
  return n;
}

// A scratch assets folder that lives as long as the object. The process id keeps parallel test
// runs apart, but two objects in one process would share the path, so have one alive at a time.
struct BadAssets {
  fs::path root = fs::temp_directory_path() / ("quiz_bad_assets_" + std::to_string(getpid()));
  BadAssets() {
    // Clears what an earlier process with the same id may have left behind.
    fs::remove_all(root);
    fs::create_directories(root / "fonts");
    fs::create_directories(root / "audio");
  }
  ~BadAssets() {
    std::error_code ec;
    // The error_code form does not throw on a failed removal, which in a destructor would end the
    // program.
    fs::remove_all(root, ec);
  }
  void write(const std::string& file, const std::string& bytes) {
    // The temporary stream closes at the end of the statement, so the bytes are in the file before
    // a backend starts.
    std::ofstream(root / file, std::ios::binary) << bytes;
  }
};

TEST(SdlBadAssets, UnusableFontFallsBackAtEverySizeAndIsReportedOnce) {
  struct Case {
    const char* what;
    std::string bytes;
  } cases[] = {
      {"empty", ""},
      {"garbled", std::string(4096, '\x5a')},
      // The head of a real face: its table directory promises what the file no longer holds.
      {"cut short",
       [] {
         std::ifstream in(fs::path(QUIZ_SOURCE_ASSETS) / "fonts" / "SusaBold.ttf",
                          std::ios::binary);
         std::string head(2048, '\0');
         in.read(head.data(), static_cast<std::streamsize>(head.size()));
         return head;
       }()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    BadAssets assets;
    assets.write("fonts/SusaBold.ttf", c.bytes);
    // Capturing starts before the backend exists and ends after its scope closes, so messages from
    // start-up and shutdown are counted too.
    testing::internal::CaptureStderr();
    {
      engine::SdlBackend backend;
      ASSERT_TRUE(startOffscreen(backend, assets.root));
      // Nine sizes of one font: a report made per size would be counted nine times below.
      for (double size : {14, 20, 23, 28, 30, 33, 36, 38, 41}) {
        auto text = backend.measureText("SusaBold", size, " Démarrer ", 0);
        EXPECT_GT(text.w, 0) << size;
        EXPECT_GT(text.h, 0) << size;
      }
    }
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(countOf(err, "font SusaBold"), 1) << err;
    EXPECT_EQ(countOf(err, "SusaBold.ttf"), 1) << err;
  }
}

TEST(SdlBadAssets, SoundThatCannotBeDecodedIsReportedOncePerFile) {
  BadAssets assets;
  assets.write("audio/garbled.mp3", std::string(1000, '\x33'));
  assets.write("audio/empty.wav", "");
  testing::internal::CaptureStderr();
  {
    engine::SdlBackend backend;
    ASSERT_TRUE(startOffscreen(backend, assets.root));
    // Each file is loaded and freed three times, so six loads may yield two reports. The backend
    // has to remember a bad file beyond the life of its id.
    for (int visit = 0; visit < 3; ++visit)
      for (const char* file : {"audio/garbled.mp3", "audio/empty.wav"}) {
        int id = backend.audioLoad((assets.root / file).string(), false);
        // A sound that cannot be decoded still gets an id that can be queried and freed; its
        // length is 0.
        EXPECT_EQ(backend.audioDuration(id), 0);
        backend.audioFree(id);
      }
  }
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_EQ(countOf(err, "cannot decode"), 2) << err;
  EXPECT_EQ(countOf(err, "garbled.mp3"), 1) << err;
  EXPECT_EQ(countOf(err, "empty.wav"), 1) << err;
}

} // namespace
