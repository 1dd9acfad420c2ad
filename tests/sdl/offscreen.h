#pragma once
#include "engine/backend/sdl/sdl_backend.h"
#include "engine/scene.h"

#include <filesystem>
#include <functional>

// The SDL backend as CI has it: no window on screen, assets from `assets`.
inline bool startOffscreen(engine::SdlBackend& backend, const std::filesystem::path& assets) {
  engine::SdlBackend::Options opt;
  opt.offscreen = true;
  opt.assets = assets;
  return backend.init(opt);
}

// A scene whose display objects a test builds.
class TestScene : public engine::Scene {
public:
  explicit TestScene(std::function<void(engine::Scene&)> build) : build_(std::move(build)) {}
  void create() override { build_(*this); }

private:
  std::function<void(engine::Scene&)> build_;
};
