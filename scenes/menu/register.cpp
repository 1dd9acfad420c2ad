#include "app/scene_registry.h"

namespace scenes {
void registerMenuScenes(app::App&) {}
} // namespace scenes
