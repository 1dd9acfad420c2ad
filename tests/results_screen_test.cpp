#include "content/level_record.h"
#include "scenes/common/star_rating.h"
#include "scenes/results/results_screen.h"
#include "tests/support/log_helpers.h"
#include "tests/support/test_app.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <optional>

using testing_support::countPrefixed;
using testing_support::TestApp;

namespace {

// A whole log line, matched in full by timeOf() and logged(). The number is the one playing()
// takes: 5 for the applause, 8 for the praise.
constexpr char kApplausePlay[] = "audio.play 5 audio/audio_applause.mp3";

// The grid belongs to another screen; these tests only need a scene of that name that, as the
// grid does, purges the others on entry.
class StandInGrid : public app::AppScene {
public:
  using AppScene::AppScene;
  // Purging on entry ends the held life of the results screen. StandInElsewhere leaves this out,
  // so the same early exits can be tried with the screen still held.
  void enter() override { eng().scenes().removeOthers(); }
};

// A screen elsewhere that keeps the results scene held (hidden) after it is left.
class StandInElsewhere : public app::AppScene {
public:
  using AppScene::AppScene;
};

// May be called twice on one TestApp, as LoadedOnEntryReleasedOnExit does directly and again
// through show(); the has() checks turn the second call into a no-op.
void addStandIns(TestApp& t) {
  auto& scenes = t.e().scenes();
  // The factories capture this reference, so the App has to outlive the scenes registered here.
  app::App& a = *t.app;
  if (!scenes.has("menu_game"))
    scenes.add("menu_game", [&a]() { return std::make_shared<StandInGrid>(a); });
  if (!scenes.has("results_test_elsewhere"))
    scenes.add("results_test_elsewhere", [&a]() { return std::make_shared<StandInElsewhere>(a); });
}

// Shows `scene` with `score` as the run's score; returns the instant of its creation.
engine::TimeMs show(TestApp& t, const std::string& scene, std::optional<int> score) {
  addStandIns(t);
  // The score goes in before the go-to because the screen picks its texts, stars and praise from
  // it.
  t.g().currentScore = score;
  t.clearLog();
  // Read before the go-to, so that an expected time such as at + 560 counts from creation.
  engine::TimeMs at = t.e().now();
  t.goTo(scene);
  return at;
}

// The layer that holds the chalkboard, texts and stars and slides in as one. Needs a results
// screen on show, since the chalkboard is dereferenced directly.
engine::DisplayObject& boardLayer(TestApp& t) {
  return *t.find("chalkboard")->parent();
}

// A text pair on the board: the white copy at (x, y), the black copy one unit up and left,
// drawn right after it so it lies on top.
void expectPair(engine::DisplayObject& board, const std::string& text, double size, double x,
                double y) {
  SCOPED_TRACE(text);
  const auto& kids = board.children();
  int matches = 0;
  for (size_t i = 0; i < kids.size(); ++i) {
    if (kids[i]->kind != engine::Kind::Text || kids[i]->text != text)
      continue;
    // Counts both copies, white and black, before the colour decides which one is examined.
    ++matches;
    // The black copy is checked through the white one before it, so on its own turn it is only
    // counted.
    if (kids[i]->fill != engine::Color{1, 1, 1, 1})
      continue;
    // Guards the read of kids[i + 1]: a white copy that is the last child has no black one after
    // it.
    ASSERT_LT(i + 1, kids.size());
    const auto& white = *kids[i];
    const auto& black = *kids[i + 1];
    EXPECT_EQ(white.font, "SusaBold");
    EXPECT_EQ(white.fontSize, size);
    EXPECT_DOUBLE_EQ(white.x, x);
    EXPECT_DOUBLE_EQ(white.y, y);
    EXPECT_EQ(black.text, text);
    EXPECT_EQ(black.font, "SusaBold");
    EXPECT_EQ(black.fontSize, size);
    // The outer parentheses keep the commas inside the braces from splitting the macro's
    // arguments.
    EXPECT_EQ(black.fill, (engine::Color{0, 0, 0, 1}));
    EXPECT_DOUBLE_EQ(black.x, x - 1);
    EXPECT_DOUBLE_EQ(black.y, y - 1);
  }
  // With no match the loop above checks nothing, so this is what fails for a missing text. It also
  // catches a third copy.
  EXPECT_EQ(matches, 2);
}

// A distance in content units, with y growing downwards: a dy of -95 lies above its reference
// point.
struct Offset {
  double dx, dy;
};

// One score on one screen and what it should show. Positions chain: with the chalkboard at (254,
// 163), a title offset of {3, -95} puts the title at (257, 68), and a first star at {-50, 95} from
// there lies at (207, 163).
struct BandCase {
  const char* scene;
  int score;
  const char* title;
  double titleSize;
  Offset titleAt; // from the chalkboard centre
  const char* subtitle;
  double subtitleSize;
  // Vertical only, because the subtitle shares the title's x.
  double subtitleDy;
  std::array<Offset, 3> starsAt; // from the title centre
  const char* stars;             // G gold, w unearned, left to right
  const char* praise;
  // Milliseconds after creation, added to the instant show() returns.
  engine::TimeMs praiseAt;
};

constexpr std::array<Offset, 3> kRow95{{{-50, 95}, {0, 95}, {50, 95}}};
constexpr std::array<Offset, 3> kRow93{{{-50, 93}, {0, 93}, {50, 93}}};
// The middle star sits 15 units higher than its neighbours, and the spacing is uneven: 43 units to
// its left, 45 to its right.
constexpr std::array<Offset, 3> kArch{{{-38, 105}, {5, 90}, {50, 105}}};

constexpr char kGreat[] = "audio/audio_greatJob.mp3";
constexpr char kGood[] = "audio/audio_goodJob.mp3";
constexpr char kNice[] = "audio/audio_niceTry.mp3";

// clang-format off
const BandCase kBandCases[] = {
    {"game_3_end", 10, " Bien Joué ", 32, {3, -95}, " (You got 3 stars!) ", 18, 26, kRow95, "GGG", kGreat, 560},
    {"game_3_end", 9, " Bien Joué ", 28, {0, -95}, " (Well Done!) ", 20, 30, kRow93, "GGw", kGood, 560},
    {"game_12_end", 5, " Bien Joué ", 28, {0, -95}, " (Well Done!) ", 20, 30, kRow93, "GGw", kGood, 560},
    {"game_3_end", 4, " Bien Essayé ", 28, {0, -95}, " (Nice Try) ", 20, 30, kRow93, "Gww", kNice, 560},
    {"game_1_end", 2, " Bien Essayé ", 28, {0, -95}, " (Nice Try) ", 20, 30, kRow93, "Gww", kNice, 560},
    {"game_3_end", 1, " Bien Essayé ", 28, {0, -95}, " (Nice Try) ", 20, 30, kRow93, "www", kNice, 560},
    {"game_3_end", 0, " Bien Essayé ", 28, {0, -95}, " (Nice Try) ", 20, 30, kRow93, "www", kNice, 560},
    {"game_10_end", -4, " Bien Essayé ", 28, {0, -95}, " (Nice Try) ", 20, 30, kRow93, "www", kNice, 560},
    {"game_end_spanish", 10, " Buen trabajo!", 36, {-3, -105}, " (Great job! You got 3 stars!)", 26, 30, kArch, "GGG", kGreat, 1000},
    {"game_end_spanish", 9, " Buen trabajo!", 36, {-3, -105}, " (Good Job!)", 26, 30, kArch, "GGw", kGood, 1000},
    {"game_end_spanish", 5, " Buen trabajo!", 36, {-3, -105}, " (Good Job!)", 26, 30, kArch, "GGw", kGood, 1000},
    {"game_end_spanish", 4, " Buen intento!", 36, {-3, -105}, " (Nice Try!)", 26, 30, kArch, "Gww", kNice, 1000},
    {"game_end_spanish", 3, " Buen intento!", 36, {-3, -105}, " (Nice Try!)", 26, 30, kArch, "Gww", kNice, 1000},
    {"game_end_spanish", 2, " Buen intento!", 36, {-3, -105}, " (Nice Try!)", 26, 30, kArch, "Gww", kNice, 1000},
    {"game_end_spanish", 1, " Buen intento!", 36, {-3, -105}, " (Nice Try!)", 26, 30, kArch, "www", kNice, 1000},
    {"game_end_spanish", 0, " Buen intento!", 36, {-3, -105}, " (Nice Try!)", 26, 30, kArch, "www", kNice, 1000},
    {"game_end_spanish", -1, " Buen intento!", 36, {-3, -105}, " (Nice Try!)", 26, 30, kArch, "www", kNice, 1000},
};
// clang-format on

} // namespace

