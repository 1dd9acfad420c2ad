#include "engine/content_view.h"

#include <gtest/gtest.h>

using engine::ContentView;

TEST(ContentView, FillsAndCropsEquallyOnBothSides) {
  struct Case {
    double w, h, scale, offsetX, offsetY;
  };
  const Case cases[] = {
      {480, 320, 1, 0, 0},                                   // exact
      {960, 640, 2, 0, 0},                                   // exact, twice
      {800, 600, 1.875, -50, 0},                             // taller: sides cropped
      {854, 480, 1.779166666666667, 0, -44.666666666666667}, // wider: top and bottom cropped
      {1200, 500, 2.5, 0, -150},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
    auto v = ContentView::fill(c.w, c.h);
    EXPECT_NEAR(v.scale, c.scale, 1e-9);
    EXPECT_NEAR(v.offsetX, c.offsetX, 1e-9);
    EXPECT_NEAR(v.offsetY, c.offsetY, 1e-9);
    // The content's centre is the surface's centre, and the mapping round-trips.
    EXPECT_NEAR(v.toPixelX(240), c.w / 2, 1e-9);
    EXPECT_NEAR(v.toPixelY(160), c.h / 2, 1e-9);
    EXPECT_NEAR(v.toContentX(v.toPixelX(37.5)), 37.5, 1e-9);
    EXPECT_NEAR(v.toContentY(v.toPixelY(301)), 301, 1e-9);
  }
  // A minimised window must not divide by zero.
  EXPECT_EQ(ContentView::fill(0, 0).scale, 1);
}
