// The picture-word end page: its bands of stars and sounds, its layout, the per-player
// best-score file, the touch that leaves, and when its five sounds are released.
#include "storage/best_score.h"
#include "tests/support/picture_round_checks.h"
#include "tests/support/test_app.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

using testing_support::expectHalfScaleText;
using testing_support::TestApp;

namespace {

engine::Obj layer(TestApp& t) {
  return t.e().scenes().current()->view()->children().at(0);
}

// Keeps the lines that begin with the prefix, in their order. Searching backwards from position 0
// can match only at the very start, so a prefix found later in a line does not count.
std::vector<std::string> startingWith(const std::vector<std::string>& lines,
                                      const std::string& prefix) {
  std::vector<std::string> out;
  std::copy_if(lines.begin(), lines.end(), std::back_inserter(out),
               [&](const std::string& l) { return l.rfind(prefix, 0) == 0; });
  return out;
}

// Writes straight into the app's document folder, past its file layer, and replaces any text
// already there. The temporary stream closes at the end of the statement, so the page can read the
// file at once.
void writeDoc(TestApp& t, const std::string& name, const std::string& text) {
  std::ofstream(t.docs / name) << text;
}

// One score and what the page must show and play for it. The voice time counts only when there is
// a voice; the applause comes in every band.
struct BandCase {
  int score;
  const char* title;
  int gold;
  double dimmed;
  const char* effect; // channel 7 at once, or null
  const char* voice;  // channel 6, or null
  engine::TimeMs voiceMs, applauseMs;
};

// The rows stand on the edges of the bands: 10 alone, 5 to 9, 2 to 4, and 1 or less. The two
// lowest share title and sounds and differ in the stars: a score of 2 still earns one gold star, a
// score of 1 none, with the white ones dimmer at 0.2. A negative score falls in the lowest band.
const BandCase kBands[] = {
    {10, "perfect!", 3, 0, "audio/audio_chimesUp.mp3", "audio/audio_greatJob.mp3", 1000, 2800},
    {9, "good job!", 2, 0.3, nullptr, "audio/audio_goodJob.mp3", 200, 1000},
    {5, "good job!", 2, 0.3, nullptr, "audio/audio_goodJob.mp3", 200, 1000},
    {4, "nice try!", 1, 0.3, "audio/audio_whistleDown.mp3", nullptr, 0, 500},
    {2, "nice try!", 1, 0.3, "audio/audio_whistleDown.mp3", nullptr, 0, 500},
    {1, "nice try!", 0, 0.2, "audio/audio_whistleDown.mp3", nullptr, 0, 500},
    {0, "nice try!", 0, 0.2, "audio/audio_whistleDown.mp3", nullptr, 0, 500},
    {-3, "nice try!", 0, 0.2, "audio/audio_whistleDown.mp3", nullptr, 0, 500},
};

TEST(PictureWordEnd, ScoreBandsPickTitleStarsAndSounds) {
  for (const BandCase& c : kBands) {
    SCOPED_TRACE(c.score);
    TestApp t;
    t.g().currentScore = c.score;
    t.goTo("page_number_end");
    EXPECT_EQ(t.find("title")->text, c.title);
    for (int i = 1; i <= 3; ++i) {
      engine::Obj star = t.find("star_" + std::to_string(i));
      // Gold fills from the left: with a score of 4, star 1 is gold and opaque while stars 2 and 3
      // are white at 0.3.
      const bool gold = i <= c.gold;
      EXPECT_EQ(star->src, gold ? "images/img_star2.png" : "images/img_star2_white.png") << i;
      EXPECT_EQ(star->alpha, gold ? 1 : c.dimmed) << i;
    }
    // Long enough for the latest sound of any band, the applause at 2800 ms.
    t.wait(3000);
    std::vector<std::string> expected;
    if (c.effect)
      expected.push_back("@0 audio.play 7 " + std::string(c.effect));
    if (c.voice)
      expected.push_back("@" + std::to_string(c.voiceMs) + " audio.play 6 " + c.voice);
    expected.push_back("@" + std::to_string(c.applauseMs) +
                       " audio.play 5 audio/audio_applause.mp3");
    // Only channels 5, 6 and 7 are compared; sounds on other channels do not belong to the band.
    std::vector<std::string> plays;
    for (const std::string& l : t.stamped())
      if (l.find(" audio.play 5 ") != std::string::npos ||
          l.find(" audio.play 6 ") != std::string::npos ||
          l.find(" audio.play 7 ") != std::string::npos)
        plays.push_back(l);
    // Orders the expected lines by time, as the log has them. The number is read after the @ and
    // ends at the blank; within a band no two times are equal, so the order is definite.
    std::sort(expected.begin(), expected.end(), [](const std::string& a, const std::string& b) {
      return std::stoll(a.substr(1)) < std::stoll(b.substr(1));
    });
    EXPECT_EQ(plays, expected);
  }
}

TEST(PictureWordEnd, TitleStandsFromTheVisibleHeightStarsAndLabelFromTheContentHeight) {
  for (auto [w, h] : {std::pair{480, 320}, std::pair{2400, 1080}}) {
    SCOPED_TRACE(w);
    TestApp t(testing_support::screen(w, h));
    t.g().currentScore = 7;
    t.goTo("page_number_end");
    const double vw = t.g().viewableScreenW, vh = t.g().viewableScreenH;
    // Makes sure the wide screen really cuts the height. At 2400 / 480 = 5 pixels a unit, 1080
    // pixels show 216 units, so the title stands at 108 - 50 = 58 instead of 110, while the stars
    // and the label stay where they are. Without a cut the two ways of placing would look the
    // same.
    if (w == 2400) {
      EXPECT_LT(vh, 320);
    }
    const auto& objs = layer(t)->children();
    // The order is part of the check: background, two title copies, three stars, two label copies.
    // In each pair the black copy comes first and lies one unit right of and below the white one.
    ASSERT_EQ(objs.size(), 8u);
    EXPECT_EQ(objs[0], t.find("background"));
    EXPECT_EQ(objs[0]->src, "images/img_background3.png");
    EXPECT_EQ(objs[0]->width, 480);
    EXPECT_EQ(objs[0]->height, 320);
    EXPECT_DOUBLE_EQ(objs[0]->centreX(), vw / 2);
    EXPECT_DOUBLE_EQ(objs[0]->centreY(), vh / 2);
    expectHalfScaleText(objs[1], "good job!", 41, 241, vh / 2 - 49, engine::Color::rgb255(0, 0, 0));
    expectHalfScaleText(objs[2], "good job!", 41, 240, vh / 2 - 50,
                        engine::Color::rgb255(255, 255, 255));
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ(objs[3 + i]->width, 50);
      EXPECT_EQ(objs[3 + i]->height, 50);
      EXPECT_DOUBLE_EQ(objs[3 + i]->centreX(), 180 + 60 * i);
      EXPECT_DOUBLE_EQ(objs[3 + i]->centreY(), 199);
    }
    expectHalfScaleText(objs[6], "here's your score:", 16, 241, 161,
                        engine::Color::rgb255(0, 0, 0));
    expectHalfScaleText(objs[7], "here's your score:", 16, 240, 160,
                        engine::Color::rgb255(255, 255, 255));
  }
}

