/*
 * Plays one launch on the SDL backend, either live or from a script, and returns the exit code.
 */
#include "app/app.h"
#include "app/run.h"
#include "app/script.h"
#include "engine/backend/sdl/sdl_backend.h"

#include <iostream>

namespace app {

int runSdl(const LaunchConfig& launch, std::istream* script) {
  // Declared before the game, so it is destroyed after the engine that was built on it.
  engine::SdlBackend backend;
  engine::SdlBackend::Options opt;
  opt.windowW = launch.engine.screenW;
  opt.windowH = launch.engine.screenH;
  opt.offscreen = script != nullptr;
  opt.fullscreen = launch.fullscreen;
  opt.assets = launch.engine.assets;
  opt.title = QUIZ_APP_NAME;
  if (!backend.init(opt))
    return 1;
  App game(backend, launch.engine);
  // Must come before start, whose stale-file removals and first events would otherwise find no
  // sink.
  connectConsole(game.engine().log(), launch);
  game.start(launch.seed, launch.firstScene);
  if (script) {
    // Scripts keep the virtual clock; frames are drawn only for screenshots.
    WindowHooks window{
        [&](int w, int h) { return backend.resizeWindow(game.engine(), w, h); },
        [&](const std::string& k, bool& quit) { return backend.pressKey(game.engine(), k, quit); }};
    int rc = runScript(
        game, *script,
        [&](const std::string& file) { return backend.screenshot(game.engine(), file); }, window);
    // Scripted lines are not flushed one by one, so the rest is pushed out here.
    std::cout.flush();
    return rc;
  }
  return backend.run(game.engine());
}

} // namespace app
