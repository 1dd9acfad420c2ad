// The rate and reset panes: the store page, the player number and the erasing of every best score.
#include "storage/best_score.h"
#include "tests/support/log_helpers.h"
#include "tests/support/test_app.h"

#include <gtest/gtest.h>

#include <fstream>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

using testing_support::anyPrefixed;
using testing_support::countOf;
using testing_support::layerObjects;
using testing_support::taps;
using testing_support::TestApp;

namespace {

// Opens the named pane in a fresh app and clears the log, so that counts and times cover the
// test's own touches. The clock is still at 0 when the constructor returns.
struct Pane {
  TestApp t;
  Pane(const std::string& scene, std::optional<std::string> language = std::nullopt)
      : t([&] {
          engine::EngineConfig cfg;
          cfg.language = std::move(language);
          return cfg;
        }()) {
    t.goTo(scene);
    t.clearLog();
  }
  // Writes straight into the app's documents folder, past the engine, so the write leaves no line
  // in the engine's log. The stream is a temporary that closes at the end of the statement, so the
  // text is on disk before the next read. Existing content is replaced.
  void writeFile(const std::string& name, const std::string& text) {
    std::ofstream(t.docs / name, std::ios::binary) << text;
  }
  // Reads through the engine's own file access. A file that does not exist gives an empty
  // optional, which differs from a file with no text.
  std::optional<std::string> file(const std::string& name) { return t.e().files().read(name); }
};

const engine::Color kWhite{1, 1, 1, 1}, kBlack{0, 0, 0, 1};
const std::string kStore = "native.store org.example.frenchquiz google";
const std::string kTap = "audio.play 1 audio/audio_appear.mp3";
// The rewritten file holds this one record and nothing else, so a match also shows that the old
// scores are gone.
const std::string kRewrite = "file.rewrite player.txt player_quantity_visits=0,";
// Records are key=value, each closed by a comma. Games 1, 5 and 12 cover both ends and the middle
// of the range of twelve that the reset test reads back.
const std::string kScores = "highScore_game_1=10,highScore_game_5=7,highScore_game_12=3,";

// A pane's black button, 25 high at alpha 0.3, and its white SusaBold texts, all centred on it.
void expectPaneButton(const engine::Obj& button, double width, double y,
                      std::initializer_list<engine::Obj> texts) {
  EXPECT_EQ(button->kind, engine::Kind::RoundRect);
  EXPECT_EQ(button->width, width);
  EXPECT_EQ(button->height, 25);
  EXPECT_EQ(button->alpha, 0.3);
  EXPECT_EQ(button->cornerRadius, 1);
  EXPECT_EQ(button->fill, kBlack);
  for (const auto& text : texts) {
    EXPECT_EQ(text->font, "SusaBold");
    EXPECT_EQ(text->fontSize, 14);
    EXPECT_EQ(text->fill, kWhite);
  }
  // The button joins its texts in one list because they must share the same centre. The x is
  // compared with a tolerance, the y exactly.
  std::vector<engine::Obj> all{button};
  all.insert(all.end(), texts);
  for (const auto& obj : all) {
    EXPECT_NEAR(obj->x, 302.4, 1e-9);
    EXPECT_EQ(obj->y, y);
  }
}

} // namespace

TEST(SettingsRate, ButtonAndLabelInBothSlots) {
  for (const char* language : {"en", "es"}) {
    SCOPED_TRACE(language);
    Pane p("menu_settings_rate", language);
    const auto& o = layerObjects(p.t);
    // Fatal on failure because o[18] and o[19] are read next. They are the last two objects, so
    // the button is drawn before its label.
    ASSERT_EQ(o.size(), 20u);
    auto button = p.t.find("rate_button");
    auto label = p.t.find("rate_button_label");
    EXPECT_EQ(o[18], button);
    EXPECT_EQ(o[19], label);
    EXPECT_EQ(label->text, std::string(language) == "es" ? "Noter l'application" : "Rate App");
    expectPaneButton(button, 130, 220, {label});
  }
}

