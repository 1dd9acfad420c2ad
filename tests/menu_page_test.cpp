#include "content/level_record.h"
#include "content/page_record.h"
#include "engine/easing.h"
#include "tests/support/log_helpers.h"
#include "tests/support/test_app.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

using testing_support::countOf;
using testing_support::countPrefixed;
using testing_support::playsOf;
using testing_support::TestApp;

namespace {

std::string num(int c) {
  return std::to_string(c);
}

// What a page relies on of a level 1: it puts its own word into mainSound
// when it is created and purges the other scenes when entered.
class LevelOneStandIn : public app::AppScene {
public:
  LevelOneStandIn(app::App& a, int category) : AppScene(a), category_(category) {}
  void create() override {
    word_ = eng().loadSound(content::findLevel(category_, 1)->targetSound);
    g().mainSound = word_;
  }
  void enter() override { eng().scenes().removeOthers(); }
  void exit() override {
    // The shared handle is cleared only while it still holds this scene's word; a following screen
    // may already have put its own sound there, and that one must survive.
    if (g().mainSound == word_)
      g().mainSound = {};
    eng().audio().dispose(word_);
  }

private:
  int category_;
  engine::SoundHandle word_;
};

void standInLevelOnes(TestApp& t) {
  for (int c = 1; c <= content::kCategoryCount; ++c) {
    std::string name = content::levelSceneName(c, 1);
    if (!t.e().scenes().has(name))
      t.e().scenes().add(name, [&t, c]() { return std::make_shared<LevelOneStandIn>(*t.app, c); });
  }
}

// Returns the first child of the shown scene's view, which needs a current scene with at least one
// layer; the first test checks that a page has exactly one.
engine::Obj pageLayer(TestApp& t) {
  return t.e().scenes().current()->view()->children().front();
}

// Once the arrows have bounced in and the picture has faded in.
constexpr engine::TimeMs kSettled = 1000;
// A point where nothing on a page answers a touch.
constexpr double kEmptyX = 240, kEmptyY = 20;

} // namespace

