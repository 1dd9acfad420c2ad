#include "tests/support/test_app.h"
#include "text/settings.h"

#include <gtest/gtest.h>

using testing_support::TestApp;

namespace {

struct Bare : app::AppScene {
  using AppScene::AppScene;
};

// The grid as the start screen sees it: a scene that purges the others on entry.
struct GridStandIn : app::AppScene {
  using AppScene::AppScene;
  // Drops the start scene too, so a later goTo("menu_start") creates it anew and restarts the
  // music instead of entering the old one.
  void enter() override { eng().scenes().removeOthers(); }
};

// Registers a factory that runs when the scene is needed. It holds a reference to t, so t must
// stay in place as long as its scenes can be created.
void addGrid(TestApp& t) {
  t.e().scenes().add("menu_game", [&t]() { return std::make_shared<GridStandIn>(*t.app); });
}

engine::EngineConfig config(const std::string& model, int w, int h,
                            std::optional<std::string> language = std::nullopt) {
  engine::EngineConfig cfg = testing_support::screen(w, h);
  cfg.model = model;
  cfg.language = language;
  return cfg;
}

// The start screen's objects, back to front.
std::vector<engine::Obj> objects(TestApp& t) {
  // Looks only into the first layer of the view. An empty view gives an empty list, since front()
  // on it would be undefined.
  const auto& layers = t.e().scenes().current()->view()->children();
  return layers.empty() ? std::vector<engine::Obj>{} : layers.front()->children();
}

// Gives the backmost object with that picture, or null, which callers must check for before use.
engine::Obj bySrc(TestApp& t, const std::string& src) {
  for (auto& o : objects(t))
    if (o->src == src)
      return o;
  return nullptr;
}

} // namespace

// The scale is 600 / 320 = 1.875, so 800 pixels show 426.67 of the 480 units and 26.67 are cut off
// at each side. The table covers the six pictures; the two labels follow as objects 6 and 7.
TEST(ShellStart, ObjectsInOrderWithTheirFilesAndSizes) {
  TestApp t(config("Desktop", 800, 600)); // visible width 426.67, left edge at 26.67
  struct Expect {
    const char* src;
    double w, h, x, y;
  } expect[] = {
      {"images/start_background.jpg", 480, 320, 240, 160},
      {"images/start_title.png", 260, 69, 240, 54},
      {"images/start_alsoTry.png", 71, 79, 412.5, 49}, // floor(480 - 26.67) - 35.5 - 5
      {"images/start_guy.png", 274, 225, 26.6667 + 137 - 10, 320 - 112.5 + 60},
      {"images/start_flag.png", 61, 60, 26.6667 + 30.5, 35},
      {"images/start_button.png", 123, 48, 377.1429, 257.1429},
  };
  auto objs = objects(t);
  // Stops the test here on a wrong count, because the code below indexes up to objs[7].
  ASSERT_EQ(objs.size(), 8u);
  for (size_t i = 0; i < std::size(expect); ++i) {
    SCOPED_TRACE(expect[i].src);
    EXPECT_EQ(objs[i]->src, expect[i].src);
    EXPECT_EQ(objs[i]->width, expect[i].w);
    EXPECT_EQ(objs[i]->height, expect[i].h);
    EXPECT_NEAR(objs[i]->x, expect[i].x, 1e-3);
    EXPECT_NEAR(objs[i]->y, expect[i].y, 1e-3);
  }
  EXPECT_EQ(objs[4]->xScale, -1); // the flag is mirrored
  EXPECT_EQ(objs[6]->kind, engine::Kind::Text);
  EXPECT_EQ(objs[6]->name, "startLabelBlack");
  EXPECT_EQ(objs[7]->name, "startLabelWhite");
}

// Only the exact text "iPad" puts the mascot at left edge + 137 and y 207.5; the other rows shift
// it by -10 and +60, to 127 and 267.5 at 480x320, and raise the button from 267.4286 to 257.1429.
TEST(ShellStart, MascotAndStartButtonFollowTheModelOnEveryCreation) {
  struct Case {
    const char* model;
    int w, h;
    double mascotX, mascotY, buttonY;
  } cases[] = {
      // On a 4:3 tablet the mascot sits exactly in the visible bottom-left corner.
      {"iPad", 800, 600, 26.6667 + 137, 207.5, 267.4286},
      {"iPad", 480, 320, 137, 207.5, 267.4286},
      {"Desktop", 480, 320, 127, 267.5, 257.1429},
      {"iPad ", 480, 320, 127, 267.5, 257.1429}, // the comparison is exact
      {"ipad", 480, 320, 127, 267.5, 257.1429},
      {"iPad2,1", 480, 320, 127, 267.5, 257.1429},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("\"") + c.model + "\" " + std::to_string(c.w));
    TestApp t(config(c.model, c.w, c.h));
    engine::Obj mascot = bySrc(t, "images/start_guy.png");
    ASSERT_TRUE(mascot);
    EXPECT_NEAR(mascot->x, c.mascotX, 1e-3);
    EXPECT_NEAR(mascot->y, c.mascotY, 1e-3);
    engine::Obj button = t.find("startButton");
    EXPECT_NEAR(button->x, 377.1429, 1e-3);
    EXPECT_NEAR(button->y, c.buttonY, 1e-3);
  }
}

