// The frame the four settings panes share: its objects in both text slots,
// the left menu's go-tos, the social links and what each pane purges.
#include "tests/support/log_helpers.h"
#include "tests/support/test_app.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

using testing_support::countOf;
using testing_support::layerObjects;
using testing_support::taps;
using testing_support::TestApp;

namespace {

// In the order of the left menu: entry n leads to kPanes[n - 1]. The texts in Slot and the rows of
// kPaneTexts are indexed the same way, so a reordering here must be made in all of them.
const char* const kPanes[] = {"menu_settings", "menu_settings_options", "menu_settings_rate",
                              "menu_settings_reset"};

// With nullopt the app gets no language at all. The default size is that of the content, 480 by
// 320 units, so nothing is cropped and positions can be compared as plain numbers.
engine::EngineConfig config(std::optional<std::string> language, int w = 480, int h = 320) {
  engine::EngineConfig cfg = testing_support::screen(w, h);
  cfg.language = std::move(language);
  return cfg;
}

// A fresh app showing one pane, its log cleared.
struct Pane {
  TestApp t;
  // The wait comes before the go-to, so the pane is shown with the clock at 100. Tests below
  // compare absolute log times that count from there; changing this wait shifts them all. Clearing
  // the log last leaves only what the pane does after it is shown.
  explicit Pane(const std::string& scene, engine::EngineConfig cfg = {}) : t(cfg) {
    t.wait(100);
    t.goTo(scene);
    t.clearLog();
  }
  const std::vector<engine::Obj>& objects() { return layerObjects(t); }
};

const engine::Color kWhite{1, 1, 1, 1}, kBlack{0, 0, 0, 1}, kYellow{1, 1, 0, 1};

// What one text slot is expected to show. The entries carry their own sizes because the longer
// labels of the second slot are set at 15 instead of 16.
struct Slot {
  const char* language; // as the platform reports it
  const char* entries[4];
  double entrySizes[4];
  const char* followUs;
  const char* logo;
  const char* paneTexts[4]; // the whole text, or its opening for the welcome text
};
// The reported language "es" selects the second slot, whose texts and logo are the French ones.
const Slot kSlots[] = {
    {"en",
     {"Welcome!", "Options", "Rate App", "Reset Data"},
     {16, 16, 16, 16},
     " Follow Us On: ",
     "images/logo_velmora.png",
     {"Thank you for trying our app Zibbly 2!",
      "OPTIONS: You have the option of showing either 2 or 4 flashcard images on the screen.  To "
      "make your selection, select one of the choices below:",
      "RATE OUR APP: If you've enjoyed playing our app and find value in it, we'd appreciate your "
      "support by giving us a nice rating in the App Store!  Tap the button below to go there "
      "now.  Thanks in advance!",
      "RESET ALL DATA: You can reset all the stars you\u2019ve earned to start over and return "
      "them back to zero.  Tap the button below to reset your data."}},
    {"es",
     {"Bienvenue!", "Options", "Noter l'application", "Effacer les données"},
     {16, 16, 15, 15},
     " Suivez-nous sur: ",
     "images/logo_velmora_french.png",
     {"Merci d'essayer notre application Zibbly 2!",
      "OPTIONS: Vous avez la possibilité d'afficher 2 ou 4 images à l'écran. Pour faire votre "
      "sélection, choisissez l'une des options ci-dessous:",
      "Notez notre application: Si vous avez aimé jouer avec notre application et la trouvez de "
      "qualité, nous vous serions reconnaissants de nous donner une belle note dans l'App Store.  "
      "Appuyez sur le bouton ci-dessous pour y aller maintenant. Merci d'avance!",
      "Effacer toutes les données: Vous pouvez effacer toutes les étoiles que vous avez gagnées "
      "afin de recommencer à zéro. Appuyez sur le bouton ci-dessous pour effacer vos données."}},
};

// The pane text of each pane: size, centre y, box height (0: as high as the text).
struct PaneText {
  double size, y, height;
};
// One row per pane in the order of kPanes. With y as the centre, the welcome text's box runs from
// 195 - 90 = 105 down to 285, and the rate text's from 110 to 210.
const PaneText kPaneTexts[] = {{10, 195, 180}, {12, 140, 0}, {12, 160, 100}, {12, 140, 0}};

} // namespace

