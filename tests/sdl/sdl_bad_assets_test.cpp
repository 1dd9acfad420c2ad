// Asset files that exist but cannot be used: a font falls back as a missing one does, a pipe
// is missing and never waited for, a picture or sound effect that declares a huge decode is
// refused before decoding, and each bad file is reported once, not once per size or per load.
#include "app/app.h"
#include "engine/asset_limits.h"
#include "engine/engine.h"
#include "engine/files.h"
#include "tests/sdl/offscreen.h"
#include "tests/support/asset_bytes.h"
#include "tests/support/vorbis_file.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <cmath>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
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

struct BadAssets {
  fs::path root = fs::temp_directory_path() / ("quiz_bad_assets_" + std::to_string(getpid()));
  BadAssets() {
    fs::remove_all(root);
    fs::create_directories(root / "fonts");
    fs::create_directories(root / "audio");
  }
  ~BadAssets() {
    std::error_code ec;
    fs::remove_all(root, ec);
  }
  void write(const std::string& file, const std::string& bytes) {
    std::ofstream(root / file, std::ios::binary) << bytes;
  }
  void pipe(const std::string& file) {
    fs::create_directories((root / file).parent_path());
    ASSERT_EQ(::mkfifo((root / file).c_str(), 0644), 0) << file;
  }
};

// Ends the process if a test blocks: a hang fails instead of stalling the suite.
struct Watchdog {
  Watchdog() { ::alarm(60); }
  ~Watchdog() { ::alarm(0); }
};

long peakKb() {
  rusage usage{};
  ::getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

// The problems an engine logged, one a line.
std::string problemsLogged(engine::Engine& e) {
  std::string text;
  for (const std::string& line : e.log().lines())
    if (line.find(" log ") != std::string::npos)
      text += line + "\n";
  return text;
}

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

TEST(SdlBadAssets, SoundThatIsNoSoundIsReportedOncePerFile) {
  BadAssets assets;
  assets.write("audio/garbled.mp3", std::string(1000, '\x33'));
  assets.write("audio/empty.wav", "");
  testing::internal::CaptureStderr();
  {
    engine::SdlBackend backend;
    ASSERT_TRUE(startOffscreen(backend, assets.root));
    for (int visit = 0; visit < 3; ++visit)
      for (const char* file : {"audio/garbled.mp3", "audio/empty.wav"}) {
        int id = backend.audioLoad((assets.root / file).string(), false);
        EXPECT_EQ(backend.audioDuration(id), 0);
        backend.audioFree(id);
      }
  }
  const std::string err = testing::internal::GetCapturedStderr();
  // Neither is what it is named, so neither reaches a decoder.
  EXPECT_EQ(countOf(err, ": not an MP3, Ogg Vorbis or WAV sound"), 2) << err;
  EXPECT_EQ(countOf(err, "garbled.mp3"), 1) << err;
  EXPECT_EQ(countOf(err, "empty.wav"), 1) << err;
}

// The game's first screen with its music, a sound, its mascot and a font all pipes with no
// writer: each is a missing asset, named once, and the window's first frame is drawn.
TEST(SdlBadAssets, PipesAreMissingAssetsAndTheFirstFrameIsDrawn) {
  Watchdog watchdog;
  BadAssets assets;
  const char* const pipes[] = {"audio/soundtrack.mp3", "audio/audio_appear.mp3",
                               "images/start_guy.png", "fonts/SusaBold.ttf"};
  for (const char* file : pipes)
    assets.pipe(file);
  testing::internal::CaptureStderr();
  std::string log;
  int presents = 0;
  {
    engine::SdlBackend backend;
    engine::SdlBackend::Options opt;
    opt.assets = assets.root; // a shown window on the offscreen driver: the loop draws into it
    ASSERT_TRUE(backend.init(opt));
    engine::EngineConfig cfg;
    cfg.assets = assets.root;
    cfg.documents = assets.root / "docs";
    app::App game(backend, cfg);
    game.start(1);
    engine::TimeMs t = 0;
    engine::SdlBackend::Clock clock;
    clock.now = [&] { return t; };
    clock.wait = [&](engine::TimeMs ms) {
      t += ms;
      if (backend.presents() > 0) {
        SDL_Event quit{};
        quit.type = SDL_QUIT;
        SDL_PushEvent(&quit);
      }
    };
    backend.run(game.engine(), clock);
    presents = backend.presents();
    log = problemsLogged(game.engine());
  }
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_GE(presents, 1);
  for (const char* file : pipes)
    EXPECT_EQ(countOf(log + err, fs::path(file).stem().string()), 1) << file << "\n" << log << err;
  EXPECT_EQ(countOf(log, "log missing sound audio/soundtrack.mp3"), 1) << log;
  EXPECT_EQ(countOf(log, "log missing sound audio/audio_appear.mp3"), 1) << log;
  EXPECT_EQ(countOf(log, "log missing image images/start_guy.png"), 1) << log;
}

// A few hundred bytes that declare a 20000x20000 picture, a sound effect over a minute and
// a chained Ogg file whose second link runs past the minute: each is refused from its header
// with one line, and the process's peak memory barely moves. The same minute as music still
// streams.
TEST(SdlBadAssets, HugePictureAndLongSoundsAreRefusedBeforeDecoding) {
  using namespace testing_support;
  BadAssets assets;
  writeBytes(assets.root / "images/huge.png", pngDeclaring(20000, 20000));
  assets.write("audio/long.wav", wavOf(8000, 61));
  assets.write("audio/long.ogg", oggVorbisOf(8000, 1, 1) + oggVorbisOf(8000, 61, 2));
  testing::internal::CaptureStderr();
  long grownKb = 0;
  engine::TimeMs musicMs = 0;
  {
    engine::SdlBackend backend;
    ASSERT_TRUE(startOffscreen(backend, assets.root));
    engine::EngineConfig cfg;
    cfg.assets = assets.root;
    cfg.keepLog = false;
    engine::Engine e(backend, cfg);
    e.scenes().add("huge", [] {
      return std::make_shared<TestScene>([](engine::Scene& scene) {
        scene.view()->insert(engine::newImage("images/huge.png", 200, 200));
      });
    });
    e.scenes().gotoScene("huge");
    e.flush();
    const fs::path shot = assets.root / "shot.png";
    const long before = peakKb();
    for (int visit = 0; visit < 2; ++visit) {
      ASSERT_TRUE(backend.screenshot(e, shot.string()));
      for (const char* file : {"audio/long.wav", "audio/long.ogg"}) {
        int id = backend.audioLoad((assets.root / file).string(), false);
        EXPECT_EQ(backend.audioDuration(id), 0) << file;
        backend.audioFree(id);
      }
    }
    int music = backend.audioLoad((assets.root / "audio/long.wav").string(), true);
    musicMs = backend.audioDuration(music);
    backend.audioFree(music);
    grownKb = peakKb() - before;
  }
  const std::string err = testing::internal::GetCapturedStderr();
  for (const char* file : {"huge.png", "long.wav", "long.ogg"})
    EXPECT_EQ(countOf(err, file), 1) << file << "\n" << err;
  EXPECT_EQ(countOf(err, "20000x20000 pixels, more than 4096 on a side"), 1) << err;
  EXPECT_EQ(countOf(err, "61.0 s long, more than 60 s"), 1) << err;
  EXPECT_EQ(countOf(err, "62.0 s long, more than 60 s"), 1) << err;
  EXPECT_NEAR(double(musicMs), 61000, 100);
  EXPECT_LT(grownKb, 32 * 1024);
}

// A sound file this user may not read: one line that says so, however often it is loaded.
// Run in a child that, under root, gives up root first, as permission bits do not stop root.
TEST(SdlBadAssets, UnreadableSoundIsReportedOnce) {
  Watchdog watchdog;
  BadAssets assets;
  const fs::path sound = assets.root / "audio/locked.wav";
  assets.write("audio/locked.wav", testing_support::wavOf(8000, 0.5));
  ::chmod(sound.c_str(), 0);
  const fs::path errFile = assets.root / "stderr.txt";
  std::ofstream(errFile).close();
  pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    int err = ::open(errFile.c_str(), O_WRONLY | O_TRUNC);
    ::dup2(err, 2);
    if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0))
      ::_exit(3);
    engine::SdlBackend backend;
    if (!startOffscreen(backend, assets.root))
      ::_exit(4);
    for (int visit = 0; visit < 3; ++visit) {
      int id = backend.audioLoad(sound.string(), false);
      if (backend.audioDuration(id) != 0)
        ::_exit(5);
      backend.audioFree(id);
    }
    ::_exit(0);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  ASSERT_EQ(WEXITSTATUS(status), 0);
  std::ifstream in(errFile);
  std::stringstream text;
  text << in.rdbuf();
  const std::string err = text.str();
  EXPECT_EQ(countOf(err, "locked.wav"), 1) << err;
  EXPECT_EQ(countOf(err, "cannot use " + sound.string() + ": Permission denied"), 1) << err;
}

