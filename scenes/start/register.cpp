/*
 * Registers the start screen's factory; each call of it makes a new MenuStart.
 */
#include "app/app.h"
#include "app/scene_registry.h"
#include "scenes/start/menu_start.h"

namespace scenes {

void registerStartScenes(app::App& app) {
  app.engine().scenes().add("menu_start",
                            [&app]() { return std::make_shared<start::MenuStart>(app); });
}

} // namespace scenes