// One visit to the page: the file as it was, the score brought along and the record expected to be
// added. Without a player number the page uses player 1's file.
struct FileCase {
  const char* what;
  std::optional<int> playerNumber;
  const char* fileName; // the page's own file
  const char* before;   // its text, or null for no file
  int score;
  const char* appended; // or null when nothing is written
};

// Scores are appended, so the last record is the best so far: after 4 and then 7, another 7 adds
// nothing and 8 adds a record. A missing file or an unreadable value counts as 0, so a score of 0
// or less never creates a file.
const FileCase kFiles[] = {
    {"no file, no score", {}, "player_1.txt", nullptr, 0, nullptr},
    {"no file, below zero", {}, "player_1.txt", nullptr, -2, nullptr},
    {"no file, a first score", {}, "player_1.txt", nullptr, 3, "highScore_game_1=3,"},
    {"last record wins, a tie", 1, "player_1.txt", "highScore_game_1=4,highScore_game_1=7,", 7,
     nullptr},
    {"last record wins, one more", 1, "player_1.txt", "highScore_game_1=4,highScore_game_1=7,", 8,
     "highScore_game_1=8,"},
    {"not a number reads 0", 1, "player_1.txt", "highScore_game_1=x,", 1, "highScore_game_1=1,"},
    {"other keys are ignored", 1, "player_1.txt", "highScore_game_2=9,", 2, "highScore_game_1=2,"},
    {"the file is named after the player", 2, "player_2.txt", "highScore_game_1=6,", 6, nullptr},
};

