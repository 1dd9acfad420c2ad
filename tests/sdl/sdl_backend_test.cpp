#include "tests/sdl/offscreen.h"

#include <gtest/gtest.h>

// The SDL backend with no display and no sound card, as CI has it.
TEST(SdlBackend, StartsOffscreenAndMeasuresTextWithTheGameFonts) {
  engine::SdlBackend backend;
  ASSERT_TRUE(startOffscreen(backend, QUIZ_SOURCE_ASSETS));
  auto size = backend.measureText("SusaBold", 28, " Démarrer ", 0);
  EXPECT_GT(size.w, 0);
  EXPECT_GT(size.h, 0);
}