TEST(MenuPage, LayerFollowsTheRecord) {
  for (const auto& rec : content::allPages()) {
    SCOPED_TRACE(rec.sceneName);
    TestApp t;
    t.goTo(rec.sceneName);
    ASSERT_EQ(t.scene(), rec.sceneName);
    ASSERT_EQ(t.e().scenes().current()->view()->children().size(), 1u);
    const auto& kids = pageLayer(t)->children();
    const size_t arrows = (rec.previousPage ? 1 : 0) + (rec.nextPage ? 1 : 0);
    // Ten objects are always there: the background, the home button, three stars, four texts and
    // the picture. Arrows come after them, so page 1 with its single arrow has 11 children and a
    // middle page has 12.
    ASSERT_EQ(kids.size(), 10 + arrows);

    EXPECT_EQ(kids[0]->src, "images/menu_background.jpg");
    EXPECT_EQ(kids[0]->width, 480);
    EXPECT_EQ(kids[0]->height, 320);
    EXPECT_EQ(kids[0]->x, 240);
    EXPECT_EQ(kids[0]->y, 160);
    EXPECT_EQ(kids[1], t.g().buttonHome);
    for (int s = 0; s < 3; ++s)
      EXPECT_EQ(kids[2 + s]->name, "page_star_" + num(s + 1));

    // Each text is drawn twice: a white copy first, then a black one on top, one unit to the left
    // and above. The title's height works out at 320 / 14 * 2.3, about 52.57, which is why
    // positions are compared with a tolerance.
    struct Text {
      const std::string& text;
      double size, x, y;
      engine::Color color;
    } texts[] = {
        {rec.title, double(rec.titleSize), 241, 320.0 / 14 * 2.3, {1, 1, 1, 1}},
        {rec.title, double(rec.titleSize), 240, 320.0 / 14 * 2.3 - 1, {0, 0, 0, 1}},
        {" Score: ", 14, 241, 257, {1, 1, 1, 1}},
        {" Score: ", 14, 240, 256, {0, 0, 0, 1}},
    };
    for (int i = 0; i < 4; ++i) {
      const auto& o = kids[5 + i];
      ASSERT_EQ(o->kind, engine::Kind::Text) << i;
      EXPECT_EQ(o->text, texts[i].text) << i;
      EXPECT_EQ(o->font, "SusaBold") << i;
      EXPECT_EQ(o->fontSize, texts[i].size) << i;
      EXPECT_NEAR(o->x, texts[i].x, 1e-9) << i;
      EXPECT_NEAR(o->y, texts[i].y, 1e-9) << i;
      EXPECT_EQ(o->fill, texts[i].color) << i;
    }

    const auto& picture = kids[9];
    EXPECT_EQ(picture->name, "page_picture");
    EXPECT_EQ(picture->src, rec.picture);
    EXPECT_EQ(picture->width, 280);
    EXPECT_EQ(picture->height, 170);
    EXPECT_EQ(picture->x, 240);
    EXPECT_EQ(picture->y, 160);

    // The arrows have no fixed index. The next arrow sits at 11 when a previous arrow precedes it
    // and at 10 when it does not, as on page 1.
    size_t next = 10;
    if (rec.previousPage) {
      EXPECT_EQ(kids[next]->name, "arrow_previous");
      EXPECT_EQ(kids[next++]->src, "images/img_button_previous.png");
    }
    if (rec.nextPage) {
      EXPECT_EQ(kids[next]->name, "arrow_next");
      EXPECT_EQ(kids[next]->src, "images/img_button_next.png");
    }
    // Checks the arrows against the category number as well as the record: the line of pages has
    // open ends at 1 and 12 and does not wrap round.
    EXPECT_EQ(bool(t.find("arrow_previous")), rec.category > 1);
    EXPECT_EQ(bool(t.find("arrow_next")), rec.category < 12);

    // Touch handlers belong to the home button at 1, the picture at 9 and the arrows after it. The
    // background, stars and texts must have none.
    for (size_t i = 0; i < kids.size(); ++i)
      EXPECT_EQ(bool(kids[i]->touch), i == 1 || i >= 9) << i;
  }
}

TEST(MenuPage, PictureFadesInAndArrowsBounceIn) {
  TestApp t;
  // Page 5 has a neighbour on both sides, so both arrows exist.
  t.goTo("menu_game_5");
  auto picture = t.find("page_picture");
  auto prev = t.find("arrow_previous"), next = t.find("arrow_next");
  ASSERT_TRUE(picture && prev && next);

  EXPECT_EQ(picture->alpha, 0);
  EXPECT_EQ(prev->x, 50);
  EXPECT_EQ(next->x, 430);
  EXPECT_EQ(prev->alpha, 0);
  EXPECT_EQ(prev->y, 160);

  // The fade waits 100 ms and then runs for 110 ms in a straight line: still 0 at 100, half at 155
  // and full at 210.
  t.wait(100);
  EXPECT_EQ(picture->alpha, 0);
  t.wait(55);
  EXPECT_NEAR(picture->alpha, 0.5, 1e-9);
  t.wait(55);
  EXPECT_EQ(picture->alpha, 1);

  // Along an ease-out-bounce curve, not a straight line.
  t.wait(290); // 500 ms in
  // The bounce lasts 1000 ms, so 500 ms is its midpoint. The arrows travel 15 units outwards, from
  // 50 to 35 and from 430 to 445; a straight line would put the previous arrow at 42.5 here. Alpha
  // follows the same curve as the position.
  const double k = engine::ease(engine::Easing::OutBounce, 0.5);
  EXPECT_NEAR(prev->x, 50 + (35 - 50) * k, 1e-9);
  EXPECT_NEAR(next->x, 430 + (445 - 430) * k, 1e-9);
  EXPECT_NEAR(next->alpha, k, 1e-9);

  // At 1000 ms the transition has ended and the values must be the exact targets, so no tolerance
  // is used.
  t.wait(500);
  EXPECT_EQ(prev->x, 35);
  EXPECT_EQ(next->x, 445);
  EXPECT_EQ(prev->alpha, 1);
  EXPECT_EQ(next->alpha, 1);
}