// The scores sit on both sides of each change: 10 and 9, 5 and 4, 2 and 1, then zero and
// negatives. Stars change at all three steps, the title only between 5 and 4.
TEST(ResultsBands, TextsStarsAndPraiseAtBoundaryScores) {
  for (const BandCase& c : kBandCases) {
    SCOPED_TRACE(std::string(c.scene) + " score " + std::to_string(c.score));
    // A new app for each row, so neither the log nor the run state carries over.
    TestApp t;
    engine::TimeMs at = show(t, c.scene, c.score);
    t.wait(2500); // every movement has ended and both sounds have started
    // c.scene is a char pointer; the std::string makes this compare the text and not the address.
    const bool spanish = std::string(c.scene) == content::kSpanishResultsScene;

    auto chalkboard = t.find("chalkboard");
    ASSERT_TRUE(chalkboard);
    auto& board = boardLayer(t);
    // Both points are in the board layer's own coordinates, so the slide of the layer does not
    // enter into them.
    const double tx = chalkboard->x + c.titleAt.dx, ty = chalkboard->y + c.titleAt.dy;

    auto title = t.find("wordGoodJob2");
    ASSERT_TRUE(title);
    EXPECT_EQ(title->text, c.title);
    EXPECT_EQ(title->parent(), &board);
    expectPair(board, c.title, c.titleSize, tx, ty);
    expectPair(board, c.subtitle, c.subtitleSize, tx, ty + c.subtitleDy);
    if (spanish)
      expectPair(board, " Puntaje (Score): ", 14, tx + 12, ty + 53);
    else
      expectPair(board, " Score: ", 14, tx, ty + 64);

    for (int i = 0; i < 3; ++i) {
      SCOPED_TRACE("star " + std::to_string(i + 1));
      auto star = t.find("star_" + std::to_string(i + 1));
      ASSERT_TRUE(star);
      EXPECT_EQ(star->parent(), &board);
      // Any letter other than G counts as unearned.
      const bool gold = c.stars[i] == 'G';
      std::string src = spanish ? (gold ? "images/img_star2.png" : "images/img_star2_white.png")
                                : (gold ? "images/star.png" : "images/star_white.png");
      EXPECT_EQ(star->src, src);
      EXPECT_EQ(star->width, spanish ? 50 : 44);
      EXPECT_EQ(star->height, spanish ? 50 : 44);
      EXPECT_EQ(star->alpha, gold ? 1 : 0.25);
      EXPECT_DOUBLE_EQ(star->x, tx + c.starsAt[i].dx);
      EXPECT_DOUBLE_EQ(star->y, ty + c.starsAt[i].dy);
    }

    // timeOf() gives -1 for a line that was never logged, so a praise that is missing or comes
    // from another file fails here as well as a late one.
    EXPECT_EQ(t.timeOf(std::string("audio.play 8 ") + c.praise), at + c.praiseAt);
    // The prefix matches any file on 8, which rules out a second praise beside the expected one.
    EXPECT_EQ(countPrefixed(t, "audio.play 8 "), 1);
    EXPECT_EQ(t.timeOf(kApplausePlay), at + 2000);
    EXPECT_EQ(countPrefixed(t, "audio.play 5 "), 1);
  }
}

