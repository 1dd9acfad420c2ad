#include "app/scene_registry.h"

namespace scenes {
void registerOverlayScenes(app::App&) {}
} // namespace scenes
