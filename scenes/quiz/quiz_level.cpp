#include "scenes/quiz/quiz_level.h"

#include "app/app.h"
#include "app/channels.h"
#include "content/level_order.h"
#include "content/level_record.h"
#include "scenes/common/picture_round.h"
#include "widgets/module_clouds_2.h"
#include "widgets/module_home.h"
#include "widgets/module_repeat_word.h"
#include "widgets/module_repeat_word_english.h"
#include "widgets/stash.h"
#include "widgets/text_pair.h"

#include <cmath>
#include <string>

namespace scenes::quiz {

namespace {

using engine::Obj;
using engine::SoundHandle;

constexpr engine::TimeMs kLeaveDelay = 3000;

class QuizLevel : public common::PictureRound {
public:
  QuizLevel(app::App& a, const content::LevelRecord& r)
      : PictureRound(a, common::roundOf(r, {.markFadeDelay = r.markFadeDelay,
                                            .markFadeTime = r.markFadeTime,
                                            .wrongTapSound = true,
                                            .purgesOthers = r.level == 1})),
        rec_(r) {}

  void exit() override;

private:
  bool lastLevel() const { return rec_.level == content::kLevelsPerCategory; }

  void build() override;
  void arrangePictures() override;
  void leaveAfterRight() override;
  void insertTwice(const Obj& layer, const std::string& text, double size, double x, double y);

  const content::LevelRecord& rec_;

  Obj bottom_, top_;

  // The sounds this visit loaded, and so the only ones its exit releases.
  SoundHandle word_, english_;
};

void QuizLevel::build() {
  beginVisit();

  app::Globals& gl = g();
  engine::Engine& e = eng();
  const double w = gl.screenW, h = gl.screenH;

  bottom_ = engine::newGroup();
  pictures_ = engine::newGroup();
  top_ = lastLevel() ? engine::newGroup() : nullptr;
  view()->insert(bottom_);
  view()->insert(pictures_);
  if (top_)
    view()->insert(top_);

  widgets::openStashes(gl);

  pictures_->y = h / 14;
  if (rec_.layerFadeIn > 0)
    gl.transitionStash["transition_layer2"] =
        e.transitionFrom(pictures_, {.alpha = 0.0}, {.time = rec_.layerFadeIn});

  word_ = e.loadSound(rec_.targetSound);
  english_ = e.loadSound(rec_.englishSound);
  gl.mainSound = word_;
  gl.mainSound_english = english_;
  // Not stashed: even a right touch before it does not suppress the first play.
  e.timer(rec_.firstPlayDelay, later<QuizLevel>([](QuizLevel& s) {
            s.eng().audio().play(s.word_, app::channel::kWord);
          }));

  Obj background = e.newImage("images/quizscreen.jpg", 480, 320);
  background->x = w / 2;
  background->y = h / 2;
  bottom_->insert(background);
  widgets::insert_module_clouds_2(app);
  for (const Obj& cloud : {gl.clouds2_graphic, gl.clouds3_graphic, gl.clouds4_graphic})
    bottom_->insert(cloud);
  // The last level draws the home button and the word above the pictures.
  const Obj& front = top_ ? top_ : bottom_;
  widgets::insert_module_home(app);
  front->insert(gl.buttonHome);
  widgets::insert_module_repeat_word(app);
  bottom_->insert(gl.buttonReplay);
  widgets::insert_module_repeat_word_english(app);
  bottom_->insert(gl.buttonReplay_english);

  insertTwice(bottom_, std::to_string(gl.counter_game) + "/10", 14, gl.visibleRight() - 24,
              std::floor(gl.top) + 19);
  insertTwice(front, rec_.word, rec_.wordSize, w / 2 + 1, h / 14 * rec_.wordRow + 1);

  placePictures();
}

void QuizLevel::insertTwice(const Obj& layer, const std::string& text, double size, double x,
                            double y) {
  widgets::insertTextPair(layer, g().fontName_3, text, size, x, y);
}

// Two-picture mode keeps the right picture and the one facing it, both on the middle row.
void QuizLevel::arrangePictures() {
  const app::Globals& gl = g();
  if (gl.gameOptions != 2)
    return;
  const int partner = diagonalPartner(rec_.targetSlot);
  const double y = gl.screenH / 10 * 4;
  for (int slot = 1; slot <= kSlots; ++slot)
    if (const Obj& picture = wrongPicture(slot); picture && slot != partner)
      picture->visible = false;
  if (const Obj& picture = wrongPicture(partner))
    picture->y = y;
  correct_->y = y;
  // A mark made by an early right touch stays over the picture it marks.
  if (correctMark_)
    correctMark_->y = y;
}

void QuizLevel::leaveAfterRight() {
  app::Globals& gl = g();
  std::string next;
  if (lastLevel()) {
    next = content::resultsSceneName(rec_.category);
  } else {
    // A run always has an order; a level reached without one follows the first.
    int order = gl.whichNextScene.value_or(1);
    if (!content::nextLevel(order, rec_.level))
      order = 1;
    next = *content::nextSceneName(order, rec_.category, rec_.level);
    gl.nextScene_game_C_L["nextScene_game_" + std::to_string(rec_.category) + "_" +
                          std::to_string(rec_.level + 1)] = next;
    gl.countLevel();
  }
  gl.timerStash["timer_nextScreen"] = eng().timer(
      kLeaveDelay, later<QuizLevel>([next](QuizLevel& s) { s.eng().scenes().gotoScene(next); }));
}

void QuizLevel::exit() {
  endVisit();
  engine::Audio& audio = eng().audio();
  app::Globals& gl = g();
  if (replay_ && audio.playingOn(app::channel::kAnswer) == replay_)
    audio.stop(app::channel::kAnswer);
  // The screen being entered may already have put its own sounds into the globals.
  if (gl.mainSound == word_)
    gl.mainSound = {};
  if (gl.mainSound_english == english_)
    gl.mainSound_english = {};
  for (SoundHandle* own : {&word_, &english_, &replay_}) {
    audio.dispose(*own);
    *own = {};
  }
  releaseWrongSounds();
  if (lastLevel())
    g().counter_game = 1;
}

} // namespace

std::shared_ptr<engine::Scene> makeQuizLevel(app::App& app, const content::LevelRecord& record) {
  return std::make_shared<QuizLevel>(app, record);
}

} // namespace scenes::quiz
