#pragma once
#include "app/globals.h"
#include "engine/engine.h"

#include <memory>
#include <optional>
#include <string>

namespace app {

// One app: the engine and the shared state. Tests build a fresh one each.
class App {
public:
  App(engine::Backend& backend, engine::EngineConfig cfg);

  // Start-up, once per launch: metrics, fonts, status bar, shared sounds,
  // random seed, single touch, the level counter, then the start screen, or
  // `firstScene` with the score at 0 (a sequence entered by name needs a score).
  void start(std::optional<uint32_t> seed = std::nullopt,
             std::optional<std::string> firstScene = std::nullopt);

  engine::Engine& engine() { return engine_; }
  Globals& g() { return globals_; }

private:
  engine::Engine engine_;
  Globals globals_;
};

// Base of every screen of the system: it reaches the app, and through it the
// engine and the shared state.
class AppScene : public engine::Scene {
public:
  explicit AppScene(App& a) : app(a) {}
  engine::Engine& eng() { return app.engine(); }
  Globals& g() { return app.g(); }
  App& app;
};

// Screens with a tablet layout choose it by this exact model name, on each creation.
inline bool isTablet(const engine::Engine& e) {
  return e.model() == "iPad";
}

// Each subsystem adds its scenes by name.
void registerAllScenes(App& app);
// Whether a scene of that name is registered, asked without a window or sound.
bool sceneRegistered(const std::string& name);

} // namespace app