// On a 1024 by 768 screen the height sets the scale: 768 / 320 is 2.4 pixels a unit, so 426.67 of
// the 480 units show and 26.67 are cut from each side. The arrows move in from 35 to 61.67 and
// from 445 to 418.33, and the expected places are the whole parts, 61 and 418. The picture stays
// centred.
TEST(MenuPage, ArrowsKeepToTheVisibleEdges) {
  struct Case {
    int w, h;
    double prevX, nextX;
  } cases[] = {{480, 320, 35, 445}, {1024, 768, 61, 418}};
  for (auto& c : cases) {
    TestApp t(testing_support::screen(c.w, c.h));
    t.goTo("menu_game_6");
    t.wait(kSettled);
    EXPECT_EQ(t.find("arrow_previous")->x, c.prevX) << c.w;
    EXPECT_EQ(t.find("arrow_next")->x, c.nextX) << c.w;
    EXPECT_EQ(t.find("page_picture")->x, 240) << c.w;
  }
}

TEST(MenuPage, TitleIntoMainSoundPlayedOnChannelThreeAndStashesLeftEmpty) {
  TestApp t;
  // Both stashes get an entry beforehand, so finding them empty afterwards proves that loading the
  // page cleared them. The 5000 ms delay is longer than the whole test, so the timer cannot come
  // due during it.
  t.g().timerStash["timer_nextScreen"] = t.e().timer(5000, [] {});
  t.g().transitionStash["transition_layer2"] = {};
  t.clearLog();
  t.goTo("menu_game_8");
  const auto created = t.e().now();
  ASSERT_TRUE(t.g().mainSound);
  EXPECT_EQ(*t.e().audio().fileOf(t.g().mainSound), "audio/title_position.mp3");
  EXPECT_TRUE(t.g().timerStash.empty());
  EXPECT_TRUE(t.g().transitionStash.empty());

  // Stopping at 499 ms and then moving one more pins the title to exactly 500 ms after the page
  // was made.
  t.wait(499);
  EXPECT_EQ(countPrefixed(t, "audio.play 3 "), 0);
  t.wait(1);
  EXPECT_EQ(t.timeOf("audio.play 3 audio/title_position.mp3"), created + 500);

  // Neither its picture nor its arrows put anything into the stashes.
  t.wait(kSettled);
  // Both taps land on page 8, because the arrow's change of scene is due 100 ms later and the
  // clock does not move between them.
  t.tap("arrow_next");
  t.tap("page_picture");
  EXPECT_TRUE(t.g().timerStash.empty());
  EXPECT_TRUE(t.g().transitionStash.empty());
}

