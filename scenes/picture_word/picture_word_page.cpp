#include "scenes/picture_word/picture_word_page.h"

#include "app/app.h"
#include "content/picture_word_pages.h"
#include "scenes/picture_word/half_scale_text.h"
#include "scenes/picture_word/lingering_sound.h"
#include "scenes/quiz/quiz_level.h"
#include "widgets/module_clouds_2.h"
#include "widgets/module_home.h"
#include "widgets/stash.h"

#include <array>
#include <functional>
#include <string>
#include <vector>

namespace scenes::picture_word {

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
constexpr engine::TimeMs kMarkFadeDelay = 1000, kMarkFadeTime = 1000;
constexpr engine::TimeMs kSlideOutDelay = 1800, kSlideOutTime = 700;
constexpr double kSlideOutX = -480;
constexpr double kWordSize = 38, kCounterSize = 14;
constexpr int kWordChannel = 2;
constexpr int kReplayChannel = 3;
constexpr int kSlots = 4;

class WordPage : public app::AppScene {
public:
  WordPage(app::App& a, const content::PictureWordPage& r) : AppScene(a), rec_(r) {}

  void create() override { build(); }

  void enter() override {
    // A page still held from an earlier visit released that visit's sounds on its exit.
    if (left_) {
      for (const Obj& layer : std::vector<Obj>(view()->children()))
        layer->removeSelf();
      build();
    }
    if (rec_.page == 1)
      eng().scenes().removeOthers();
  }

  void exit() override;

private:
  // The correct picture answers one touch: its began scores, the next ended closes the page.
  enum class Right { Armed, Touched, Done };

  void build();
  void placeWrongPictures();
  void armWrong(int slot);
  void touchWrong(int slot, const TouchEvent& ev);
  void touchRight(const TouchEvent& ev);
  void insertMark(const std::string& src, const Obj& over);

  // Stashed timers and touches of this visit do nothing once the page was left, discarded
  // or built anew.
  static std::shared_ptr<WordPage> live(const std::weak_ptr<WordPage>& w, int visit) {
    auto self = w.lock();
    return self && self->visit_ == visit && !self->left_ ? self : nullptr;
  }
  std::function<void()> later(std::function<void(WordPage&)> fn) {
    return [w = weakSelf<WordPage>(), visit = visit_, fn = std::move(fn)] {
      if (auto self = live(w, visit))
        fn(*self);
    };
  }
  engine::TouchListener listener(std::function<void(WordPage&, const TouchEvent&)> fn) {
    return [w = weakSelf<WordPage>(), visit = visit_, fn = std::move(fn)](const TouchEvent& ev) {
      if (auto self = live(w, visit))
        fn(*self, ev);
      return true;
    };
  }

  const content::PictureWordPage& rec_;
  int visit_ = 0;
  bool left_ = false;
  Right right_ = Right::Armed;

  Obj bottom_, pictures_;
  Obj correct_;
  std::array<Obj, kSlots + 1> wrong_{}; // by slot; the target's slot stays empty
  std::vector<content::Candidate> remaining_;

  // The sounds this visit loaded. The word and its replay may still be due to play after the
  // page was left, so they are released only once nothing can play them.
  SoundHandle word_, replay_;
  engine::TimerHandle firstPlay_;
  std::array<SoundHandle, kSlots + 1> soundIncorrect_{};
};

void WordPage::build() {
  ++visit_;
  left_ = false;
  right_ = Right::Armed;
  wrong_ = {};
  word_ = replay_ = {};
  firstPlay_ = {};
  soundIncorrect_ = {};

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
                       [&a, word = word_] { a.engine().audio().play(word, kWordChannel); });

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
  insertShadowedText(bottom_, rec_.counter, w - 30, h / 8 + 4, font, kCounterSize)->name =
      "counter";
  insertShadowedText(bottom_, rec_.word, w / 2, h / 14 * 2, font, kWordSize)->name = "word";

  remaining_ = rec_.candidates;
  e.timer(kBuilderDelay, later([](WordPage& s) { s.placeWrongPictures(); }));

