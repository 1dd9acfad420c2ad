#include "scenes/picture_word/picture_word_page.h"

#include "app/app.h"
#include "app/channels.h"
#include "content/picture_word_pages.h"
#include "scenes/common/picture_round.h"
#include "scenes/picture_word/lingering_sound.h"
#include "widgets/module_clouds_2.h"
#include "widgets/module_home.h"
#include "widgets/stash.h"
#include "widgets/text_pair.h"

#include <string>

namespace scenes::picture_word {

namespace {

using engine::Obj;

constexpr engine::TimeMs kMarkFadeDelay = 1000, kMarkFadeTime = 1000;
constexpr engine::TimeMs kSlideOutDelay = 1800, kSlideOutTime = 700;
constexpr double kSlideOutX = -480;
constexpr double kWordSize = 38, kCounterSize = 14;

// A wrong tap is silent: only the tapped animal's own recording answers, a moment later.
class WordPage : public common::PictureRound {
public:
  WordPage(app::App& a, const content::PictureWordPage& r)
      : PictureRound(a, common::roundOf(r, {.markFadeDelay = kMarkFadeDelay,
                                            .markFadeTime = kMarkFadeTime,
                                            .wrongTapSound = false,
                                            .purgesOthers = r.page == 1})),
        rec_(r) {}

  void exit() override;

private:
  void build() override;
  void leaveAfterRight() override;

  const content::PictureWordPage& rec_;

  Obj bottom_;

  // The word and its replay may still be due to play after the page was left, so they are
  // released only once nothing can play them.
  engine::SoundHandle word_;
  engine::TimerHandle firstPlay_;
};

void WordPage::build() {
  beginVisit();
  word_ = {};
  firstPlay_ = {};

  app::Globals& gl = g();
  engine::Engine& e = eng();
  const double w = gl.screenW, h = gl.screenH;

  bottom_ = engine::newGroup();
  pictures_ = engine::newGroup();
  view()->insert(bottom_);
  view()->insert(pictures_);

  widgets::openStashes(gl);

  pictures_->y = h / 14;
  gl.transitionStash["transition_layer2"] =
      e.transitionFrom(pictures_, {.alpha = 0.0}, {.time = rec_.layerFadeIn});

  word_ = e.loadSound(rec_.targetSound);
  // Not stashed and not tied to the page: it sounds when due, even after a right touch or
  // after the page was left.
  app::App& a = app;
  firstPlay_ = e.timer(rec_.firstPlayDelay,
                       [&a, word = word_] { a.engine().audio().play(word, app::channel::kWord); });

  bottom_->insert(engine::newGradient(0, 0, 480, 320, engine::Color::rgb255(38, 157, 255),
                                      engine::Color::rgb255(255, 208, 92)));
  Obj hills = e.newImage("images/hills_2.png", 480, 68);
  hills->anchorY = 1; // stands on the visible bottom edge
  hills->x = w / 2;
  hills->y = h - gl.screenOffsetH / 2;
  bottom_->insert(hills);
  widgets::insert_module_clouds_2(app);
  for (const Obj& cloud : {gl.clouds2_graphic, gl.clouds3_graphic, gl.clouds4_graphic})
    bottom_->insert(cloud);
  widgets::insert_module_home(app);
  bottom_->insert(gl.buttonHome);
  const std::string& font = gl.fontName_3;
  widgets::insertHalfScaleTextPair(bottom_, rec_.counter, w - 30, h / 8 + 4, font, kCounterSize)
      ->name = "counter";
  widgets::insertHalfScaleTextPair(bottom_, rec_.word, w / 2, h / 14 * 2, font, kWordSize)->name =
      "word";

  placePictures();
}

void WordPage::leaveAfterRight() {
  app::Globals& gl = g();
  engine::Engine& e = eng();
  // Only the pictures and their marks leave; the rest stays until the next page.
  gl.transitionStash["transitionOut_layer2"] = e.transitionTo(
      pictures_, {.x = kSlideOutX, .y = gl.screenH / 14, .alpha = 1.0},
      {.time = kSlideOutTime, .delay = kSlideOutDelay, .easing = engine::Easing::InQuad});
  gl.timerStash["timer_nextScreen"] = e.timer(
      rec_.nextDelay,
      later<WordPage>([next = rec_.nextScene](WordPage& s) { s.eng().scenes().gotoScene(next); }));
}

void WordPage::exit() {
  endVisit();
  releaseWrongSounds();
  // The first play may still be due; the replay may still be sounding.
  releaseWhenUnused(app, word_, firstPlay_);
  releaseWhenUnused(app, replay_);
  word_ = replay_ = {};
}

} // namespace

std::shared_ptr<engine::Scene> makePictureWordPage(app::App& app,
                                                   const content::PictureWordPage& record) {
  return std::make_shared<WordPage>(app, record);
}

} // namespace scenes::picture_word