// The page's 500 ms timer plays whatever mainSound holds when it fires.
TEST(MenuPage, TitleTimerOfAPageLeftEarly) {
  struct Case {
    const char* what;
    const char* press;
    const char* playsOnThree; // empty: nothing plays on channel 3
    const char* scene;
  } cases[] = {
      {"next arrow: the neighbour's title", "arrow_next", "audio/title_tools.mp3", "menu_game_5"},
      {"previous arrow: the neighbour's title", "arrow_previous", "audio/title_school.mp3",
       "menu_game_3"},
      {"picture: level 1's word", "page_picture", "audio/outdoors_beach.mp3", "game_4_1"},
      {"home button: nothing", "buttonHome", "", "menu_game"},
  };
  // The touch comes at 300 ms, the scene changes at 400 and the old page's timer fires at 500,
  // when the new screen has been up for 100 ms. A neighbour's own timer would not be due until
  // 900, so a title heard at 500 comes from the page that was left.
  for (auto& c : cases) {
    SCOPED_TRACE(c.what);
    TestApp t;
    standInLevelOnes(t);
    ASSERT_EQ(content::findLevel(4, 1)->targetSound, "audio/outdoors_beach.mp3");
    t.goTo("menu_game_4");
    const auto created = t.e().now();
    t.clearLog();
    t.wait(300);
    t.tap(c.press);
    t.wait(100);
    ASSERT_EQ(t.scene(), c.scene);
    // The page released its own title and nothing the next screen loaded.
    EXPECT_EQ(countOf(t, "audio.dispose audio/title_outdoors.mp3"), 1);
    EXPECT_EQ(countPrefixed(t, "audio.dispose "), 1);
    // An empty string marks the case without a sound. The grid puts nothing into mainSound and the
    // page has cleared its own title, so the timer finds no handle.
    if (*c.playsOnThree) {
      EXPECT_TRUE(t.e().audio().isLoaded(t.g().mainSound));
    } else {
      EXPECT_FALSE(t.g().mainSound);
    }

    t.wait(100);
    if (*c.playsOnThree) {
      EXPECT_EQ(t.timeOf(std::string("audio.play 3 ") + c.playsOnThree), created + 500);
    } else {
      EXPECT_EQ(countPrefixed(t, "audio.play 3 "), 0);
    }
    EXPECT_EQ(countOf(t, "audio.play 3 audio/title_outdoors.mp3"), 0);
  }
}

TEST(MenuPage, HomeButtonLeavesForTheGridWithAScoreOfZero) {
  TestApp t;
  t.goTo("menu_game_2");
  // The score is set after the page is shown, so the zero below comes from the tap itself, before
  // the change to the grid 100 ms later.
  t.g().currentScore = 6;
  t.wait(kSettled);
  t.tap("buttonHome");
  EXPECT_EQ(t.g().currentScore, 0);
  t.wait(100);
  EXPECT_EQ(t.scene(), "menu_game");
}

TEST(MenuPage, PictureStartsOneRunPerVisit) {
  for (const auto& rec : content::allPages()) {
    SCOPED_TRACE(rec.sceneName);
    TestApp t;
    standInLevelOnes(t);
    // These starting values differ from what a run sets, so the 0, the 1 and the drawn order seen
    // after the release must come from that release.
    t.g().currentScore = 7;
    t.g().counter_game = 6;
    t.g().whichNextScene.reset();
    t.goTo(rec.sceneName);
    t.wait(300);
    auto picture = t.find("page_picture");
    t.clearLog();

    t.down("page_picture");
    EXPECT_EQ(picture->alpha, 0.5);
    EXPECT_EQ(t.e().focus(), picture);
    EXPECT_EQ(playsOf(t, "audio/audio_appear.mp3"), 1);
    EXPECT_EQ(t.g().currentScore, 7); // nothing starts before the release

    t.up("page_picture");
    const auto released = t.e().now();
    EXPECT_EQ(picture->alpha, 1);
    // The release takes the picture's touch handler away, which is what limits a visit to one run.
    EXPECT_FALSE(picture->touch);
    EXPECT_FALSE(t.e().focus());
    EXPECT_EQ(countOf(t, "audio.fade 11 0 500"), 1);
    EXPECT_EQ(t.g().currentScore, 0);
    EXPECT_EQ(t.g().counter_game, 1);
    ASSERT_TRUE(t.g().whichNextScene);
    EXPECT_GE(*t.g().whichNextScene, 1);
    EXPECT_LE(*t.g().whichNextScene, 3);

    // A second release before the level opens changes nothing.
    t.g().counter_game = 4;
    // Halfway through the 100 ms delay, a counter of 4 serves as a marker: a second start would
    // put it back to 1, and would add another sound and another fade.
    t.wait(50);
    t.tap("page_picture");
    EXPECT_EQ(t.g().counter_game, 4);
    EXPECT_EQ(playsOf(t, "audio/audio_appear.mp3"), 1);
    EXPECT_EQ(countOf(t, "audio.fade 11 0 500"), 1);

    t.wait(50);
    EXPECT_EQ(t.scene(), rec.firstLevel);
    EXPECT_EQ(t.timeOf("scene.goto " + rec.firstLevel), released + 100);
    EXPECT_EQ(countOf(t, "scene.goto " + rec.firstLevel), 1);
  }
}