// Both labels carry the same text; the black one sits on the button's centre and the white one a
// unit up and left of it, so the black shows as a shadow. The longer es text gets the smaller
// size.
TEST(ShellStart, LabelInBothSlotsBlackUnderWhite) {
  struct Case {
    std::optional<std::string> language;
    const char* text;
    double size;
  } cases[] = {{"es", " Démarrer ", 25}, {"en", " Start ", 33}, {std::nullopt, " Start ", 33}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.language.value_or("(none)"));
    TestApp t(config("Desktop", 480, 320, c.language));
    engine::Obj button = t.find("startButton");
    engine::Obj black = t.find("startLabelBlack");
    engine::Obj white = t.find("startLabelWhite");
    for (auto& label : {black, white}) {
      EXPECT_EQ(label->text, c.text);
      EXPECT_EQ(label->font, "SusaBold");
      EXPECT_EQ(label->fontSize, c.size);
    }
    EXPECT_EQ(black->fill, (engine::Color{0, 0, 0, 1}));
    EXPECT_EQ(white->fill, (engine::Color{1, 1, 1, 1}));
    EXPECT_EQ(black->x, button->x);
    EXPECT_EQ(black->y, button->y);
    EXPECT_EQ(white->x, button->x - 1);
    EXPECT_EQ(white->y, button->y - 1);
    // The title art does not follow the language.
    engine::Obj title = bySrc(t, "images/start_title.png");
    ASSERT_TRUE(title);
    EXPECT_EQ(title->width, 260);
    EXPECT_EQ(title->height, 69);
  }
}

// Pressed at 300 ms, released at 800, left at 880: the 80 ms run from the release. The press
// shifts the button and its labels by one unit each way and the release takes that back.
TEST(ShellStart, StartButtonPressMovesAndDimsReleaseAnywhereGoesToTheGrid) {
  TestApp t;
  addGrid(t);
  engine::Obj button = t.find("startButton");
  engine::Obj black = t.find("startLabelBlack");
  engine::Obj white = t.find("startLabelWhite");
  const double bx = button->x, by = button->y;

  t.wait(300);
  t.clearLog();
  t.down(bx + 50, by); // on the button, off its labels
  EXPECT_EQ(button->alpha, 0.9);
  EXPECT_EQ(t.events(), std::vector<std::string>{"audio.play 1 audio/audio_appear.mp3"});
  EXPECT_EQ(button->x, bx + 1);
  EXPECT_EQ(button->y, by + 1);
  EXPECT_EQ(black->x, bx + 1);
  EXPECT_EQ(black->y, by + 1);
  // The white label rests at bx - 1, so the shift by 1 brings it to bx.
  EXPECT_EQ(white->x, bx);
  EXPECT_EQ(white->y, by);

  t.wait(500);
  t.up(10, 10); // far from the button
  EXPECT_EQ(button->alpha, 1);
  EXPECT_EQ(button->x, bx);
  EXPECT_EQ(button->y, by);
  EXPECT_EQ(black->x, bx);
  EXPECT_EQ(white->x, bx - 1);
  EXPECT_EQ(white->y, by - 1);
  t.wait(79);
  EXPECT_EQ(t.scene(), "menu_start");
  t.wait(1);
  EXPECT_EQ(t.timeOf("scene.goto menu_game"), 880);
  EXPECT_EQ(t.scene(), "menu_game");
  // Leaving does not interrupt the music.
  EXPECT_TRUE(t.e().audio().playing(11));
  EXPECT_FALSE(t.logged("audio.stop 11"));
}

// A cancel is not a release: the button stays shifted and dimmed and nothing is scheduled, which
// the 500 ms wait shows. A full tap afterwards still works.
TEST(ShellStart, CancelledStartButtonStaysDimmedAndMoved) {
  TestApp t;
  addGrid(t);
  engine::Obj button = t.find("startButton");
  const double bx = button->x;
  t.down("startLabelWhite"); // the labels take no touch: it reaches the button
  t.cancel(bx, button->y);
  t.wait(500);
  EXPECT_EQ(button->alpha, 0.9);
  EXPECT_EQ(button->x, bx + 1);
  EXPECT_EQ(t.scene(), "menu_start");
  t.tap("startButton");
  t.wait(80);
  EXPECT_EQ(t.scene(), "menu_game");
}

