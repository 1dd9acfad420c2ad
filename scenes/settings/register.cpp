#include "app/scene_registry.h"

namespace scenes {
void registerSettingsScenes(app::App&) {}
} // namespace scenes