// The one rule behind every row of stars, also for values between the whole numbers that no
// screen stores.
TEST(ResultsBands, StarRatingOfEveryScreen) {
  // The ratings are not simple cut-offs: 4.5 earns none although 4 earns one and 5 earns two.
  // Above that gap 9.5 already earns three, and below it 1.5 still earns one.
  struct Case {
    double score;
    int stars;
  } cases[] = {{11, 3}, {10, 3}, {9.5, 3}, {9, 2}, {5, 2}, {4.5, 0},
               {4, 1},  {2, 1},  {1.5, 1}, {1, 0}, {0, 0}, {-4, 0}};
  for (const Case& c : cases)
    EXPECT_EQ(scenes::common::earnedStars(c.score), c.stars) << c.score;
}

TEST(ResultsBands, UnsetScoreShowsNoStars) {
  TestApp t;
  // No score at all is shown as the lowest band, like the rows for 0. No wait is needed, because
  // texts and stars exist from creation.
  show(t, "game_2_end", std::nullopt);
  EXPECT_EQ(t.find("wordGoodJob2")->text, " Bien Essayé ");
  for (const char* name : {"star_1", "star_2", "star_3"})
    EXPECT_EQ(t.find(name)->src, "images/star_white.png") << name;
  EXPECT_FALSE(t.g().currentScore); // the run state is left alone
}

