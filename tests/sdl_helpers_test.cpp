#include "engine/backend/sdl/sdl_helpers.h"

#include <gtest/gtest.h>

using namespace engine::sdl;

TEST(SdlContentView, FillsAndCropsEquallyOnBothSides) {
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
    auto v = ContentView::fit(c.w, c.h);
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
  EXPECT_EQ(ContentView::fit(0, 0).scale, 1);
}

TEST(SdlOpener, StorePagesOnlyForPackageIdsOfTheGoogleStore) {
  EXPECT_EQ(storePageUrl("com.example.quiz_2", "google"),
            "https://play.google.com/store/apps/details?id=com.example.quiz_2");
  for (const char* id : {"", "com.example;rm", "a b", "id&x=1", "x/../y", "é"})
    EXPECT_FALSE(storePageUrl(id, "google")) << id;
  EXPECT_FALSE(storePageUrl("com.example.quiz", "apple"));
}

TEST(SdlFonts, NamesSplitIntoFamilyAndStyle) {
  struct Case {
    const char *name, *family, *style;
  };
  const Case cases[] = {
      {"Lato-Bold", "Lato", "Bold"}, {"Lato-Regular", "Lato", "Regular"},
      {"SusaBold", "Susa", "Bold"},  {"DejaVuSans", "DejaVuSans", ""},
      {"Bold", "Bold", ""},          {"Lato-", "Lato-", ""},
  };
  for (const auto& c : cases) {
    FontName f = splitFontName(c.name);
    EXPECT_EQ(f.family, c.family) << c.name;
    EXPECT_EQ(f.style, c.style) << c.name;
  }
}

TEST(SdlMixer, SampleLengthInMilliseconds) {
  EXPECT_EQ(sampleMs(44100 * 2 * 2, 44100, 2, 2), 1000);    // one second of 16-bit stereo
  EXPECT_EQ(sampleMs(48000 * 4 / 2, 48000, 1, 4), 500);     // float mono
  EXPECT_EQ(sampleMs(4000000000UL, 44100, 2, 2), 22675736); // no overflow on long files
  EXPECT_EQ(sampleMs(100, 0, 2, 2), 0);                     // no device spec
}