// The page opens 100 ms after the press, whatever the finger does next: held in the first round,
// cancelled in the second, so two pages are counted.
TEST(ShellStart, AlsoTryOpensTheSiblingStorePageOnEveryPress) {
  TestApp t;
  engine::Obj alsoTry = t.find("alsoTry");
  const std::string store = "native.store " + std::string(text::settings::storeIdSibling1) + " " +
                            std::string(text::settings::storeName);
  t.wait(200);
  t.clearLog();
  t.down("alsoTry");
  EXPECT_EQ(alsoTry->alpha, 0.7);
  EXPECT_TRUE(t.logged("audio.play 1 audio/audio_appear.mp3"));
  t.wait(99);
  EXPECT_FALSE(t.logged(store));
  t.wait(1); // the finger is still down
  EXPECT_EQ(t.timeOf(store), 300);
  t.up(20, 300); // dragged away
  EXPECT_EQ(alsoTry->alpha, 1);
  EXPECT_EQ(t.scene(), "menu_start");

  t.down("alsoTry");
  t.cancel(20, 300);
  t.wait(100);
  EXPECT_EQ(t.backend.storePages.size(), 2u);
  EXPECT_EQ(t.backend.storePages.back(), text::settings::storeIdSibling1);
}

TEST(ShellStart, MusicStartsOnEveryCreationAndTheEarlierStreamIsReleased) {
  TestApp t;
  addGrid(t);
  auto events = t.events();
  auto at = [&](const std::string& s) { return std::find(events.begin(), events.end(), s); };
  ASSERT_NE(at("audio.play 11 audio/soundtrack.mp3"), events.end());
  // A missing line gives end(), so this order check also fails when the volume line is absent.
  EXPECT_LT(at("audio.volume 11 1"), at("audio.play 11 audio/soundtrack.mp3"));
  EXPECT_EQ(t.timeOf("audio.play 11 audio/soundtrack.mp3"), 0);
  engine::SoundHandle first = t.g().soundtrack;
  EXPECT_EQ(t.e().audio().playingOn(11), first);

  // A run fades the music out; the next start screen brings it back at full volume.
  t.goTo("menu_game");
  t.e().audio().fade(11, 0, 500);
  // Longer than the 500 ms fade, so the volume is down to 0 before the start screen returns.
  t.wait(600);
  t.clearLog();
  t.goTo("menu_start");
  EXPECT_TRUE(t.logged("scene.create menu_start"));
  EXPECT_EQ(t.e().audio().volume(11), 1);
  EXPECT_TRUE(t.logged("audio.volume 11 1"));
  EXPECT_TRUE(t.logged("audio.play 11 audio/soundtrack.mp3"));
  EXPECT_TRUE(t.logged("audio.dispose audio/soundtrack.mp3"));
  EXPECT_FALSE(t.e().audio().isLoaded(first));
  EXPECT_EQ(t.e().audio().playingOn(11), t.g().soundtrack);

  // Not looped: once it has ended nothing plays until the next creation,
  // which also releases the stream that ended.
  engine::SoundHandle second = t.g().soundtrack;
  t.wait(engine::HeadlessBackend::kStreamMs);
  EXPECT_FALSE(t.e().audio().playing(11));
  t.goTo("menu_game");
  t.goTo("menu_start");
  EXPECT_FALSE(t.e().audio().isLoaded(second));
  EXPECT_TRUE(t.e().audio().playing(11));
  EXPECT_EQ(t.backend.liveSounds, 4); // three shared sounds and one soundtrack
}

// Back on the start screen before a run's fade-out has ended: the fade must
// not carry on and silence the new music.
TEST(ShellStart, MusicComesBackAtFullVolumeWhileAFadeOutStillRuns) {
  // The start screen returns with 300 ms of the fade left; the check 500 ms later lies beyond its
  // planned end.
  TestApp t;
  addGrid(t);
  t.goTo("menu_game");
  t.e().audio().fade(11, 0, 500);
  t.wait(200);
  t.goTo("menu_start");
  EXPECT_EQ(t.e().audio().volume(11), 1);
  t.wait(500);
  EXPECT_EQ(t.e().audio().volume(11), 1);
  EXPECT_TRUE(t.e().audio().playing(11));
}

// The purge must hang on entry: menu_start is only entered again here, so a purge tied to its
// creation would leave the other two loaded.
TEST(ShellStart, EntryPurgesEveryOtherScene) {
  TestApp t;
  for (const char* name : {"menu_settings", "game_1_1"})
    t.e().scenes().add(name, [&t]() { return std::make_shared<Bare>(*t.app); });
  t.goTo("menu_settings");
  t.goTo("game_1_1");
  t.goTo("menu_start"); // still held: entered again, not created
  EXPECT_EQ(t.e().scenes().loadedNames(), std::vector<std::string>{"menu_start"});
}

// Press and release both fall at 500 ms, so the change is due at 580, within the final 100 ms
// wait.
TEST(ShellStart, ScriptTapsStartAndTheGridFollows80msAfterTheRelease) {
  TestApp t;
  addGrid(t);
  ASSERT_EQ(t.script("wait 500\ntap @startButton\nwait 100\n"), 0);
  const auto& log = t.stamped();
  auto has = [&](const std::string& line) {
    return std::find(log.begin(), log.end(), line) != log.end();
  };
  EXPECT_TRUE(has("@0 audio.volume 11 1"));
  EXPECT_TRUE(has("@0 audio.play 11 audio/soundtrack.mp3"));
  EXPECT_TRUE(has("@500 audio.play 1 audio/audio_appear.mp3"));
  EXPECT_TRUE(has("@580 scene.goto menu_game"));
  EXPECT_EQ(t.scene(), "menu_game");
}
