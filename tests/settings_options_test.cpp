// The options pane: the two- and four-picture buttons, and what the quiz makes of the choice.
#include "tests/support/log_helpers.h"
#include "tests/support/test_app.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

using testing_support::layerObjects;
using testing_support::taps;
using testing_support::TestApp;

namespace {

// Opens the options pane in a fresh app. The log is cleared after goTo, so the helpers that search
// it see nothing from the way there. The clock still stands at 0 at that point, which is why the
// times expected below are plain sums of the test's own waits.
struct Options {
  TestApp t;
  explicit Options(std::optional<std::string> language = std::nullopt)
      : t([&] {
          // The config has to be complete before TestApp is constructed, so the lambda is run on
          // the spot inside the initializer list. Without an argument the language is set to
          // nullopt.
          engine::EngineConfig cfg;
          cfg.language = std::move(language);
          return cfg;
        }()) {
    t.goTo("menu_settings_options");
    t.clearLog();
  }
  engine::Obj rect(int n) { return t.find("option_" + std::to_string(n)); }
  engine::Obj label(int n) { return t.find("option_" + std::to_string(n) + "_label"); }
  engine::Obj done(int n) { return t.find("option_" + std::to_string(n) + "_done"); }
};

// Wrong pictures of the shown level that are on screen, after its builder has run.
int shownWrongPictures(TestApp& t) {
  int n = 0;
  // A slot for which find has no object is skipped, and one that exists but is hidden adds 0, so
  // levels with fewer pictures need no special case.
  for (int slot = 1; slot <= 4; ++slot)
    if (auto o = t.find("object_" + std::to_string(slot)))
      n += o->effectivelyVisible();
  return n;
}

// Goes to level 1 of animals as a category page would, and lets its builder run.
int picturesOnLevel(TestApp& t) {
  // These values are set before goTo so that they are in place when the level's scene is built.
  t.g().currentScore = 0;
  t.g().counter_game = 1;
  t.g().whichNextScene = 1;
  t.goTo("game_1_1");
  t.wait(20);
  // The 1 stands for the correct picture, which is taken for granted here and not looked up: two
  // pictures come out as 1 + 1, four as 1 + 3.
  return 1 + shownWrongPictures(t);
}

// One row per button. The value is what gameOptions becomes, and it is neither the button's number
// nor the picture count: button 1, "2 images", stores 2, while button 2, "4 images", stores 1.
struct Choice {
  int button, other;
  int value;
  const char* label;
};
const Choice kChoices[] = {{1, 2, 2, "2 images"}, {2, 1, 1, "4 images"}};

} // namespace

TEST(SettingsOptions, ButtonsLabelsAndHiddenDoneLabelsInBothSlots) {
  for (const char* language : {"en", "es"}) {
    SCOPED_TRACE(language);
    Options p(language);
    const auto& o = layerObjects(p.t);
    // Fatal on failure because the loop indexes up to o[23]: button 1 takes 18 to 20 and button 2
    // takes 21 to 23.
    ASSERT_EQ(o.size(), 24u);
    for (const Choice& c : kChoices) {
      // The buttons are 80 apart and 70 wide, which leaves a gap of 10 between them.
      const double x = c.button == 1 ? 262.4 : 342.4;
      // Rectangle, label, done label, one button after the other, after the frame.
      EXPECT_EQ(o[15 + 3 * c.button], p.rect(c.button));
      EXPECT_EQ(o[16 + 3 * c.button], p.label(c.button));
      EXPECT_EQ(o[17 + 3 * c.button], p.done(c.button));
      auto rect = p.rect(c.button);
      EXPECT_EQ(rect->kind, engine::Kind::RoundRect);
      EXPECT_EQ(rect->width, 70);
      EXPECT_EQ(rect->height, 25);
      EXPECT_EQ(rect->cornerRadius, 1);
      EXPECT_EQ(rect->fill, (engine::Color{0, 0, 0, 1}));
      EXPECT_EQ(rect->alpha, 0.3);
      for (const auto& text : {p.label(c.button), p.done(c.button)}) {
        EXPECT_EQ(text->font, "SusaBold");
        EXPECT_EQ(text->fontSize, 14);
        EXPECT_EQ(text->fill, (engine::Color{1, 1, 1, 1}));
      }
      for (const auto& obj : {rect, p.label(c.button), p.done(c.button)}) {
        EXPECT_NEAR(obj->x, x, 1e-9);
        EXPECT_EQ(obj->y, 200);
      }
      EXPECT_EQ(p.label(c.button)->text, c.label);
      EXPECT_TRUE(p.label(c.button)->visible);
      // The language picks one of two text slots, and the one reached with "es" holds French.
      EXPECT_EQ(p.done(c.button)->text, std::string(language) == "es" ? "Fait!" : "Done!");
      EXPECT_FALSE(p.done(c.button)->visible);
    }
  }
}

