/*
 * Plays a launch on the headless backend and returns the script's result, or 0 straight after
 * start when there is no script.
 */
#include "app/app.h"
#include "app/run.h"
#include "app/script.h"
#include "engine/backend/headless/headless_backend.h"

#include <iostream>

namespace app {

int runHeadless(const LaunchConfig& launch, std::istream* script) {
  engine::HeadlessBackend backend;
  App game(backend, launch.engine);
  // Connected before start, so that events logged during start-up reach the trace too.
  connectConsole(game.engine().log(), launch);
  game.start(launch.seed, launch.firstScene);
  int rc = script ? runScript(game, *script) : 0;
  std::cout.flush();
  return rc;
}

} // namespace app
