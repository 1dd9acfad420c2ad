/*
 * Registers the loading overlay by name, with a factory that builds a new scene per call.
 */
#include "app/app.h"
#include "app/scene_registry.h"
#include "scenes/overlay/overlay_scene.h"

namespace scenes {

void registerOverlayScenes(app::App& app) {
  app.engine().scenes().add("overlay_scene",
                            [&app]() { return std::make_shared<overlay::OverlayScene>(app); });
}

} // namespace scenes