TEST(PictureWordEndFile, ReadsItsOwnFileAndAppendsOnlyABetterScore) {
  for (const FileCase& c : kFiles) {
    SCOPED_TRACE(c.what);
    TestApp t;
    // The category file never counts here.
    writeDoc(t, "player.txt", "highScore_game_1=10,");
    if (c.before)
      writeDoc(t, c.fileName, c.before);
    t.g().playerNumber = c.playerNumber;
    t.g().currentScore = c.score;
    // Cleared after the set-up, so the file lines seen below are the page's own.
    t.clearLog();
    t.goTo("page_number_end");
    const auto writes = startingWith(t.events(), "file.");
    if (c.appended) {
      EXPECT_EQ(writes, std::vector<std::string>{"file.append " + std::string(c.fileName) + " " +
                                                 c.appended});
      // The new record follows the old text, which must stay as it was.
      EXPECT_EQ(t.e().files().read(c.fileName), std::string(c.before ? c.before : "") + c.appended);
    } else {
      EXPECT_TRUE(writes.empty());
      // Without a better score, a file that was missing must still be missing; the page may not
      // leave an empty one behind.
      EXPECT_EQ(t.e().files().read(c.fileName).has_value(), c.before != nullptr);
    }
    EXPECT_EQ(t.e().files().read("player.txt"), "highScore_game_1=10,");
  }
}

TEST(PictureWordEndFile, ResettingTheCategoryScoresLeavesItsBestAlone) {
  TestApp t;
  writeDoc(t, "player_1.txt", "highScore_game_1=7,");
  storage::resetScores(t.e().files());
  // A score of 7 ties with the stored best, so nothing is written. Had the reset wiped this file,
  // 7 would beat 0 and a record would be appended.
  t.g().currentScore = 7;
  t.clearLog();
  t.goTo("page_number_end");
  EXPECT_TRUE(startingWith(t.events(), "file.").empty());
}

TEST(PictureWordEndTouch, AnyTouchLeavesForTheGridAndTheBandPlaysOnThenIsReleased) {
  TestApp t;
  // The count before the page loads anything; the last check comes back to it to show that all
  // five sounds were released.
  const int liveBefore = t.backend.liveSounds;
  t.g().currentScore = 10;
  t.goTo("page_number_end");
  EXPECT_TRUE(t.logged("log page_number_end: enter"));
  // Moves the touch to 50 ms, so the change to the grid is due at 150 and can be told from things
  // done on entry at 0.
  t.wait(50);
  engine::Obj background = t.find("background");
  t.tap("star_2"); // stars and texts have no handler: the touch reaches the background
  EXPECT_EQ(t.g().currentScore, 0);
  EXPECT_FALSE(t.e().focus());
  EXPECT_EQ(background->alpha, 1);
  EXPECT_EQ(t.timeOf("audio.play 1 audio/audio_appear.mp3"), 50);
  t.wait(4000);
  EXPECT_EQ(t.timeOf("scene.goto menu_game"), 150);
  EXPECT_EQ(t.timeOf("audio.stop 2"), 150);
  EXPECT_EQ(t.timeOf("log page_number_end: destroy"), 150); // the grid purges it
  EXPECT_EQ(t.timeOf("audio.play 6 audio/audio_greatJob.mp3"), 1000);
  EXPECT_EQ(t.timeOf("audio.play 5 audio/audio_applause.mp3"), 2800);
  // Each sound goes once nothing can play it: the unused ones on leaving, the others once
  // they have sounded.
  struct Release {
    const char* file;
    engine::TimeMs from, to;
  };
  // Chimes, voice and applause start at 0, 1000 and 2800 ms, and each is released between 1000 and
  // 1100 ms after its start, long after the page itself is destroyed. The two sounds of the other
  // bands go at 150, together with the page.
  for (const Release& r : {Release{"audio/audio_goodJob.mp3", 150, 150},
                           Release{"audio/audio_whistleDown.mp3", 150, 150},
                           Release{"audio/audio_chimesUp.mp3", 1000, 1100},
                           Release{"audio/audio_greatJob.mp3", 2000, 2100},
                           Release{"audio/audio_applause.mp3", 3800, 3900}}) {
    const engine::TimeMs at = t.timeOf(std::string("audio.dispose ") + r.file);
    EXPECT_GE(at, r.from) << r.file;
    EXPECT_LE(at, r.to) << r.file;
  }
  EXPECT_EQ(t.backend.liveSounds, liveBefore);
}

// The background stays armed after the first tap. The taps at 0 and 50 ms ask for the grid at 100
// and 150; the second request finds it already shown and is merely logged.
TEST(PictureWordEndTouch, TwoTapsWithinTheDelayAskForTheGridTwice) {
  TestApp t;
  t.g().currentScore = 3;
  t.goTo("page_number_end");
  t.tap("background");
  t.wait(50);
  t.tap("background");
  t.wait(200);
  EXPECT_EQ(t.timeOf("scene.goto menu_game"), 100);
  EXPECT_EQ(t.timeOf("log already showing menu_game"), 150);
}

} // namespace
