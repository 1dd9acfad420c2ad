#include "app/options.h"

#include "app/app.h"
#include "engine/format.h"

#include <CLI/CLI.hpp>

#include <charconv>
#include <cstdlib>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace app {

namespace {

// An environment variable that names a folder; a relative one counts as
// unset, as desktop conventions say, so scores never land under whatever the
// working directory happens to be.
std::optional<fs::path> folderFromEnv(const char* var) {
  const char* v = std::getenv(var);
  if (!v || !*v || v[0] != '/')
    return std::nullopt;
  return fs::path(v);
}

std::optional<fs::path> defaultDocuments() {
  if (auto xdg = folderFromEnv("XDG_DATA_HOME"))
    return *xdg / "french_quiz";
  if (auto home = folderFromEnv("HOME"))
    return *home / ".local/share/french_quiz";
  return std::nullopt;
}

// The locale's name without its encoding ("es_ES.UTF-8" -> "es_ES"); no value
// for the C locale.
std::optional<std::string> defaultLanguage() {
  // The first variable that is set and not empty decides alone: with LC_ALL=C and LANG=fr_FR.UTF-8
  // the result is no value, and LANG is not looked at.
  for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* v = std::getenv(var);
    if (v && *v) {
      std::string s = v;
      s = s.substr(0, s.find_first_of(".@"));
      if (s == "C" || s == "POSIX" || s.empty())
        return std::nullopt;
      return s;
    }
  }
  return std::nullopt;
}

// Headless runs are held to the window's range too: one size rule for every launch.
bool parseScreen(const std::string& s, int& w, int& h) {
  char x = 0;
  std::istringstream in(s);
  return (in >> w >> x >> h) && x == 'x' && w > 0 && h > 0 && w <= kMaxWindowSide &&
         h <= kMaxWindowSide && in.eof();
}

// Digits only: a sign, a blank or a fraction is refused rather than wrapped
// or cut off.
std::optional<uint32_t> parseSeed(const std::string& s) {
  uint32_t v = 0;
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  // Parsing must use up the whole text: "12.5" stops at the point and is refused, and 4294967296
  // is refused as out of range.
  if (s.empty() || ec != std::errc() || p != s.data() + s.size())
    return std::nullopt;
  return v;
}

bool readableRegularFile(const std::string& path) {
  struct stat st {};
  // stat follows symbolic links, so a link to a regular file passes, while a folder or a pipe is
  // refused whatever its permissions.
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && ::access(path.c_str(), R_OK) == 0;
}

} // namespace

// The installed tree comes first, so an installed game never reads a source tree that
// may since have changed or gone; a build-tree binary has none and keeps the source's.
fs::path defaultAssets(const fs::path& exe) {
  if (!exe.empty()) {
    std::error_code ec;
    const fs::path bin = exe.parent_path();
    for (const fs::path& dir : {bin / QUIZ_INSTALLED_ASSETS, bin / "assets"})
      if (fs::is_directory(dir, ec))
        return dir.lexically_normal();
  }
  return QUIZ_SOURCE_ASSETS;
}

std::string unreadableScript(const std::string& file) {
  return "--script: cannot read the file " + file;
}

ParsedOptions parseOptions(int argc, const char* const* argv, std::ostream& out,
                           std::ostream& err) {
  CLI::App cli{"A picture-vocabulary quiz of French words for young children."};
  LaunchConfig launch;
  std::string model = "Desktop", assets;
  std::optional<std::string> screen, script, seed, dataDir, language;
  cli.add_flag("--headless", launch.headless, "Run without window or sound, on a virtual clock");
  cli.add_option("--script", script, "Play a script file ('-' reads standard input)");
  cli.add_flag("--log", launch.log, "Print the event log on standard output");
  cli.add_flag("--fullscreen", launch.fullscreen, "Start the window in desktop fullscreen");
  cli.add_option("--screen", screen, "Window size in pixels at start, WxH; sets the layout");
  cli.add_option("--model", model, "Hardware model name the system reports");
  cli.add_option("--language", language, "Interface language the system reports");
  cli.add_option("--seed", seed, "Seed of the random generator");
  cli.add_option("--data-dir", dataDir, "Where the best scores are kept");
  cli.add_option("--assets", assets, "Assets root (images/, audio/, fonts/)");
  cli.add_option("--first-scene", launch.firstScene,
                 "Start on this scene instead of the start screen, with the score at 0");

  // A value typed on the command line may hold a line break; the refusal stays one line.
  auto refuse = [&](const std::string& why) {
    err << engine::escapeControls(why) << '\n';
    return ParsedOptions{std::nullopt, 2};
  };
  try {
    cli.parse(argc, argv);
  } catch (const CLI::CallForHelp&) {
    out << cli.help();
    return {std::nullopt, 0};
  } catch (const CLI::ParseError& e) {
    return refuse(e.what());
  }

  engine::EngineConfig& cfg = launch.engine;
  cfg.screenW = launch.headless ? 480 : 960;
  cfg.screenH = launch.headless ? 320 : 640;
  if (screen && !parseScreen(*screen, cfg.screenW, cfg.screenH))
    return refuse("--screen expects WxH, each from 1 to " + std::to_string(kMaxWindowSide) +
                  " pixels, e.g. 960x640");
  if (seed && !(launch.seed = parseSeed(*seed)))
    return refuse("--seed expects a whole number from 0 to 4294967295");
  if (script && *script != "-" && !readableRegularFile(*script))
    return refuse(unreadableScript(*script));
  launch.script = script.value_or("");
  if (launch.firstScene && !sceneRegistered(*launch.firstScene))
    return refuse("--first-scene: no scene named " + *launch.firstScene);
  if (dataDir) {
    if (dataDir->empty())
      return refuse("--data-dir needs a folder");
    cfg.documents = *dataDir;
  } else if (auto documents = defaultDocuments()) {
    cfg.documents = *documents;
  } else {
    return refuse("neither XDG_DATA_HOME nor HOME is set: name a folder for the scores with "
                  "--data-dir");
  }
  cfg.model = model;
  cfg.language = language ? language : defaultLanguage();
  if (assets.empty()) {
    std::error_code ec; // no /proc: the compiled-in path
    cfg.assets = defaultAssets(fs::read_symlink("/proc/self/exe", ec));
  } else {
    cfg.assets = assets;
  }
  cfg.keepLog = false;
  return {launch, 0};
}

} // namespace app