// The press and the release do different work: touching sets the player number, plays the sound
// and brightens the button, and lifting starts a 100 ms wait for the store page.
TEST(SettingsRate, EveryPressSetsPlayerOneEveryReleaseOpensTheStorePageAndThePaneStays) {
  Pane p("menu_settings_rate");
  auto button = p.t.find("rate_button");
  EXPECT_FALSE(p.t.g().playerNumber);
  p.t.down("rate_button");
  EXPECT_EQ(p.t.g().playerNumber, 1);
  EXPECT_EQ(button->alpha, 0.5);
  EXPECT_TRUE(p.t.logged(kTap));
  p.t.wait(500);
  EXPECT_FALSE(p.t.logged(kStore)); // holding opens nothing
  p.t.up(10, 310);                  // lifted elsewhere: the button holds the touch
  EXPECT_EQ(button->alpha, 0.3);
  // 99 ms and then 1 ms bracket the delay, which runs from the release: 500 of holding plus 100
  // gives the 600 expected below.
  p.t.wait(99);
  EXPECT_FALSE(p.t.logged(kStore));
  p.t.wait(1);
  EXPECT_EQ(p.t.timeOf(kStore), 600);

  // Two more presses bring the count to three, which shows that the button does not go deaf after
  // use as the reset button does.
  for (int i = 0; i < 2; ++i) {
    p.t.tap("rate_button");
    p.t.wait(1000);
  }
  EXPECT_EQ(countOf(p.t, kStore), 3);
  EXPECT_EQ(taps(p.t), 3);
  EXPECT_FALSE(anyPrefixed(p.t, "scene.goto"));
  EXPECT_EQ(p.t.scene(), "menu_settings_rate");
}

TEST(SettingsRate, CancelledPressStillSetsThePlayerNumberAndOpensNothing) {
  Pane p("menu_settings_rate");
  auto button = p.t.find("rate_button");
  p.t.down("rate_button");
  p.t.cancel(button->x, button->y);
  // Ten times the 100 ms delay, so a store page that was merely late would be caught.
  p.t.wait(1000);
  EXPECT_EQ(p.t.g().playerNumber, 1);
  EXPECT_FALSE(p.t.logged(kStore));
}

TEST(SettingsReset, ButtonLabelAndHiddenDoneLabelInBothSlots) {
  for (const char* language : {"en", "es"}) {
    SCOPED_TRACE(language);
    Pane p("menu_settings_reset", language);
    const auto& o = layerObjects(p.t);
    // Three objects follow the first 18 here, one more than on the rate pane, because of the done
    // label.
    ASSERT_EQ(o.size(), 21u);
    auto button = p.t.find("reset_player1");
    auto label = p.t.find("reset_player1_label");
    auto done = p.t.find("reset_player1_done");
    EXPECT_EQ(o[18], button);
    EXPECT_EQ(o[19], label);
    EXPECT_EQ(o[20], done);
    const bool es = std::string(language) == "es";
    EXPECT_EQ(label->text, es ? "Effacer les données" : "Reset Data");
    EXPECT_EQ(done->text, es ? "Fait!" : "Done!");
    EXPECT_TRUE(label->visible);
    EXPECT_FALSE(done->visible);
    expectPaneButton(button, 120, 200, {label, done});
  }
}

