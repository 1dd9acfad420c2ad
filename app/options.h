#pragma once
#include "engine/engine.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>

namespace app {

// The largest window side, in pixels, a launch or a script may ask for: larger sizes are a
// typing slip, not a desktop.
constexpr int kMaxWindowSide = 16384;

// One launch of the game as the command line and the environment ask for
// it, checked whole before any window, sound device or file is opened.
struct LaunchConfig {
  bool headless = false;
  bool log = false;        // print the event trace on standard output
  bool fullscreen = false; // the window starts in desktop fullscreen
  std::string script;      // a file, "-" for standard input, empty for none
  engine::EngineConfig engine;
  std::optional<uint32_t> seed;
  std::optional<std::string> firstScene;

  // Scripted and headless runs print the trace; the windowed game only on request.
  bool printsTrace() const { return headless || !script.empty() || log; }
};

// The launch, or no value with the exit code: 0 after --help (printed on
// `out`), 2 after one line on `err` naming what is wrong.
struct ParsedOptions {
  std::optional<LaunchConfig> launch;
  int exitCode = 0;
};
ParsedOptions parseOptions(int argc, const char* const* argv, std::ostream& out, std::ostream& err);

// The assets root when --assets is not given, for the game's executable at `exe` (empty
// when unknown): the installed ../share/french_quiz/assets beside it, else an assets/
// folder beside it, else the source tree it was built from.
std::filesystem::path defaultAssets(const std::filesystem::path& exe);

// The one line that refuses a script file that cannot be read.
std::string unreadableScript(const std::string& file);

} // namespace app