// What the headers of the shipped sounds declare is what they decode to, so the limit
// refuses none of them by mistake, and each plays through the asset opener.
TEST(SdlBadAssets, ShippedSoundsDeclareTheLengthTheyDecodeTo) {
  const fs::path audio = fs::path(QUIZ_SOURCE_ASSETS) / "audio";
  if (!fs::is_directory(audio))
    GTEST_SKIP() << "no generated assets";
  engine::SdlBackend backend;
  ASSERT_TRUE(startOffscreen(backend, QUIZ_SOURCE_ASSETS));
  int freq = 0, channels = 0;
  Uint16 format = 0;
  ASSERT_TRUE(Mix_QuerySpec(&freq, &format, &channels));
  int checked = 0;
  for (const auto& entry : fs::directory_iterator(audio)) {
    const std::string file = entry.path().string();
    SCOPED_TRACE(file);
    engine::AssetFile asset = engine::openAsset(file);
    ASSERT_GE(asset.fd, 0);
    std::string why;
    auto header = engine::readSoundHeader(asset.fd, why);
    ::close(asset.fd);
    Mix_Chunk* chunk = Mix_LoadWAV(file.c_str());
    ASSERT_TRUE(chunk);
    const double decoded =
        1000.0 * chunk->alen / (double(freq) * channels * (SDL_AUDIO_BITSIZE(format) / 8));
    Mix_FreeChunk(chunk);
    ASSERT_TRUE(header) << why;
    EXPECT_NEAR(double(header->ms), decoded, 150 + decoded * 0.02);
    // Each loads as the game loads it, the music as a stream.
    const bool music = entry.path().filename() == "soundtrack.mp3";
    if (!music) {
      EXPECT_LE(header->ms, engine::kMaxSoundMs);
    }
    int id = backend.audioLoad(file, music);
    EXPECT_NEAR(double(backend.audioDuration(id)), decoded, 150 + decoded * 0.02);
    backend.audioFree(id);
    ++checked;
  }
  EXPECT_GT(checked, 0);
}

} // namespace