TEST(ResultsLayout, LayersBackToFront) {
  for (const char* scene : {"game_7_end", content::kSpanishResultsScene}) {
    SCOPED_TRACE(scene);
    TestApp t;
    show(t, scene, 6);
    const auto& layers = t.e().scenes().current()->view()->children();
    // An assertion, since the three layers are indexed below.
    ASSERT_EQ(layers.size(), 3u);
    // Lists names in child order, which is drawing order from back to front.
    auto names = [](const engine::Obj& layer) {
      std::vector<std::string> out;
      for (auto& o : layer->children())
        out.push_back(o->name);
      return out;
    };
    EXPECT_EQ(names(layers[0]), (std::vector<std::string>{"background", "confetti"}));
    EXPECT_EQ(layers[1]->children().front()->name, "chalkboard");
    // Ten children: the chalkboard, two copies each of title, subtitle and score label, and three
    // stars.
    EXPECT_EQ(layers[1]->children().size(), 1u + 2 + 2 + 3 + 2);
    EXPECT_EQ(names(layers[2]), (std::vector<std::string>{"buttonNext", "mascot"}));
  }
}

TEST(ResultsLayout, PlacesByModelAndVisibleArea) {
  struct Pos {
    double x, y;
  };
  // Model and crop act separately. The exact name "iPad" lifts the board from 213 to 163 and the
  // mascot from 214 to 164 at the same 480x320. A crop of 53.33 off the width moves side items in
  // by half, 26.67: the mascot from 71 to 97.67, the button from 424 to a whole 397.
  struct Case {
    const char* scene;
    const char* model;
    int pixelsW, pixelsH;
    // On the wide phone the visible bottom rises from 320 to 294, so the button goes up 26 units,
    // from 278 to 252, and the board from 213 to 187. The confetti follows the top edge instead
    // and goes down 25, from 113 to 138.
    Pos background, confetti, chalkboard, next, mascot;
    double boardW;
  } cases[] = {
      // 4:3 tablet: 53.33 cropped off the width, nothing off the height.
      {"game_3_end",
       "iPad",
       1024,
       768,
       {240, 160},
       {240, 113},
       {254, 163},
       {397, 278},
       {97.67, 164},
       205},
      {"game_end_spanish",
       "iPad",
       1024,
       768,
       {240, 160},
       {240, 113},
       {290, 163},
       {397, 278},
       {109.67, 164},
       181},
      // Wide phone: 50.21 cropped off the height, the visible bottom at 294.
      {"game_3_end",
       "iPhone",
       854,
       480,
       {240, 134},
       {240, 138},
       {254, 187},
       {424, 252},
       {71, 188},
       205},
      {"game_end_spanish",
       "iPhone",
       854,
       480,
       {240, 134},
       {240, 138},
       {290, 187},
       {424, 252},
       {83, 188},
       181},
      // Only the exact name counts as a tablet.
      {"game_3_end",
       "iPad",
       480,
       320,
       {240, 160},
       {240, 113},
       {254, 163},
       {424, 278},
       {71, 164},
       205},
      {"game_3_end",
       "iPad Pro",
       480,
       320,
       {240, 160},
       {240, 113},
       {254, 213},
       {424, 278},
       {71, 214},
       205},
      {"game_3_end",
       "ipad",
       480,
       320,
       {240, 160},
       {240, 113},
       {254, 213},
       {424, 278},
       {71, 214},
       205},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.scene) + " " + c.model + " " + std::to_string(c.pixelsW));
    engine::EngineConfig cfg;
    cfg.model = c.model;
    cfg.screenW = c.pixelsW;
    cfg.screenH = c.pixelsH;
    TestApp t(cfg);
    show(t, c.scene, 7);
    // The slowest movement, the Spanish board's, takes 1500 ms; before that the centres are still
    // travelling.
    t.wait(1500);
    // An assertion in a lambda leaves just the lambda, so the remaining objects are still checked.
    // The tolerance covers table values rounded to two decimals, such as 97.67.
    auto at = [&](const char* name, Pos p) {
      SCOPED_TRACE(name);
      auto o = t.find(name);
      ASSERT_TRUE(o);
      EXPECT_NEAR(o->centreX(), p.x, 0.01);
      EXPECT_NEAR(o->centreY(), p.y, 0.01);
    };
    at("background", c.background);
    at("confetti", c.confetti);
    at("chalkboard", c.chalkboard);
    at("buttonNext", c.next);
    at("mascot", c.mascot);
    EXPECT_EQ(t.find("chalkboard")->width, c.boardW);
    EXPECT_EQ(t.find("chalkboard")->height, 314);
  }
}