TEST(SettingsFrame, ObjectsInDrawingOrderInBothTextSlots) {
  for (const Slot& slot : kSlots) {
    for (int pane = 1; pane <= 4; ++pane) {
      SCOPED_TRACE(std::string(slot.language) + " " + kPanes[pane - 1]);
      Pane p(kPanes[pane - 1], config(slot.language));
      const auto& o = p.objects();
      // The 18 shared objects end at index 17, and on every pane at least one more follows.
      // Stopping here keeps the indexing below inside the vector.
      ASSERT_GE(o.size(), 19u);

      EXPECT_EQ(o[0]->kind, engine::Kind::Gradient);
      EXPECT_EQ(o[0]->x, 240);
      EXPECT_EQ(o[0]->y, 160);
      EXPECT_EQ(o[0]->width, 480);
      EXPECT_EQ(o[0]->height, 320);
      EXPECT_EQ(o[0]->fill, (engine::Color{0.66, 0.78, 0.96, 1}));
      EXPECT_EQ(o[0]->fill2, (engine::Color{0.48, 0.78, 0.96, 1}));
      EXPECT_EQ(o[1], p.t.g().iconBack);
      EXPECT_EQ(o[2], p.t.g().iconSettings);

      const double entryY[] = {100, 128, 156, 184};
      for (int n = 1; n <= 4; ++n) {
        // Rectangle and label alternate: entry 1 is at 3 and 4, entry 4 at 9 and 10. Each label
        // comes after its rectangle and so is drawn over it.
        const auto& rect = o[1 + 2 * n];
        const auto& label = o[2 + 2 * n];
        EXPECT_EQ(rect->name, "settings_entry_" + std::to_string(n));
        EXPECT_EQ(rect->kind, engine::Kind::RoundRect);
        EXPECT_EQ(rect->width, 130);
        EXPECT_EQ(rect->height, 25);
        EXPECT_EQ(rect->cornerRadius, 1);
        EXPECT_EQ(rect->fill, kBlack);
        EXPECT_EQ(rect->alpha, 0.3);
        EXPECT_EQ(rect->x, 65);
        EXPECT_EQ(rect->y, entryY[n - 1]);
        ASSERT_EQ(label->kind, engine::Kind::Text);
        EXPECT_EQ(label->text, slot.entries[n - 1]);
        EXPECT_EQ(label->font, "SusaBold");
        EXPECT_EQ(label->fontSize, slot.entrySizes[n - 1]);
        // Yellow marks the entry of the pane being shown; the other three stay white.
        EXPECT_EQ(label->fill, n == pane ? kYellow : kWhite) << n;
        EXPECT_EQ(label->x, 65);
        EXPECT_EQ(label->y, entryY[n - 1]);
      }

      EXPECT_EQ(o[11]->text, slot.followUs);
      EXPECT_EQ(o[11]->font, "Lato-Bold");
      EXPECT_EQ(o[11]->fontSize, 11);
      EXPECT_EQ(o[11]->fill, kBlack);
      EXPECT_EQ(o[11]->x, 62);
      EXPECT_EQ(o[11]->y, 234);

      const char* icons[] = {"images/icon_facebook.png", "images/icon_twitter.png",
                             "images/icon_googlePlus.png"};
      for (int i = 0; i < 3; ++i) {
        const auto& icon = o[12 + i];
        EXPECT_EQ(icon->src, icons[i]);
        EXPECT_EQ(icon->width, 37);
        EXPECT_EQ(icon->height, 37);
        EXPECT_EQ(icon->xScale, 0.8);
        EXPECT_EQ(icon->yScale, 0.8);
        // Centres at 25, 62 and 99. The step is the unscaled width of 37, while the icons are
        // drawn 37 * 0.8 = 29.6 wide, which leaves 7.4 units between neighbours.
        EXPECT_EQ(icon->x, 25 + 37 * i);
        EXPECT_EQ(icon->y, 260);
      }

      EXPECT_EQ(o[15]->kind, engine::Kind::Rect);
      EXPECT_EQ(o[15]->fill, kWhite);
      EXPECT_EQ(o[15]->alpha, 0.2);
      // Centred at 320 and 380 wide, the panel spans 130 to 510: it begins where the 130-wide menu
      // entries end and reaches 30 units past the content's right edge.
      EXPECT_EQ(o[15]->x, 320);
      EXPECT_EQ(o[15]->y, 160);
      EXPECT_EQ(o[15]->width, 380);
      EXPECT_EQ(o[15]->height, 320);

      const auto& body = o[16];
      const PaneText& want = kPaneTexts[pane - 1];
      ASSERT_EQ(body->kind, engine::Kind::Text);
      if (pane == 1) {
        // rfind from position 0 can match only at the start, so this is a prefix test. The contact
        // address further down the text is looked for separately.
        EXPECT_EQ(body->text.rfind(slot.paneTexts[0], 0), 0u) << body->text;
        EXPECT_NE(body->text.find("support@example.org"), std::string::npos);
      } else {
        EXPECT_EQ(body->text, slot.paneTexts[pane - 1]);
      }
      EXPECT_EQ(body->font, "Lato-Regular");
      EXPECT_EQ(body->fontSize, want.size);
      EXPECT_EQ(body->align, engine::TextAlign::Left);
      EXPECT_EQ(body->fill, kBlack);
      EXPECT_EQ(body->textWidth, 261);
      EXPECT_EQ(body->height, want.height);
      // 302.4 has no exact binary form, hence the tolerance; the whole-number positions are
      // compared exactly.
      EXPECT_NEAR(body->x, 302.4, 1e-9);
      EXPECT_EQ(body->y, want.y);

      EXPECT_EQ(o[17], p.t.find("logo_velmora"));
      EXPECT_EQ(o[17]->src, slot.logo);
      EXPECT_EQ(o[17]->width, 200);
      EXPECT_EQ(o[17]->height, 49);
      EXPECT_NEAR(o[17]->x, 302.4, 1e-9);
      EXPECT_EQ(o[17]->y, 64);
      EXPECT_EQ(o[17]->touch != nullptr, pane == 1); // only the welcome pane makes it a link
    }
  }
}

