#include "app/app.h"

#include "app/config.h"
#include "engine/backend/headless/headless_backend.h"
#include "storage/best_score.h"

#include <chrono>

namespace app {

static engine::EngineConfig withContent(engine::EngineConfig cfg) {
  // Replaces whatever content the caller had set; cfg is a copy, so the caller's own configuration
  // stays as it was.
  cfg.content = config;
  return cfg;
}

App::App(engine::Backend& backend, engine::EngineConfig cfg)
    : engine_(backend, withContent(std::move(cfg))) {
  registerAllScenes(*this);
}

bool sceneRegistered(const std::string& name) {
  // Registering only stores factories: nothing is created, loaded or opened.
  engine::HeadlessBackend none;
  App probe(none, {});
  return probe.engine().scenes().has(name);
}

void App::start(std::optional<uint32_t> seed, std::optional<std::string> firstScene) {
  Globals& g = globals_;
  engine::Engine& e = engine_;

  const engine::Metrics& m = e.metrics();
  g.screenW = m.contentW;
  g.screenH = m.contentH;
  g.viewableScreenW = m.viewableW;
  g.viewableScreenH = m.viewableH;
  g.screenOffsetW = m.offsetW;
  g.screenOffsetH = m.offsetH;
  g.top = m.top;
  g.imageSuffix = m.imageSuffix;

  g.fontName_1 = "Lato-Bold";
  g.fontName_2 = "Lato-Regular";
  g.fontName_3 = "SusaBold";

  e.setStatusBarHidden(true);
  // Once the console is connected, so each removal is told where the user reads problems.
  e.files().removeStaleTemps(storage::isOwnFile);

  g.soundAppear = e.loadSound("audio/audio_appear.mp3");
  g.soundCorrect = e.loadSound("audio/audio_correct.mp3");
  g.soundIncorrect = e.loadSound("audio/audio_incorrect.mp3");

  // The only seeding: the clock in whole seconds, unless a seed is given.
  uint32_t s = seed ? *seed
                    : static_cast<uint32_t>(std::chrono::duration_cast<std::chrono::seconds>(
                                                std::chrono::system_clock::now().time_since_epoch())
                                                .count());
  e.seed(s);

  e.setMultitouch(false);
  g.counter_game = 1;

  if (firstScene) {
    g.currentScore = 0;
    e.scenes().gotoScene(*firstScene);
  } else {
    e.scenes().gotoScene("menu_start");
  }
  e.flush();
}

} // namespace app
