#include "app/app.h"
#include "app/script.h"
#include "engine/backend/headless/headless_backend.h"
#ifdef QUIZ_HAVE_SDL
#include "engine/backend/sdl/sdl_backend.h"
#endif

#include <CLI/CLI.hpp>

#include <cstdlib>
#include <fstream>
#include <iostream>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

fs::path defaultDocuments() {
  const char* xdg = std::getenv("XDG_DATA_HOME");
  if (xdg && *xdg)
    return fs::path(xdg) / "french_quiz";
  const char* home = std::getenv("HOME");
  return fs::path(home && *home ? home : ".") / ".local/share/french_quiz";
}

fs::path defaultAssets() {
  std::error_code ec;
  fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  if (!ec && fs::is_directory(exe.parent_path() / "assets", ec))
    return exe.parent_path() / "assets";
  return QUIZ_SOURCE_ASSETS;
}

// The locale's name without its encoding ("es_ES.UTF-8" -> "es_ES"); no value
// for the C locale.
std::optional<std::string> defaultLanguage() {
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

bool parseScreen(const std::string& s, int& w, int& h) {
  char x = 0;
  std::istringstream in(s);
  return (in >> w >> x >> h) && x == 'x' && w > 0 && h > 0 && in.eof();
}

} // namespace

int main(int argc, char** argv) {
  CLI::App cli{"A picture-vocabulary quiz of French words for young children."};
  bool headless = false, fullscreen = false;
  std::string script, screen, model = "Desktop", dataDir, assets;
  std::optional<std::string> language;
  std::optional<uint32_t> seed;
  std::optional<std::string> firstScene;
  cli.add_flag("--headless", headless, "Run without window or sound, on a virtual clock");
  cli.add_flag("--fullscreen", fullscreen, "Start the window in desktop fullscreen");
  cli.add_option("--script", script, "Play a script file ('-' reads standard input)");
  cli.add_option("--screen", screen, "Physical screen size in pixels, WxH");
  cli.add_option("--model", model, "Hardware model name the system reports");
  cli.add_option("--language", language, "Interface language the system reports");
  cli.add_option("--seed", seed, "Seed of the random generator");
  cli.add_option("--data-dir", dataDir, "Documents directory");
  cli.add_option("--assets", assets, "Assets root (images/, audio/, fonts/)");
  cli.add_option("--first-scene", firstScene,
                 "Start on this scene instead of the start screen, with the score at 0");
  CLI11_PARSE(cli, argc, argv);

  engine::EngineConfig cfg;
  cfg.screenW = headless ? 480 : 960;
  cfg.screenH = headless ? 320 : 640;
  if (!screen.empty() && !parseScreen(screen, cfg.screenW, cfg.screenH)) {
    std::cerr << "--screen expects WxH, e.g. 960x640\n";
    return 2;
  }
  cfg.model = model;
  cfg.language = language ? language : defaultLanguage();
  cfg.documents = dataDir.empty() ? defaultDocuments() : fs::path(dataDir);
  cfg.assets = assets.empty() ? defaultAssets() : fs::path(assets);
  cfg.keepLog = false;

  std::ifstream scriptFile;
  std::istream* in = nullptr;
  if (!script.empty()) {
    if (script == "-") {
      in = &std::cin;
    } else {
      scriptFile.open(script);
      if (!scriptFile) {
        std::cerr << "cannot read script " << script << "\n";
        return 2;
      }
      in = &scriptFile;
    }
  }
  auto print = [](const std::string& line) { std::cout << line << '\n'; };
  auto knownFirstScene = [&](app::App& game) {
    if (firstScene && !game.engine().scenes().has(*firstScene)) {
      std::cerr << "--first-scene: no scene named " << *firstScene << "\n";
      return false;
    }
    return true;
  };

  if (headless) {
    engine::HeadlessBackend backend;
    app::App game(backend, cfg);
    if (!knownFirstScene(game))
      return 2;
    game.engine().log().setSink(print);
    game.start(seed, firstScene);
    int rc = in ? app::runScript(game, *in) : 0;
    std::cout.flush();
    return rc;
  }

#ifdef QUIZ_HAVE_SDL
  engine::SdlBackend backend;
  engine::SdlBackend::Options opt;
  opt.windowW = cfg.screenW;
  opt.windowH = cfg.screenH;
  opt.offscreen = in != nullptr;
  opt.fullscreen = fullscreen;
  opt.assets = cfg.assets;
  if (!backend.init(opt))
    return 1;
  app::App game(backend, cfg);
  if (!knownFirstScene(game))
    return 2;
  game.engine().log().setSink(print);
  game.start(seed, firstScene);
  if (in) {
    // Scripts keep the virtual clock; frames are drawn only for screenshots.
    app::WindowHooks window{
        [&](int w, int h) { return backend.resizeWindow(game.engine(), w, h); },
        [&](const std::string& k, bool& quit) { return backend.pressKey(game.engine(), k, quit); }};
    int rc = app::runScript(
        game, *in, [&](const std::string& file) { return backend.screenshot(game.engine(), file); },
        window);
    std::cout.flush();
    return rc;
  }
  return backend.run(game.engine());
#else
  std::cerr << "built without the SDL backend: use --headless\n";
  return 1;
#endif
}