// The press lands where nothing answers, so the target never gets the focus or the start of the
// touch. The release alone must still open the next scene.
TEST(MenuPage, ReleaseThatBeganElsewhereStillActs) {
  struct Case {
    const char* upOn;
    const char* opens;
  } cases[] = {{"page_picture", "game_9_1"}, {"arrow_next", "menu_game_10"}};
  for (auto& c : cases) {
    SCOPED_TRACE(c.upOn);
    TestApp t;
    standInLevelOnes(t);
    t.goTo("menu_game_9");
    t.wait(kSettled);
    t.down(kEmptyX, kEmptyY);
    t.up(c.upOn);
    t.wait(100);
    EXPECT_EQ(t.scene(), c.opens);
  }
}

// Each seed is played twice in a fresh app and must draw the same order both times. Over the 40
// seeds the set must hold 1, 2 and 3, so a draw stuck on one value, or one outside the range,
// fails.
TEST(MenuPage, RunOrderDrawnFromTheSeededGenerator) {
  std::set<int> drawn;
  for (uint32_t seed = 1; seed <= 40; ++seed) {
    int first = 0;
    for (int again = 0; again < 2; ++again) {
      TestApp t({}, seed);
      standInLevelOnes(t);
      t.goTo("menu_game_1");
      t.wait(300);
      t.tap("page_picture");
      ASSERT_TRUE(t.g().whichNextScene);
      int w = *t.g().whichNextScene;
      if (again) {
        EXPECT_EQ(w, first) << "seed " << seed;
      }
      first = w;
      drawn.insert(w);
    }
  }
  EXPECT_EQ(drawn, (std::set<int>{1, 2, 3}));
}

TEST(MenuPage, ArrowsFormALineAndAnswerEveryRelease) {
  for (const auto& rec : content::allPages()) {
    SCOPED_TRACE(rec.sceneName);
    for (const char* arrowName : {"arrow_previous", "arrow_next"}) {
      const auto& target = std::string(arrowName) == "arrow_next" ? rec.nextPage : rec.previousPage;
      TestApp t;
      t.goTo(rec.sceneName);
      t.wait(kSettled);
      auto arrow = t.find(arrowName);
      // An arrow has to be missing exactly where the record names no neighbour; such a page then
      // skips the touches.
      ASSERT_EQ(bool(arrow), bool(target)) << arrowName;
      if (!arrow)
        continue;
      t.clearLog();
      t.down(arrowName);
      EXPECT_EQ(arrow->alpha, 0.5);
      EXPECT_EQ(t.e().focus(), arrow);
      t.up(arrowName);
      EXPECT_EQ(arrow->alpha, 1);
      EXPECT_FALSE(t.e().focus());
      const auto released = t.e().now();
      t.wait(40);
      // Unlike the picture, an arrow keeps its handler after a release. This tap at 40 ms sounds
      // again and asks for a second change, due at 140 ms, after the first has happened at 100.
      t.tap(arrowName); // still armed
      EXPECT_EQ(playsOf(t, "audio/audio_appear.mp3"), 2);
      t.wait(60);
      EXPECT_EQ(t.scene(), *target);
      EXPECT_EQ(t.timeOf("scene.goto " + *target), released + 100);
      // The second release's go-to falls due on the neighbour, which is already shown.
      t.wait(40);
      EXPECT_EQ(countOf(t, "log already showing " + *target), 1);
      EXPECT_EQ(countOf(t, "scene.goto " + *target), 1);
    }
  }
}

