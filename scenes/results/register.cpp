#include "app/scene_registry.h"

namespace scenes {
void registerResultsScenes(app::App&) {}
} // namespace scenes