TEST(ResultsLayout, MovementsStartTogetherAndEaseIn) {
  struct Case {
    const char* scene;
    const char* object; // the board layer is reached through its chalkboard
    bool horizontal;
    double from, to;
    engine::TimeMs ms;
  } cases[] = {
      {"game_4_end", "board", false, -140, 0, 500},
      {"game_4_end", "mascot", true, 0, 71, 500},
      {"game_4_end", "confetti", false, -500, 113, 1300},
      {"game_end_spanish", "board", false, 500, 0, 1500},
      {"game_end_spanish", "mascot", true, -500, 83, 1000},
      {"game_end_spanish", "confetti", false, -500, 113, 1300},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.scene) + " " + c.object);
    TestApp t;
    show(t, c.scene, 8);
    // A plain pointer is enough, because the scene stays on show and keeps the object alive for
    // the whole case.
    engine::DisplayObject* o =
        std::string(c.object) == "board" ? &boardLayer(t) : t.find(c.object).get();
    ASSERT_TRUE(o);
    auto value = [&] { return c.horizontal ? o->x : o->y; };
    // No time has passed since the go-to, so each object must already stand at its starting point.
    EXPECT_DOUBLE_EQ(value(), c.from);
    t.wait(c.ms / 2);
    // The ease is quadratic: half the time covers 0.5 squared, a quarter of the way. The ordinary
    // board, going from -140 to 0, stands at -105 after 250 ms.
    EXPECT_NEAR(value(), c.from + (c.to - c.from) * 0.25, 1e-9);
    // Taking the rest by subtraction makes the two waits add up to ms even when it is odd.
    t.wait(c.ms - c.ms / 2);
    EXPECT_DOUBLE_EQ(value(), c.to);
  }
}

TEST(ResultsSounds, LoadedOnEntryReleasedOnExit) {
  TestApp t;
  addStandIns(t);
  const int before = t.backend.liveSounds;
  show(t, "game_6_end", 7);
  // Four sounds are loaded on entry, although a score of 7 plays just one praise and the applause.
  EXPECT_EQ(t.backend.liveSounds, before + 4);
  // Past the applause's start at 2000 ms, so that it is sounding when the screen is left.
  t.wait(2200);
  EXPECT_TRUE(t.e().audio().playing(5));
  t.clearLog();
  t.goTo("menu_game");
  auto ev = t.events();
  // Gives the position of a line in the log, or ev.size() when it is absent; the dispose check
  // below relies on that.
  auto pos = [&](const std::string& s) { return std::find(ev.begin(), ev.end(), s) - ev.begin(); };
  EXPECT_LT(pos("scene.exit game_6_end"), pos("audio.stop 2"));
  for (const char* file : scenes::results::kVoiceFiles)
    EXPECT_LT(pos(std::string("audio.dispose ") + file), (long)ev.size()) << file;
  EXPECT_FALSE(t.e().audio().playing(5)); // the applause stops with its release
  EXPECT_EQ(t.backend.liveSounds, before);
}