TEST(SettingsFrame, MenuSideFollowsTheVisibleLeftEdgeTextSideStays) {
  // 1024 by 768 shows 426.67 of the 480 units: 53.33 cropped, 26 on the left.
  Pane p("menu_settings_rate", config(std::nullopt, 1024, 768));
  // The height of 320 units fills 768 pixels, so 1024 pixels show 320 * 1024 / 768 = 426.67 units.
  // Half the crop is 26.67, of which the menu side moves by the whole part: 65 becomes 91, 62
  // becomes 88, 25 becomes 51.
  ASSERT_NEAR(p.t.g().screenOffsetW, 53.333, 1e-3);
  const auto& o = p.objects();
  for (int n = 1; n <= 4; ++n) {
    EXPECT_EQ(o[1 + 2 * n]->x, 91);
    EXPECT_EQ(o[2 + 2 * n]->x, 91);
  }
  EXPECT_EQ(o[11]->x, 88);
  for (int i = 0; i < 3; ++i)
    EXPECT_EQ(o[12 + i]->x, 51 + 37 * i);
  // The panel moves with the menu, from 320 to 346, so its left edge still meets the entries'
  // right edge, now at 156. The background, pane text and logo keep their places.
  EXPECT_EQ(o[15]->x, 346);
  EXPECT_EQ(o[0]->x, 240);
  EXPECT_NEAR(o[16]->x, 302.4, 1e-9);
  EXPECT_NEAR(o[17]->x, 302.4, 1e-9);
}

