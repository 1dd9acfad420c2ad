#pragma once
#include "engine/scene.h"

#include <memory>

namespace app {
class App;
}

namespace scenes::menu {

// The category grid menu_game: heading, back and settings buttons, mascot and
// the twelve thumbnails with their best stars.
std::shared_ptr<engine::Scene> makeMenuGame(app::App& app);

} // namespace scenes::menu
