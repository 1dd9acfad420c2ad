#include "app/scene_registry.h"

namespace scenes {
void registerQuizScenes(app::App&) {}
} // namespace scenes