// All 16 pairs of pane and entry run on one timeline: shown at 100, pressed at 110, released at
// 140, left at 240. The taps themselves take no time on the engine's clock.
TEST(SettingsFrame, EachEntryLeadsToItsPane100msAfterReleaseAndAnswersOncePerVisit) {
  for (int pane = 1; pane <= 4; ++pane) {
    for (int entry = 1; entry <= 4; ++entry) {
      SCOPED_TRACE(std::string(kPanes[pane - 1]) + " entry " + std::to_string(entry));
      Pane p(kPanes[pane - 1]);
      const std::string name = "settings_entry_" + std::to_string(entry);
      auto rect = p.t.find(name);
      auto label = p.t.find(name + "_label");
      p.t.wait(10);
      p.t.down(name);
      EXPECT_EQ(rect->alpha, 0.5);
      EXPECT_EQ(label->alpha, 1);
      EXPECT_EQ(p.t.timeOf("audio.play 1 audio/audio_appear.mp3"), 110);
      p.t.wait(30);
      p.t.up(name);
      EXPECT_EQ(rect->alpha, 0.3);
      EXPECT_EQ(label->alpha, 1);

      // Deaf once released, while the pane is still shown.
      p.t.wait(50);
      // A second tap at 190, between release and go-to, must add neither a sound nor another
      // dimming, so the count stays at 1.
      p.t.tap(name);
      EXPECT_EQ(taps(p.t), 1);
      EXPECT_EQ(rect->alpha, 0.3);

      // 190 + 49 = 239 is the last millisecond before the go-to; the next wait lands exactly on
      // it.
      p.t.wait(49);
      EXPECT_EQ(p.t.scene(), kPanes[pane - 1]);
      p.t.wait(1);
      // The entry of the current pane keeps the same delay, but its go-to ends in a log line and
      // the scene stays.
      if (entry == pane) {
        EXPECT_EQ(p.t.timeOf(std::string("log already showing ") + kPanes[pane - 1]), 240);
        EXPECT_EQ(p.t.scene(), kPanes[pane - 1]);
      } else {
        EXPECT_EQ(p.t.timeOf(std::string("scene.goto ") + kPanes[entry - 1]), 240);
        EXPECT_EQ(p.t.scene(), kPanes[entry - 1]);
      }
    }
  }
}

TEST(SettingsFrame, CancelledEntryTouchStaysDimAndArmedOtherButtonsAnswerAfterARelease) {
  Pane p("menu_settings_options");
  auto entry = p.t.find("settings_entry_3");
  p.t.down("settings_entry_3");
  // A cancel is not a release: the rectangle keeps its pressed alpha of 0.5 and no go-to follows,
  // even after five times the delay. It does not use up the entry's one answer either, as the tap
  // below shows.
  p.t.cancel(entry->x, entry->y);
  p.t.wait(500);
  EXPECT_EQ(entry->alpha, 0.5);
  EXPECT_EQ(p.t.scene(), "menu_settings_options");

  // Released once: entry 3 goes, and within its 100 ms the back icon still answers;
  // both go-tos come, in the order of the releases, each after its own delay.
  p.t.clearLog();
  p.t.tap("settings_entry_3");
  const engine::TimeMs released = p.t.e().now();
  p.t.wait(50);
  p.t.tap("iconBack");
  p.t.wait(200);
  EXPECT_EQ(p.t.timeOf("scene.goto menu_settings_rate"), released + 100);
  // The back icon is released 50 ms after the entry and waits 80 ms, so it comes at 130. By then
  // the pane has already been left, at 100; its pending go-to still runs, and menu_start is where
  // the app ends.
  EXPECT_EQ(p.t.timeOf("scene.goto menu_start"), released + 130);
  EXPECT_EQ(p.t.scene(), "menu_start");
}

