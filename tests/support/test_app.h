#pragma once
#include "app/app.h"
#include "app/script.h"
#include "engine/backend/headless/headless_backend.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace testing_support {

// A physical screen of w by h pixels, everything else as the engine defaults it.
inline engine::EngineConfig screen(int w, int h) {
  engine::EngineConfig cfg;
  cfg.screenW = w;
  cfg.screenH = h;
  return cfg;
}

// A fresh app on the headless backend with its own empty documents directory.
// Assets default to an empty directory, so every image and sound is a stand-in
// and runs do not depend on what the build generated.
struct TestApp {
  explicit TestApp(engine::EngineConfig cfg = {}, uint32_t seed = 1234, bool start = true);
  ~TestApp();

  engine::HeadlessBackend backend;
  std::filesystem::path docs;
  std::unique_ptr<app::App> app;

  engine::Engine& e() { return app->engine(); }
  app::Globals& g() { return app->g(); }

  void wait(engine::TimeMs ms) { e().advanceBy(ms); }
  void goTo(const std::string& scene);
  // Touch phases at a point or at the centre of a named object (which must exist).
  void down(double x, double y) { e().touch(engine::TouchPhase::Began, x, y); }
  void up(double x, double y) { e().touch(engine::TouchPhase::Ended, x, y); }
  void cancel(double x, double y) { e().touch(engine::TouchPhase::Cancelled, x, y); }
  void down(const std::string& name);
  void up(const std::string& name);
  void tap(const std::string& name);
  // Plays script lines; returns the script's exit code.
  int script(const std::string& text);

  engine::Obj find(const std::string& name); // in the shown scene; null when absent
  std::string scene() { return e().scenes().currentName(); }

  // Log lines (without the "@T " stamp) since the last clearLog().
  std::vector<std::string> events() const;
  // Events with their time stamps, "@T text".
  const std::vector<std::string>& stamped() const { return app->engine().log().lines(); }
  bool logged(const std::string& text) const;
  // Time of the first event equal to text, or -1.
  engine::TimeMs timeOf(const std::string& text) const;
  void clearLog() { e().log().clear(); }
};

} // namespace testing_support
