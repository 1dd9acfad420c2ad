/*
 * Turns the command line into a checked launch, opens the script it names, if there is one, and
 * hands both to the headless or the SDL runner, whose result becomes the exit code.
 */
#include "app/options.h"
#include "app/run.h"
#include "engine/format.h"

#include <fstream>
#include <iostream>

int main(int argc, char** argv) {
  app::ParsedOptions parsed = app::parseOptions(argc, argv, std::cout, std::cerr);
  if (!parsed.launch)
    return parsed.exitCode;
  const app::LaunchConfig& launch = *parsed.launch;

  // Declared at this level because script may point to it until the runner returns.
  std::ifstream scriptFile;
  std::istream* script = nullptr;
  if (launch.script == "-") {
    script = &std::cin;
  } else if (!launch.script.empty()) {
    scriptFile.open(launch.script);
    // parseOptions has tested the file already, but it may have gone or changed since then.
    if (!scriptFile) {
      std::cerr << engine::escapeControls(app::unreadableScript(launch.script)) << "\n";
      return 2;
    }
    script = &scriptFile;
  }

  if (launch.headless)
    return app::runHeadless(launch, script);
#ifdef QUIZ_HAVE_SDL
  return app::runSdl(launch, script);
#else
  std::cerr << "built without the SDL backend: use --headless\n";
  return 1;
#endif
}