// Follows one complete press per button. The stored value changes on the touch itself, while the
// done label and the change of scene wait for the release.
TEST(SettingsOptions, ChoiceIsMadeOnTouchBeganConfirmedOnReleaseThenTheGridFollows600msLater) {
  for (const Choice& c : kChoices) {
    SCOPED_TRACE(c.label);
    Options p;
    const std::string name = "option_" + std::to_string(c.button);
    EXPECT_FALSE(p.t.g().gameOptions);

    p.t.down(name);
    EXPECT_EQ(p.t.g().gameOptions, c.value);
    EXPECT_TRUE(p.t.logged("audio.play 1 audio/audio_appear.mp3"));
    EXPECT_EQ(p.rect(c.button)->alpha, 0.5);
    EXPECT_FALSE(p.label(c.button)->visible); // no text while held
    EXPECT_FALSE(p.done(c.button)->visible);
    // The other button is dimmed as soon as this one is touched, below the 0.3 both start with.
    EXPECT_EQ(p.rect(c.other)->alpha, 0.2);
    EXPECT_EQ(p.label(c.other)->alpha, 0.2);

    p.t.wait(40);
    p.t.up(name);
    EXPECT_EQ(p.rect(c.button)->alpha, 0.3);
    EXPECT_TRUE(p.done(c.button)->visible);
    EXPECT_FALSE(p.label(c.button)->visible);

    // Neither button answers any more; the left menu still does.
    p.t.tap("option_1");
    p.t.tap("option_2");
    EXPECT_EQ(p.t.g().gameOptions, c.value);
    // Still the one tap from the first press: the two taps above made no sound and changed
    // nothing.
    EXPECT_EQ(taps(p.t), 1);
    EXPECT_FALSE(p.done(c.other)->visible);
    p.t.down("settings_entry_1");
    EXPECT_EQ(taps(p.t), 2);
    p.t.cancel(65, 100);

    // 599 ms and then 1 ms bracket the delay from both sides. The release came at 40, so the scene
    // change is due at 40 + 600 = 640; the taps in between take no time on this clock.
    p.t.wait(599);
    EXPECT_EQ(p.t.scene(), "menu_settings_options");
    p.t.wait(1);
    EXPECT_EQ(p.t.timeOf("scene.goto menu_game"), 640);
    EXPECT_EQ(p.t.scene(), "menu_game");
  }
}

TEST(SettingsOptions, ChoosingTheOptionInEffectStillCompletes) {
  Options p;
  // Presets the value that button 1 stores, so the press changes nothing in gameOptions. The
  // labels, the dimming and the move to the grid must still happen.
  p.t.g().gameOptions = 2;
  p.t.tap("option_1");
  EXPECT_EQ(p.t.g().gameOptions, 2);
  EXPECT_FALSE(p.label(1)->visible);
  EXPECT_TRUE(p.done(1)->visible);
  EXPECT_EQ(p.rect(2)->alpha, 0.2);
  p.t.wait(600);
  EXPECT_EQ(p.t.scene(), "menu_game");
}

// A cancel leaves the pane half way: the value is stored and the label is gone, but there is no
// done label and no timer for leaving. Button 2 must still work from that state.
TEST(SettingsOptions, CancelledTouchKeepsTheChoiceAndTheOtherButtonStillCompletes) {
  Options p;
  auto two = p.rect(1);
  p.t.down("option_1");
  p.t.cancel(two->x, two->y);
  // Longer than the 600 ms after which a completed press would have left the pane.
  p.t.wait(1000);
  EXPECT_EQ(p.t.g().gameOptions, 2);
  EXPECT_FALSE(p.label(1)->visible);
  EXPECT_FALSE(p.done(1)->visible);
  EXPECT_EQ(p.rect(2)->alpha, 0.2);
  EXPECT_EQ(p.t.scene(), "menu_settings_options");

  p.t.tap("option_2");
  // The later press overrides the value 2 that the cancelled one stored.
  EXPECT_EQ(p.t.g().gameOptions, 1);
  EXPECT_FALSE(p.label(2)->visible);
  EXPECT_TRUE(p.done(2)->visible);
  EXPECT_FALSE(p.done(1)->visible);
  EXPECT_EQ(p.rect(1)->alpha, 0.2);
  p.t.wait(600);
  EXPECT_EQ(p.t.scene(), "menu_game");
}

TEST(SettingsOptions, QuizLevelsShowTwoPicturesAfterTwoImagesUntilFourImages) {
  TestApp t;
  // No choice has been made in this app yet, so this pins the default number of pictures.
  EXPECT_EQ(picturesOnLevel(t), 4); // right after launch

  t.goTo("menu_settings_options");
  t.tap("option_1");
  t.wait(600);
  ASSERT_EQ(t.scene(), "menu_game");
  EXPECT_EQ(picturesOnLevel(t), 2);
  // The two that remain share one row.
  EXPECT_EQ(t.find("correctObject")->y, 128);
  t.goTo("menu_game_1");
  EXPECT_EQ(picturesOnLevel(t), 2); // and it holds across screens

  t.goTo("menu_settings_options");
  t.tap("option_2");
  t.wait(600);
  EXPECT_EQ(picturesOnLevel(t), 4);
}
