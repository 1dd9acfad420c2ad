/*
 * Pins down by value alone, with no window, font or audio device opened, when a store link is
 * given, how a font name splits and how long a sample lasts.
 */
#include "engine/backend/sdl/sdl_helpers.h"

#include <gtest/gtest.h>

using namespace engine::sdl;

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
  // A style is split off only when a family name is left before it, so "Bold" and "Lato-" stay
  // whole.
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
  // 4000000000 bytes are 1000000000 frames of 4 bytes; times 1000 over 44100 gives 22675736.96,
  // cut to whole milliseconds. The product needs more than 32 bits.
  EXPECT_EQ(sampleMs(4000000000UL, 44100, 2, 2), 22675736); // no overflow on long files
  EXPECT_EQ(sampleMs(100, 0, 2, 2), 0);                     // no device spec
}
