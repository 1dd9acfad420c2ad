#include "app/app.h"
#include "app/scene_registry.h"

namespace scenes {

namespace {
// Placeholder start screen until the real one lands.
class StandInStart : public app::AppScene {
public:
  using AppScene::AppScene;
};
} // namespace

void registerStartScenes(app::App& app) {
  app.engine().scenes().add("menu_start",
                            [&app](const std::string&) { return std::make_shared<StandInStart>(app); });
}
} // namespace scenes
