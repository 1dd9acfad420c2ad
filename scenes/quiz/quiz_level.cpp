#include "scenes/quiz/quiz_level.h"

#include "app/app.h"
#include "content/level_order.h"
#include "content/level_record.h"
#include "widgets/module_clouds_2.h"
#include "widgets/module_home.h"
#include "widgets/module_repeat_word.h"
#include "widgets/module_repeat_word_english.h"
#include "widgets/stash.h"
#include "widgets/text_pair.h"

#include <array>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace scenes::quiz {

SlotCentre slotCentre(const app::Globals& g, int slot) {
  const bool left = slot == 1 || slot == 3;
  const bool upper = slot == 1 || slot == 2;
  return {left ? g.screenW / 7 * 2 + 9 : g.screenW / 7 * 5 - 9,
          upper ? g.screenH / 7 * 2 + 12 : g.screenH / 7 * 5 - 11};
}

namespace {

using engine::Obj;
using engine::SoundHandle;
using engine::TouchEvent;
using engine::TouchPhase;

constexpr double kPictureW = 186, kPictureH = 114;
constexpr engine::TimeMs kBuilderDelay = 10;
constexpr engine::TimeMs kWrongWordDelay = 800;
constexpr engine::TimeMs kRearmDelay = 1200;
constexpr engine::TimeMs kReplayDelay = 800;
constexpr engine::TimeMs kLeaveDelay = 3000;
constexpr int kWordChannel = 2;
constexpr int kReplayChannel = 3;
constexpr int kSlots = 4;

class QuizLevel : public app::AppScene {
public:
  QuizLevel(app::App& a, const content::LevelRecord& r) : AppScene(a), rec_(r) {}

  void create() override { build(); }

  void enter() override {
    // A level still held from an earlier visit released that visit's sounds on its exit.
    if (left_) {
      for (const Obj& layer : std::vector<Obj>(view()->children()))
        layer->removeSelf();
      build();
    }
    if (rec_.level == 1)
      eng().scenes().removeOthers();
  }

  void exit() override;

private:
  // The right picture answers one touch: its began scores, the next ended closes the level.
  enum class Right { Armed, Touched, Done };

  bool lastLevel() const { return rec_.level == content::kLevelsPerCategory; }

  void build();
  void placeWrongPictures();
  void armWrong(int slot);
  void touchWrong(int slot, const TouchEvent& ev);
  void touchRight(const TouchEvent& ev);
  void leaveAfterRight();
  Obj insertMark(const std::string& src, const Obj& over);
  void insertTwice(const Obj& layer, const std::string& text, double size, double x, double y);

  // Timers, transitions and touches of this visit may come due after the level was left,
  // discarded or built anew; they then do nothing.
  static std::shared_ptr<QuizLevel> live(const std::weak_ptr<QuizLevel>& w, int visit) {
    auto self = w.lock();
    return self && self->visit_ == visit && !self->left_ ? self : nullptr;
  }
  std::function<void()> later(std::function<void(QuizLevel&)> fn) {
    return [w = weakSelf<QuizLevel>(), visit = visit_, fn = std::move(fn)] {
      if (auto self = live(w, visit))
        fn(*self);
    };
  }
  engine::TouchListener listener(std::function<void(QuizLevel&, const TouchEvent&)> fn) {
    return [w = weakSelf<QuizLevel>(), visit = visit_, fn = std::move(fn)](const TouchEvent& ev) {
      if (auto self = live(w, visit))
        fn(*self, ev);
      return true;
    };
  }

  const content::LevelRecord& rec_;
  int visit_ = 0;
  bool left_ = false;
  Right right_ = Right::Armed;

  Obj bottom_, pictures_, top_;
  Obj correct_, correctMark_;
  std::array<Obj, kSlots + 1> wrong_{}; // by slot; the target's slot stays empty
  std::vector<content::Candidate> remaining_;

