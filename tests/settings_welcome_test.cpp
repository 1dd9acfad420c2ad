// The welcome pane: the maker's logo as a link and the two sibling-app images.
#include "tests/support/log_helpers.h"
#include "tests/support/test_app.h"

#include <gtest/gtest.h>

#include <string>

using testing_support::anyPrefixed;
using testing_support::countOf;
using testing_support::layerObjects;
using testing_support::TestApp;

namespace {

// Opens the welcome pane in a fresh app with the log cleared, and with the clock still at 0 for
// the times checked below.
struct Welcome {
  TestApp t;
  Welcome() {
    t.goTo("menu_settings");
    t.clearLog();
  }
};

const std::string kSite = "native.url https://example.org/";

} // namespace

TEST(SettingsWelcome, SiblingAppImagesSitUnderTheText) {
  Welcome w;
  // The two images differ slightly in width, 101 and 105, but share height and y. Their x values
  // lie 60 to either side of 302.4.
  struct Image {
    const char* name;
    const char* src;
    double w, x;
  };
  for (const Image i :
       {Image{"alsoTry_settings", "images/start_alsoTry_settings.png", 101, 242.4},
        Image{"alsoTry_settings2", "images/start_alsoTry_settings2.png", 105, 362.4}}) {
    SCOPED_TRACE(i.name);
    auto o = w.t.find(i.name);
    ASSERT_TRUE(o);
    EXPECT_EQ(o->src, i.src);
    EXPECT_EQ(o->width, i.w);
    EXPECT_EQ(o->height, 75);
    EXPECT_NEAR(o->x, i.x, 1e-9);
    EXPECT_EQ(o->y, 256);
  }
  // Drawn last, after the maker's logo.
  const auto& objects = layerObjects(w.t);
  // Fatal on failure because the last three entries, 17 to 19, are indexed next.
  ASSERT_EQ(objects.size(), 20u);
  EXPECT_EQ(objects[17]->name, "logo_velmora");
  EXPECT_EQ(objects[18]->name, "alsoTry_settings");
  EXPECT_EQ(objects[19]->name, "alsoTry_settings2");
}

// The logo acts when the touch ends, in whatever way it ends: on the logo, away from it or by a
// cancel. Each way gets a fresh app, so one case's log line cannot satisfy another.
TEST(SettingsWelcome, LogoDimsSilentlyAndOpensTheSite100msAfterTheTouchEndsOrIsCancelled) {
  enum class Finish { ReleaseOnLogo, ReleaseElsewhere, Cancel };
  for (Finish finish : {Finish::ReleaseOnLogo, Finish::ReleaseElsewhere, Finish::Cancel}) {
    SCOPED_TRACE(int(finish));
    Welcome w;
    auto logo = w.t.find("logo_velmora");
    w.t.down("logo_velmora");
    EXPECT_EQ(logo->alpha, 0.7);
    // Four times the opening delay, so a timer started by the touch itself would show up here.
    w.t.wait(400);
    EXPECT_FALSE(w.t.logged(kSite));
    if (finish == Finish::ReleaseOnLogo)
      w.t.up("logo_velmora");
    else if (finish == Finish::ReleaseElsewhere)
      w.t.up(460, 310);
    else
      w.t.cancel(logo->x, logo->y);
    EXPECT_EQ(logo->alpha, 1);
    // Read after the touch has ended, so the expected time is counted from that moment and not
    // from the press.
    const engine::TimeMs lifted = w.t.e().now();
    w.t.wait(100);
    EXPECT_EQ(w.t.timeOf(kSite), lifted + 100);
    EXPECT_FALSE(anyPrefixed(w.t, "audio.play"));
    EXPECT_EQ(w.t.scene(), "menu_settings");
  }
}

TEST(SettingsWelcome, LogoAnswersEveryPressAndIgnoresATouchThatBeganElsewhere) {
  Welcome w;
  for (int i = 0; i < 3; ++i) {
    w.t.tap("logo_velmora");
    w.t.wait(100);
  }
  // Three presses give three openings. The count is taken again below, after the stray touch, and
  // must not have moved.
  EXPECT_EQ(countOf(w.t, kSite), 3);

  // A touch that began on nothing and is lifted over the logo does not open the site.
  auto logo = w.t.find("logo_velmora");
  w.t.down(460, 310);
  w.t.up(logo->x, logo->y);
  // Twice the 100 ms delay, enough for a wrongly started timer to run out.
  w.t.wait(200);
  EXPECT_EQ(countOf(w.t, kSite), 3);
  EXPECT_EQ(logo->alpha, 1);
}

// The images work the other way round from the logo: they play the sound, and their 100 ms run
// from the touch, so the store page opens even while the finger stays down.
TEST(SettingsWelcome, SiblingImageOpensItsStorePage100msAfterTheTouchBeginsOnEveryPress) {
  struct Sibling {
    const char* name;
    const char* store;
  };
  for (const Sibling s :
       {Sibling{"alsoTry_settings", "native.store org.example.sibling.one google"},
        Sibling{"alsoTry_settings2", "native.store org.example.sibling.two google"}}) {
    SCOPED_TRACE(s.name);
    Welcome w;
    auto o = w.t.find(s.name);
    w.t.down(s.name);
    EXPECT_EQ(o->alpha, 0.7);
    EXPECT_TRUE(w.t.logged("audio.play 1 audio/audio_appear.mp3"));
    // 99 ms and then 1 ms bracket the delay. The touch came at 0, so the line is stamped 100.
    w.t.wait(99);
    EXPECT_FALSE(w.t.logged(s.store));
    w.t.wait(1);
    EXPECT_EQ(w.t.timeOf(s.store), 100); // the finger is still down
    w.t.wait(200);
    w.t.up(460, 310);
    EXPECT_EQ(o->alpha, 1);
    EXPECT_EQ(countOf(w.t, s.store), 1); // lifting only restores the alpha
    // Two more taps bring the total to three, so a long hold does not use the image up.
    for (int i = 0; i < 2; ++i) {
      w.t.tap(s.name);
      w.t.wait(100);
    }
    EXPECT_EQ(countOf(w.t, s.store), 3);
    EXPECT_EQ(w.t.scene(), "menu_settings");
  }
}
