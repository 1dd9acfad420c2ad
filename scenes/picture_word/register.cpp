#include "app/scene_registry.h"

namespace scenes {
void registerPictureWordScenes(app::App&) {}
} // namespace scenes
