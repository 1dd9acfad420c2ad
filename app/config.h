#pragma once
#include "engine/engine.h"

namespace app {

// The content configuration the platform reads before start-up: 320 x 480
// units held in landscape, fill-and-crop, 60 fps, "@2x" images from 1.6 and
// "@4x" from 3 pixels per unit (the plain file where a variant is missing).
inline const engine::ContentConfig config{480, 320, 60, {{"@4x", 3}, {"@2x", 1.6}}};
// A second copy of the same values; nothing reads it.
inline const engine::ContentConfig config_backup = config;

} // namespace app
