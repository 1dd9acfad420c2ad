#pragma once
#include "engine/backend/sdl/sdl_backend.h"

#include <filesystem>

// The SDL backend as CI has it: no window on screen, assets from `assets`.
inline bool startOffscreen(engine::SdlBackend& backend, const std::filesystem::path& assets) {
  engine::SdlBackend::Options opt;
  opt.offscreen = true;
  opt.assets = assets;
  return backend.init(opt);
}
