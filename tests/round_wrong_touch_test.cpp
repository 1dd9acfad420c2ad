// A wrong touch in either kind of picture round, a quiz level or a picture-word page: it
// costs a point, marks the picture, speaks the picture's own word 800 ms later, and the
// picture answers again 1200 ms after the release. Only the quiz level also plays the
// shared "incorrect" sound.
#include "tests/support/picture_round_checks.h"
#include "tests/support/test_app.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using testing_support::kIncorrect;
using testing_support::marks;
using testing_support::TestApp;
using testing_support::wordOf;

TEST(RoundWrongTouch, CostsAPointMarksSpeaksTheWordAndAnswersAgainLater) {
  struct Case {
    const char* scene;     // with a wrong picture in slot 2
    engine::TimeMs settle; // from the go-to to the touch: faded in, first play made
    bool incorrectSound;   // the shared "incorrect" sound answers the touch
    engine::TimeMs markDelay, markTime;
  } cases[] = {
      {"game_1_2", 400, true, 1000, 1000},
      {"page_number2", 2000, false, 1000, 1000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.scene);
    // The run state as a category page (or the first picture-word page) leaves it.
    TestApp t;
    t.g().currentScore = 0;
    t.g().counter_game = 1;
    t.g().whichNextScene = 1;
    t.goTo(c.scene);
    const engine::TimeMs start = t.e().now();
    engine::Obj pictures = t.e().scenes().current()->view()->children().at(1);
    t.wait(c.settle);
    engine::Obj picture = t.find("object_2");
    ASSERT_TRUE(picture);
    const std::string word = wordOf(picture);
    t.clearLog();

    t.down("object_2");
    EXPECT_EQ(t.g().currentScore, -1);
    EXPECT_TRUE(t.g().timerStash.count("timer_object_2"));
    std::vector<std::string> plays;
    for (const std::string& e : t.events())
      if (e.rfind("audio.play ", 0) == 0)
        plays.push_back(e);
    if (c.incorrectSound) {
      ASSERT_EQ(plays.size(), 1u);
      EXPECT_TRUE(plays[0].ends_with(" audio/audio_incorrect.mp3")) << plays[0];
    } else {
      EXPECT_TRUE(plays.empty()) << plays.front();
    }
    auto mark = marks(pictures, kIncorrect);
    ASSERT_EQ(mark.size(), 1u);
    EXPECT_EQ(pictures->children().back(), mark[0]);
    EXPECT_EQ(mark[0]->x, picture->x);
    EXPECT_EQ(mark[0]->y, picture->y);
    EXPECT_EQ(mark[0]->width, 186);
    EXPECT_EQ(mark[0]->height, 114);

    t.wait(799);
    EXPECT_FALSE(t.logged("audio.play 2 " + word));
    t.wait(1);
    EXPECT_EQ(t.timeOf("audio.play 2 " + word), start + c.settle + 800);

    // Released 800 ms after the touch; the mark fades on its own meanwhile.
    t.up("object_2");
    EXPECT_FALSE(picture->touch);
    EXPECT_TRUE(t.g().timerStash.count("timerListener_object_2"));
    const engine::TimeMs touched = start + c.settle;
    t.wait(touched + c.markDelay - t.e().now());
    EXPECT_EQ(mark[0]->alpha, 1);
    t.wait(c.markTime / 2);
    EXPECT_NEAR(mark[0]->alpha, 0.5, 1e-9);

    const engine::TimeMs released = touched + 800;
    t.wait(released + 1199 - t.e().now());
    t.tap("object_2");
    EXPECT_EQ(t.g().currentScore, -1);
    t.wait(1);
    t.tap("object_2");
    EXPECT_EQ(t.g().currentScore, -2);
    EXPECT_EQ(marks(pictures, kIncorrect).size(), 2u);
    t.wait(std::max<engine::TimeMs>(0, touched + c.markDelay + c.markTime - t.e().now()));
    EXPECT_EQ(mark[0]->alpha, 0);
  }
}