  // The sounds this visit loaded, and so the only ones its exit releases.
  SoundHandle word_, english_, replay_;
  std::array<SoundHandle, kSlots + 1> soundIncorrect_{};
};

void QuizLevel::build() {
  ++visit_;
  left_ = false;
  right_ = Right::Armed;
  correctMark_ = nullptr;
  wrong_ = {};
  replay_ = {};
  soundIncorrect_ = {};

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
  e.timer(rec_.firstPlayDelay,
          later([](QuizLevel& s) { s.eng().audio().play(s.word_, kWordChannel); }));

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

  insertTwice(bottom_, std::to_string(gl.counter_game) + "/10", 14,
              std::floor(w - gl.screenOffsetW / 2) - 24, std::floor(gl.top) + 19);
  insertTwice(front, rec_.word, rec_.wordSize, w / 2 + 1, h / 14 * rec_.wordRow + 1);

  remaining_ = rec_.candidates;
  e.timer(kBuilderDelay, later([](QuizLevel& s) { s.placeWrongPictures(); }));

  const SlotCentre at = slotCentre(gl, rec_.targetSlot);
  correct_ = e.newImage(rec_.targetImage, kPictureW, kPictureH);
  correct_->name = "correctObject";
  correct_->x = at.x;
  correct_->y = at.y;
  pictures_->insert(correct_);
  correct_->touch = listener([](QuizLevel& s, const TouchEvent& ev) { s.touchRight(ev); });
}

void QuizLevel::insertTwice(const Obj& layer, const std::string& text, double size, double x,
                            double y) {
  widgets::insertTextPair(layer, g().fontName_3, text, size, x, y);
}

void QuizLevel::placeWrongPictures() {
  app::Globals& gl = g();
  for (int slot = 1; slot <= kSlots; ++slot) {
    if (slot == rec_.targetSlot || remaining_.empty())
      continue;
    const int k = eng().randomInt(1, static_cast<int>(remaining_.size()));
    const content::Candidate& pair = remaining_[k - 1];
    const SlotCentre at = slotCentre(gl, slot);
    Obj picture = eng().newImage(pair.image, kPictureW, kPictureH);
    picture->name = "object_" + std::to_string(slot);
    picture->x = at.x;
    picture->y = at.y;
    soundIncorrect_[slot] = eng().loadSound(pair.audio);
    remaining_.erase(remaining_.begin() + (k - 1));
    pictures_->insert(picture);
    wrong_[slot] = picture;
    // After an early right touch no wrong picture may cost a point.
    if (right_ == Right::Armed)
      armWrong(slot);
  }

  if (gl.gameOptions == 2) {
    const int partner = diagonalPartner(rec_.targetSlot);
    const double y = gl.screenH / 10 * 4;
    for (int slot = 1; slot <= kSlots; ++slot)
      if (wrong_[slot] && slot != partner)
        wrong_[slot]->visible = false;
    if (wrong_[partner])
      wrong_[partner]->y = y;
    correct_->y = y;
    // A mark made by an early right touch stays over the picture it marks.
    if (correctMark_)
      correctMark_->y = y;
  }
}

void QuizLevel::armWrong(int slot) {
  wrong_[slot]->touch =
      listener([slot](QuizLevel& s, const TouchEvent& ev) { s.touchWrong(slot, ev); });
}

void QuizLevel::touchWrong(int slot, const TouchEvent& ev) {
  app::Globals& gl = g();
  engine::Engine& e = eng();
  const std::string n = std::to_string(slot);
  if (ev.phase == TouchPhase::Began) {
    e.setFocus(ev.target, ev.id);
    e.audio().play(gl.soundIncorrect, 0);
    gl.currentScore = gl.currentScore.value_or(0) - 1;
    gl.timerStash["timer_object_" + n] =
        e.timer(kWrongWordDelay, later([slot](QuizLevel& s) {
                  // Once the right picture is touched no wrong word may sound, also one
                  // whose timer an earlier touch left out of the stash.
                  if (s.right_ == Right::Armed)
                    s.eng().audio().play(s.soundIncorrect_[slot], kWordChannel);
                }));
    insertMark("images/img_incorrect.png", wrong_[slot]);
  } else if (ev.phase == TouchPhase::Ended) {
    wrong_[slot]->touch = nullptr;
    gl.timerStash["timerListener_object_" + n] = e.timer(kRearmDelay, later([slot](QuizLevel& s) {
                                                           if (s.right_ == Right::Armed)
                                                             s.armWrong(slot);
                                                         }));
    e.setFocus(nullptr, ev.id);
  }
}

void QuizLevel::touchRight(const TouchEvent& ev) {
  app::Globals& gl = g();
  engine::Engine& e = eng();
  if (ev.phase == TouchPhase::Began) {
    // Taken also by a began that follows a cancelled touch, so that its release, wherever
    // it comes, closes the level; such a began does nothing else.
    e.setFocus(ev.target, ev.id);
    if (right_ != Right::Armed)
      return;
    right_ = Right::Touched;
    e.audio().stop(kWordChannel);
    widgets::cancelAllTimers(app);
    widgets::cancelAllTransitions(app);
    for (const Obj& picture : wrong_)
      if (picture)
        picture->touch = nullptr;
    gl.currentScore = gl.currentScore.value_or(0) + 1;
    e.audio().play(gl.soundCorrect, 0);
    replay_ = e.loadSound(rec_.targetSound);
    gl.timerStash["timer_playCorrectAnswer"] = e.timer(
        kReplayDelay, later([](QuizLevel& s) { s.eng().audio().play(s.replay_, kReplayChannel); }));
    correctMark_ = insertMark("images/img_correct.png", correct_);
  } else if (ev.phase == TouchPhase::Ended) {
    // Only the release of a touch that scored closes the level.
    if (right_ != Right::Touched)
      return;
    right_ = Right::Done;
    e.setFocus(nullptr, ev.id);
    correct_->touch = nullptr;
    leaveAfterRight();
  }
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
    ++gl.counter_game;
  }
  gl.timerStash["timer_nextScreen"] =
      eng().timer(kLeaveDelay, later([next](QuizLevel& s) { s.eng().scenes().gotoScene(next); }));
}

// Fades out on its own, unstashed; the transparent mark stays until the scene goes.
Obj QuizLevel::insertMark(const std::string& src, const Obj& over) {
  Obj mark = eng().newImage(src, kPictureW, kPictureH);
  mark->x = over->x;
  mark->y = over->y;
  pictures_->insert(mark);
  eng().transitionTo(mark, {.alpha = 0.0},
                     {.time = rec_.markFadeTime, .delay = rec_.markFadeDelay});
  return mark;
}

void QuizLevel::exit() {
  left_ = true;
  engine::Audio& audio = eng().audio();
  app::Globals& gl = g();
  audio.stop(kWordChannel);
  if (replay_ && audio.playingOn(kReplayChannel) == replay_)
    audio.stop(kReplayChannel);
  // The screen being entered may already have put its own sounds into the globals.
  if (gl.mainSound == word_)
    gl.mainSound = {};
  if (gl.mainSound_english == english_)
    gl.mainSound_english = {};
  for (SoundHandle* own : {&word_, &english_, &replay_}) {
    audio.dispose(*own);
    *own = {};
  }
  for (SoundHandle& own : soundIncorrect_) {
    audio.dispose(own);
    own = {};
  }
  if (lastLevel())
    g().counter_game = 1;
}

} // namespace

std::shared_ptr<engine::Scene> makeQuizLevel(app::App& app, const content::LevelRecord& record) {
  return std::make_shared<QuizLevel>(app, record);
}

} // namespace scenes::quiz