// The erasing happens on the touch, before the release, so nothing can be taken back once the
// finger is down. The release shows the done label, makes the button deaf and starts the 600 ms
// before the grid.
TEST(SettingsReset, ErasesOnTouchBeganThenLeavesForAGridWithoutStars) {
  Pane p("menu_settings_reset");
  p.writeFile("player.txt", kScores);
  // A second file, which the reset must leave alone. Although the press sets playerNumber to 1, it
  // is player.txt that is rewritten, not player1.txt.
  p.writeFile("player1.txt", "picture_word=9,");
  // Set so that the last check can show that the choice of pictures survives a reset.
  p.t.g().gameOptions = 2;
  auto button = p.t.find("reset_player1");

  p.t.down("reset_player1");
  EXPECT_TRUE(p.t.logged(kRewrite));
  EXPECT_EQ(p.file("player.txt"), "player_quantity_visits=0,");
  EXPECT_EQ(p.t.g().playerNumber, 1);
  EXPECT_EQ(button->alpha, 0.5);
  EXPECT_TRUE(p.t.logged(kTap));
  // While the button is held neither text shows: the label goes on the touch and the done label
  // comes on the release.
  EXPECT_FALSE(p.t.find("reset_player1_label")->visible);
  EXPECT_FALSE(p.t.find("reset_player1_done")->visible);

  p.t.wait(30);
  p.t.up("reset_player1");
  EXPECT_EQ(button->alpha, 0.3);
  EXPECT_TRUE(p.t.find("reset_player1_done")->visible);
  p.t.tap("reset_player1"); // deaf now
  // Rewrite and sound are counted apart, since a second tap that played the sound without erasing
  // would also be wrong.
  EXPECT_EQ(countOf(p.t, kRewrite), 1);
  EXPECT_EQ(taps(p.t), 1);

  p.t.wait(599);
  EXPECT_EQ(p.t.scene(), "menu_settings_reset");
  p.t.wait(1);
  // Pressed at 0 and released at 30, so the move to the grid is due at 30 + 600 = 630.
  EXPECT_EQ(p.t.timeOf("scene.goto menu_game"), 630);
  ASSERT_EQ(p.t.scene(), "menu_game");
  // The scores are checked in both places, in the globals and in the file. The file no longer has
  // any highScore record, so this also pins that reading a missing key gives 0.
  for (int c = 1; c <= 12; ++c) {
    EXPECT_EQ(p.t.g().game_C_bestScore[c], 0) << c;
    EXPECT_EQ(storage::retrieveHighScore(p.t.e().files(), "player.txt", storage::highScoreKey(c)),
              0)
        << c;
  }
  // Nothing else is touched.
  EXPECT_EQ(p.file("player1.txt"), "picture_word=9,");
  EXPECT_EQ(p.t.g().gameOptions, 2);
}

// A cancel does not bring the scores back, and since no release came, the button is not deaf and
// the pane is not left.
TEST(SettingsReset, CancelledTouchHasStillErasedAndTheButtonStillAnswers) {
  Pane p("menu_settings_reset");
  p.writeFile("player.txt", kScores);
  auto button = p.t.find("reset_player1");
  p.t.down("reset_player1");
  p.t.cancel(button->x, button->y);
  p.t.wait(1000);
  EXPECT_EQ(p.file("player.txt"), "player_quantity_visits=0,");
  EXPECT_EQ(p.t.scene(), "menu_settings_reset");

  p.writeFile("player.txt", kScores); // a score won elsewhere meanwhile
  p.t.tap("reset_player1");
  // One rewrite from the cancelled press and one from this tap: the second press erases again and
  // does not rely on the first.
  EXPECT_EQ(countOf(p.t, kRewrite), 2);
  EXPECT_EQ(p.file("player.txt"), "player_quantity_visits=0,");
  p.t.wait(600);
  EXPECT_EQ(p.t.scene(), "menu_game");
}

TEST(SettingsReset, WithNoFileYetCreatesTheSingleRecord) {
  Pane p("menu_settings_reset");
  // Checks the premise first: if a fresh app already had the file, the rest would not show that
  // the reset creates it.
  ASSERT_FALSE(p.file("player.txt"));
  p.t.tap("reset_player1");
  EXPECT_EQ(p.file("player.txt"), "player_quantity_visits=0,");
  EXPECT_EQ(p.t.g().playerNumber, 1);
}