  const quiz::SlotCentre at = quiz::slotCentre(gl, rec_.targetSlot);
  correct_ = e.newImage(rec_.targetImage, kPictureW, kPictureH);
  correct_->name = "correctObject";
  correct_->x = at.x;
  correct_->y = at.y;
  pictures_->insert(correct_);
  correct_->touch = listener([](WordPage& s, const TouchEvent& ev) { s.touchRight(ev); });
}

void WordPage::placeWrongPictures() {
  const app::Globals& gl = g();
  for (int slot = 1; slot <= kSlots; ++slot) {
    if (slot == rec_.targetSlot || remaining_.empty())
      continue;
    const int k = eng().randomInt(1, static_cast<int>(remaining_.size()));
    const content::Candidate& pair = remaining_[k - 1];
    const quiz::SlotCentre at = quiz::slotCentre(gl, slot);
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
}

void WordPage::armWrong(int slot) {
  wrong_[slot]->touch =
      listener([slot](WordPage& s, const TouchEvent& ev) { s.touchWrong(slot, ev); });
}

// A wrong tap is silent: only the tapped animal's own recording answers, a moment later.
void WordPage::touchWrong(int slot, const TouchEvent& ev) {
  app::Globals& gl = g();
  engine::Engine& e = eng();
  const std::string n = std::to_string(slot);
  if (ev.phase == TouchPhase::Began) {
    e.setFocus(ev.target, ev.id);
    gl.currentScore = gl.currentScore.value_or(0) - 1;
    gl.timerStash["timer_object_" + n] =
        e.timer(kWrongWordDelay, later([slot](WordPage& s) {
                  if (s.right_ == Right::Armed)
                    s.eng().audio().play(s.soundIncorrect_[slot], kWordChannel);
                }));
    insertMark("images/img_incorrect.png", wrong_[slot]);
  } else if (ev.phase == TouchPhase::Ended) {
    wrong_[slot]->touch = nullptr;
    gl.timerStash["timerListener_object_" + n] = e.timer(kRearmDelay, later([slot](WordPage& s) {
                                                           if (s.right_ == Right::Armed)
                                                             s.armWrong(slot);
                                                         }));
    e.setFocus(nullptr, ev.id);
  }
}

void WordPage::touchRight(const TouchEvent& ev) {
  app::Globals& gl = g();
  engine::Engine& e = eng();
  if (ev.phase == TouchPhase::Began) {
    // Taken also by a began that follows a cancelled touch, so that its release closes the
    // page; such a began does nothing else, so the page never scores twice.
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
        kReplayDelay, later([](WordPage& s) { s.eng().audio().play(s.replay_, kReplayChannel); }));
    insertMark("images/img_correct.png", correct_);
  } else if (ev.phase == TouchPhase::Ended) {
    if (right_ != Right::Touched)
      return;
    right_ = Right::Done;
    e.setFocus(nullptr, ev.id);
    correct_->touch = nullptr;
    // Only the pictures and their marks leave; the rest stays until the next page.
    gl.transitionStash["transitionOut_layer2"] = e.transitionTo(
        pictures_, {.x = kSlideOutX, .y = gl.screenH / 14, .alpha = 1.0},
        {.time = kSlideOutTime, .delay = kSlideOutDelay, .easing = engine::Easing::InQuad});
    gl.timerStash["timer_nextScreen"] =
        e.timer(rec_.nextDelay,
                later([next = rec_.nextScene](WordPage& s) { s.eng().scenes().gotoScene(next); }));
  }
}

// Fades out on its own, unstashed; the transparent mark stays until the page goes.
void WordPage::insertMark(const std::string& src, const Obj& over) {
  Obj mark = eng().newImage(src, kPictureW, kPictureH);
  mark->x = over->x;
  mark->y = over->y;
  pictures_->insert(mark);
  eng().transitionTo(mark, {.alpha = 0.0}, {.time = kMarkFadeTime, .delay = kMarkFadeDelay});
}

void WordPage::exit() {
  left_ = true;
  engine::Audio& audio = eng().audio();
  audio.stop(kWordChannel);
  for (SoundHandle& own : soundIncorrect_) {
    audio.dispose(own);
    own = {};
  }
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
