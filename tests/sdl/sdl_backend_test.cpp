#include "engine/backend/sdl/sdl_backend.h"

#include <gtest/gtest.h>

// The SDL backend with no display and no sound card, as CI has it.
TEST(SdlBackend, StartsOffscreenAndMeasuresTextWithTheGameFonts) {
  engine::SdlBackend backend;
  engine::SdlBackend::Options opt;
  opt.offscreen = true;
  opt.assets = QUIZ_SOURCE_ASSETS;
  ASSERT_TRUE(backend.init(opt));
  auto size = backend.measureText("SusaBold", 28, " Démarrer ", 0);
  EXPECT_GT(size.w, 0);
  EXPECT_GT(size.h, 0);
}