// Unlike the menu entries, a social icon answers again after each release, and the pane stays on
// show.
TEST(SettingsFrame, SocialIconsOpenTheirPage100msAfterEveryRelease) {
  struct Icon {
    const char* name;
    const char* url;
  };
  for (const Icon icon : {Icon{"icon_facebook", "https://example.org/social/facebook"},
                          Icon{"icon_twitter", "https://example.org/social/twitter"},
                          Icon{"icon_googlePlus", "https://example.org/social/googleplus"}}) {
    SCOPED_TRACE(icon.name);
    Pane p("menu_settings_reset");
    auto o = p.t.find(icon.name);
    const std::string opened = std::string("native.url ") + icon.url;
    p.t.down(icon.name);
    EXPECT_EQ(o->alpha, 0.5);
    EXPECT_TRUE(p.t.logged("audio.play 1 audio/audio_appear.mp3"));
    p.t.wait(300);
    EXPECT_FALSE(p.t.logged(opened)); // holding opens nothing
    p.t.up(400, 300);                 // lifted elsewhere: the icon holds the touch
    EXPECT_EQ(o->alpha, 1);
    p.t.wait(99);
    EXPECT_FALSE(p.t.logged(opened));
    p.t.wait(1);
    // Shown and pressed at 100, held for 300, released at 400, opened 100 later.
    EXPECT_EQ(p.t.timeOf(opened), 500); // the pane was shown at 100
    for (int i = 0; i < 2; ++i) {
      p.t.tap(icon.name);
      p.t.wait(100);
    }
    // The held touch and the two taps open the page once each.
    EXPECT_EQ(countOf(p.t, opened), 3);
    EXPECT_EQ(p.t.scene(), "menu_settings_reset");
  }
}

TEST(SettingsFrame, WelcomePanePurgesNothingTheOthersPurgeEveryOtherScene) {
  for (int pane = 1; pane <= 4; ++pane) {
    SCOPED_TRACE(kPanes[pane - 1]);
    TestApp t;
    // Going through menu_game first leaves a loaded scene behind, which a purging pane has to
    // remove and the welcome pane has to keep. Without it the two kinds could not be told apart
    // here.
    t.goTo("menu_game"); // whose settings icon leads to the welcome pane
    t.goTo(kPanes[pane - 1]);
    std::vector<std::string> held{kPanes[pane - 1]};
    if (pane == 1)
      held = {"menu_game", "menu_settings"};
    // The comparison covers the order too: menu_game comes before the pane opened after it.
    EXPECT_EQ(t.e().scenes().loadedNames(), held);
  }
}

TEST(SettingsFrame, ExitAndDestroyOnlyWriteAConsoleLine) {
  Pane p("menu_settings_rate");
  p.t.goTo("menu_settings_reset");
  // The new pane is created before the old one exits, and the old one is destroyed only after the
  // new one has entered. Each console line directly follows the event that wrote it.
  const std::vector<std::string> want = {
      "scene.goto menu_settings_reset",  "scene.create menu_settings_reset",
      "scene.exit menu_settings_rate",   "log menu_settings_rate: exit",
      "scene.enter menu_settings_reset", "scene.destroy menu_settings_rate",
      "log menu_settings_rate: destroy"};
  std::vector<std::string> seen;
  // Only scene events and the panes' own console lines are kept, so sounds or other log lines
  // cannot disturb the comparison, while an extra scene event would still fail it.
  for (const std::string& line : p.t.events())
    if (line.rfind("scene.", 0) == 0 || line.rfind("log menu_settings", 0) == 0)
      seen.push_back(line);
  EXPECT_EQ(seen, want);
}