// The leaving times sit next to the due times: 559 is one millisecond before the praise at 560,
// 999 before the Spanish one at 1000, and 1999 before the applause at 2000.
TEST(ResultsSounds, LeavingEarlyPlaysNothingReleased) {
  struct Case {
    const char* scene;
    engine::TimeMs leaveAt; // after creation
    const char* to;         // the grid purges the screen; elsewhere keeps it held
    // By 1999 ms a praise begun at 560 has had 1439 ms and is over, while the Spanish one, begun
    // at 1000, has had 999 ms and is cut.
    bool praisePlayed, praiseEnded;
  } cases[] = {
      {"game_9_end", 0, "menu_game", false, false},
      {"game_9_end", 300, "menu_game", false, false},
      {"game_9_end", 559, "results_test_elsewhere", false, false},
      {"game_9_end", 700, "menu_game", true, false},
      {"game_9_end", 700, "results_test_elsewhere", true, false},
      {"game_9_end", 1999, "results_test_elsewhere", true, true},
      // The Spanish form speaks its praise later, at 1000 ms; the applause stays at 2000 ms.
      {content::kSpanishResultsScene, 700, "results_test_elsewhere", false, false},
      {content::kSpanishResultsScene, 999, "menu_game", false, false},
      {content::kSpanishResultsScene, 1500, "menu_game", true, false},
      {content::kSpanishResultsScene, 1999, "results_test_elsewhere", true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.scene) + " " + std::to_string(c.leaveAt) + " " + c.to);
    const engine::TimeMs praiseAt =
        std::string(c.scene) == content::kSpanishResultsScene ? 1000 : 560;
    TestApp t;
    // A score of 10 settles which praise is due, the file looked for below.
    engine::TimeMs at = show(t, c.scene, 10);
    t.wait(c.leaveAt);
    t.goTo(c.to);
    // Checked straight after the go-to, for both destinations: the praise stops on leaving,
    // whether or not the screen is purged.
    EXPECT_FALSE(t.e().audio().playing(8));
    // Runs well past both due times, so a timer that outlived the exit would show in the log.
    t.wait(5000);
    EXPECT_EQ(t.timeOf("audio.play 8 audio/audio_greatJob.mp3"),
              c.praisePlayed ? at + praiseAt : -1);
    EXPECT_FALSE(t.logged(kApplausePlay));
    // A praise cut short by the release never reaches its end.
    EXPECT_EQ(t.logged("audio.end 8"), c.praiseEnded);
  }
}

TEST(ResultsNextButton, DimsOnBeganLeavesAfterRelease) {
  TestApp t;
  show(t, "game_5_end", 5);
  auto next = t.find("buttonNext");
  t.down("buttonNext");
  EXPECT_EQ(next->alpha, 0.9);
  // No time has passed since show() cleared the log, and the praise is not due before 560 ms, so
  // the button's own sound is the only one.
  EXPECT_EQ(countPrefixed(t, "audio.play "), 1);
  EXPECT_TRUE(t.events().back().ends_with(" audio/audio_appear.mp3"));
  t.wait(50);
  t.up(5, 5); // the button holds the touch wherever the finger is lifted
  EXPECT_EQ(next->alpha, 1);
  engine::TimeMs released = t.e().now();
  // 99 ms and then 1 ms pin the delay after the release to exactly 100 ms.
  t.wait(99);
  EXPECT_EQ(t.scene(), "game_5_end");
  t.wait(1);
  EXPECT_EQ(t.timeOf("scene.goto menu_game"), released + 100);
  EXPECT_EQ(t.scene(), "menu_game");
}

TEST(ResultsNextButton, MovedAndCancelledChangeNothing) {
  TestApp t;
  show(t, "game_5_end", 5);
  auto next = t.find("buttonNext");
  t.down("buttonNext");
  t.e().touch(engine::TouchPhase::Moved, next->x + 5, next->y);
  t.cancel(next->x + 5, next->y);
  // Still dimmed: restoring the opacity belongs to the release, which never comes here.
  EXPECT_EQ(next->alpha, 0.9);
  // Ten times the delay of a release, so a go-to wrongly scheduled by the cancel would have
  // happened.
  t.wait(1000);
  EXPECT_EQ(t.scene(), "game_5_end");
}

TEST(ResultsNextButton, EveryReleaseSchedulesItsOwnGoTo) {
  TestApp t;
  show(t, "game_11_end", 3);
  t.tap("buttonNext");
  // The first go-to falls due 100 ms after the first tap and the second at 140, so the waits of
  // 40, 60 and 40 stop at the second tap and at each due time.
  t.wait(40);
  t.tap("buttonNext");
  t.wait(60);
  EXPECT_EQ(t.scene(), "menu_game");
  t.wait(40);
  // The second go-to falls due on the grid, which is already shown.
  EXPECT_TRUE(t.logged("log already showing menu_game"));
  EXPECT_EQ(countPrefixed(t, "scene.goto menu_game"), 1);
}
