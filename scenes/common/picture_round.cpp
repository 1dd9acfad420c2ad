/*
 * Runs a round in which one right picture and several wrong ones fill the slots. The right picture
 * is placed at once and the wrong ones by a short timer, so a touch can come between the two
 * steps. The state right_ goes from Armed to Touched to Done, and the wrong-picture code checks it
 * before arming a picture or playing a word. A wrong touch costs a point and disarms its picture
 * for a while; the right one scores once, and its release leaves the round. Listeners carry the
 * number of the visit that made them.
 */
#include "scenes/common/picture_round.h"

#include "app/app.h"
#include "app/channels.h"
#include "widgets/stash.h"

namespace scenes::common {

using engine::Obj;
using engine::SoundHandle;
using engine::TouchEvent;
using engine::TouchPhase;

namespace {
// The word delay counts from the start of a wrong touch, the re-arm delay from its release.
constexpr engine::TimeMs kBuilderDelay = 10;
constexpr engine::TimeMs kWrongWordDelay = 800;
constexpr engine::TimeMs kRearmDelay = 1200;
constexpr engine::TimeMs kReplayDelay = 800;
} // namespace

// Slots 1 and 2 are the upper row, 1 and 3 the left column. On a 700 by 1400 screen slot 2 is
// centred at x = 700 / 7 * 5 - 9 = 491, y = 1400 / 7 * 2 + 12 = 412.
SlotCentre slotCentre(const app::Globals& g, int slot) {
  const bool left = slot == 1 || slot == 3;
  const bool upper = slot == 1 || slot == 2;
  return {left ? g.screenW / 7 * 2 + 9 : g.screenW / 7 * 5 - 9,
          upper ? g.screenH / 7 * 2 + 12 : g.screenH / 7 * 5 - 11};
}

void PictureRound::enter() {
  // A round still held from an earlier visit released that visit's sounds on its exit.
  if (left_) {
    // Walks a copy of the list, since each removal changes the view's own children.
    for (const Obj& layer : std::vector<Obj>(view()->children()))
      layer->removeSelf();
    build();
  }
  if (round_.rules.purgesOthers)
    eng().scenes().removeOthers();
}

void PictureRound::beginVisit() {
  // Must change before the new visit makes its listeners, as each captures the number current at
  // that moment.
  ++visit_;
  left_ = false;
  right_ = Right::Armed;
  correctMark_ = nullptr;
  wrong_ = {};
  replay_ = {};
  soundIncorrect_ = {};
}

engine::TouchListener
PictureRound::listener(std::function<void(PictureRound&, const TouchEvent&)> fn) {
  return [w = weakSelf<PictureRound>(), visit = visit_, fn = std::move(fn)](const TouchEvent& ev) {
    if (auto self = live(w, visit))
      fn(*self, ev);
    // Answers true even when the visit is over, so the touch is not offered to objects behind this
    // one.
    return true;
  };
}

void PictureRound::placePictures() {
  engine::Engine& e = eng();
  // A working copy: each wrong picture placed takes its candidate out, so none is used twice in a
  // round.
  remaining_ = round_.candidates;
  e.timer(kBuilderDelay, later<PictureRound>([](PictureRound& s) { s.placeWrongPictures(); }));

  const SlotCentre at = slotCentre(g(), round_.targetSlot);
  correct_ = e.newImage(round_.targetImage, kPictureW, kPictureH);
  correct_->name = "correctObject";
  correct_->x = at.x;
  correct_->y = at.y;
  pictures_->insert(correct_);
  correct_->touch = listener([](PictureRound& s, const TouchEvent& ev) { s.touchRight(ev); });
}

void PictureRound::placeWrongPictures() {
  const app::Globals& gl = g();
  for (int slot = 1; slot <= kSlots; ++slot) {
    // With fewer candidates than free slots, the last slots stay empty and their wrong_ entries
    // null.
    if (slot == round_.targetSlot || remaining_.empty())
      continue;
    const int k = eng().randomInt(1, static_cast<int>(remaining_.size()));
    // A reference into remaining_, so the image and the audio must both be read before the erase
    // below.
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
  arrangePictures();
}

void PictureRound::armWrong(int slot) {
  wrong_[slot]->touch =
      listener([slot](PictureRound& s, const TouchEvent& ev) { s.touchWrong(slot, ev); });
}

void PictureRound::touchWrong(int slot, const TouchEvent& ev) {
  app::Globals& gl = g();
  engine::Engine& e = eng();
  const std::string n = std::to_string(slot);
  if (ev.phase == TouchPhase::Began) {
    // Holding the focus brings the release here even when the finger has slid off the picture.
    e.setFocus(ev.target, ev.id);
    if (round_.rules.wrongTapSound)
      e.audio().play(gl.soundIncorrect, app::channel::kAnyFree);
    gl.addToScore(-1);
    gl.timerStash["timer_object_" + n] =
        e.timer(kWrongWordDelay, later<PictureRound>([slot](PictureRound& s) {
                  // Once the right picture is touched no wrong word may sound, also one
                  // whose timer an earlier touch left out of the stash.
                  if (s.right_ == Right::Armed)
                    s.eng().audio().play(s.soundIncorrect_[slot], app::channel::kWord);
                }));
    insertMark("images/img_incorrect.png", wrong_[slot]);
  } else if (ev.phase == TouchPhase::Ended) {
    // Until the re-arm timer fires, further touches on this picture cost nothing.
    wrong_[slot]->touch = nullptr;
    gl.timerStash["timerListener_object_" + n] =
        e.timer(kRearmDelay, later<PictureRound>([slot](PictureRound& s) {
                  if (s.right_ == Right::Armed)
                    s.armWrong(slot);
                }));
    e.setFocus(nullptr, ev.id);
  }
}

void PictureRound::touchRight(const TouchEvent& ev) {
  app::Globals& gl = g();
  engine::Engine& e = eng();
  if (ev.phase == TouchPhase::Began) {
    // Taken also by a began that follows a cancelled touch, so that its release, wherever
    // it comes, ends the round; such a began does nothing else, so it never scores twice.
    e.setFocus(ev.target, ev.id);
    if (right_ != Right::Armed)
      return;
    // Set first, so a wrong-picture timer that survives the cancelling below still finds the round
    // no longer armed and does nothing.
    right_ = Right::Touched;
    e.audio().stop(app::channel::kWord);
    // Has to come before the replay timer is stashed below, or that timer would be among those
    // cancelled.
    widgets::cancelStashes(app);
    for (const Obj& picture : wrong_)
      if (picture)
        picture->touch = nullptr;
    gl.addToScore(1);
    e.audio().play(gl.soundCorrect, app::channel::kAnyFree);
    replay_ = e.loadSound(round_.targetSound);
    gl.timerStash["timer_playCorrectAnswer"] =
        e.timer(kReplayDelay, later<PictureRound>([](PictureRound& s) {
                  s.eng().audio().play(s.replay_, app::channel::kAnswer);
                }));
    correctMark_ = insertMark("images/img_correct.png", correct_);
  } else if (ev.phase == TouchPhase::Ended) {
    // Only the release of a touch that scored ends the round.
    if (right_ != Right::Touched)
      return;
    // Done makes any later release return early, so the round is left only once.
    right_ = Right::Done;
    e.setFocus(nullptr, ev.id);
    correct_->touch = nullptr;
    leaveAfterRight();
  }
}

// Fades out on its own, unstashed; the transparent mark stays until the scene goes.
Obj PictureRound::insertMark(const std::string& src, const Obj& over) {
  Obj mark = eng().newImage(src, kPictureW, kPictureH);
  mark->x = over->x;
  mark->y = over->y;
  pictures_->insert(mark);
  eng().transitionTo(mark, {.alpha = 0.0},
                     {.time = round_.rules.markFadeTime, .delay = round_.rules.markFadeDelay});
  return mark;
}

void PictureRound::endVisit() {
  // Tells the next enter() to clear the old layers and build the round again.
  left_ = true;
  eng().audio().stop(app::channel::kWord);
}

void PictureRound::releaseWrongSounds() {
  engine::Audio& audio = eng().audio();
  for (SoundHandle& own : soundIncorrect_) {
    audio.dispose(own);
    // Cleared so that a second call does not dispose the same sound again.
    own = {};
  }
}

} // namespace scenes::common