TEST(MenuPage, DiscardSwitchOnFromTheLoadOfPageThree) {
  for (const auto& rec : content::allPages()) {
    SCOPED_TRACE(rec.sceneName);
    TestApp t;
    t.goTo("menu_game");
    t.clearLog();
    t.goTo(rec.sceneName);
    bool on = rec.category >= 3;
    EXPECT_EQ(t.e().scenes().discardPrevious(), on);
    // Already on for the change that loads the page: the grid goes before the page enters.
    auto ev = t.events();
    auto pos = [&](const std::string& s) {
      return std::find(ev.begin(), ev.end(), s) - ev.begin();
    };
    // A line that is absent from the log gets the end position. On pages 1 and 2 a grid that was
    // not destroyed therefore compares as later than the page's entry, which gives the expected
    // false.
    EXPECT_EQ(pos("scene.destroy menu_game") < pos("scene.enter " + rec.sceneName), on);
  }

  // Once on it stays on, whatever is visited after.
  TestApp t;
  t.goTo("menu_game_1");
  t.wait(kSettled);
  t.tap("arrow_next");
  t.wait(100);
  ASSERT_EQ(t.scene(), "menu_game_2");
  t.goTo("menu_game");
  t.goTo("menu_game_2");
  EXPECT_FALSE(t.e().scenes().discardPrevious());
  t.wait(kSettled);
  t.tap("arrow_next");
  t.wait(100);
  ASSERT_EQ(t.scene(), "menu_game_3");
  EXPECT_TRUE(t.e().scenes().discardPrevious());
  for (const char* s : {"menu_game", "menu_game_1", "menu_start", "menu_game_2"}) {
    t.goTo(s);
    EXPECT_TRUE(t.e().scenes().discardPrevious()) << s;
  }
}

TEST(MenuPage, MusicSilentFromTheRunUntilTheStartScreenIsBuiltAgain) {
  TestApp t;
  standInLevelOnes(t);
  ASSERT_EQ(t.scene(), "menu_start");
  ASSERT_TRUE(t.e().audio().playing(11));
  ASSERT_EQ(t.e().audio().volume(11), 1);

  t.goTo("menu_game");
  t.goTo("menu_game_1");
  t.wait(300);
  t.tap("page_picture");
  // The fade takes 500 ms and the level opens 100 ms after the tap, so both checks fall after the
  // change of scene: the fade has to carry on across it.
  t.wait(250);
  EXPECT_GT(t.e().audio().volume(11), 0); // fading
  t.wait(250);
  EXPECT_EQ(t.e().audio().volume(11), 0);

  // No screen of the menu raises it again, however often it is visited.
  t.clearLog();
  for (const char* s : {"menu_game", "menu_game_2", "menu_game", "menu_game_12"}) {
    t.goTo(s);
    t.wait(kSettled);
  }
  t.tap("page_picture");
  t.wait(1000);
  EXPECT_EQ(t.e().audio().volume(11), 0);
  EXPECT_EQ(countPrefixed(t, "audio.volume 11 "), 0);

  t.goTo("menu_start");
  EXPECT_EQ(t.e().audio().volume(11), 1);
  EXPECT_TRUE(t.e().audio().playing(11));
}

TEST(MenuPage, PictureNeverRestartsMusicThatHasEnded) {
  TestApp t;
  standInLevelOnes(t);
  ASSERT_TRUE(t.e().audio().playing(11));
  t.wait(30000); // the stream has played to its end
  ASSERT_FALSE(t.e().audio().playing(11));
  t.goTo("menu_game_7");
  t.wait(300);
  t.clearLog();
  t.tap("page_picture");
  t.wait(600);
  // The fade is still asked for on the silent channel, but it must not set the ended stream
  // playing again.
  EXPECT_EQ(countOf(t, "audio.fade 11 0 500"), 1);
  EXPECT_FALSE(t.e().audio().playing(11));
  EXPECT_EQ(countPrefixed(t, "audio.play 11 "), 0);
}
