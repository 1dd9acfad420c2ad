#pragma once
// One round of finding the picture that matches a word, shared by the quiz levels and the
// picture-word pages: the right picture in its slot, up to three others drawn from the
// candidates into the remaining slots, a wrong touch that costs a point, marks the picture,
// speaks its word and answers again later, and a right picture whose first touch scores and
// whose release ends the round. What a screen shows around it, when it speaks the word and
// where it goes next stay with the screen.

#include "app/app.h"
#include "content/level_record.h"
#include "engine/scene.h"

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace scenes::common {

// Centre of picture slot 1 to 4 inside the picture layer.
struct SlotCentre {
  double x = 0, y = 0;
};
SlotCentre slotCentre(const app::Globals& g, int slot);

// How the marks of a round fade, and the two switches that set the screens apart.
struct RoundRules {
  engine::TimeMs markFadeDelay = 0, markFadeTime = 0;
  bool wrongTapSound = true; // a wrong touch also plays the shared "incorrect" sound
  bool purgesOthers = false; // entering it drops every other held scene
};

// The round's part of a level or page record: its target and its candidates, and its rules.
// The strings and candidates belong to a record that outlives the scene.
struct RoundRecord {
  int targetSlot = 0;
  const std::string& targetImage;
  const std::string& targetSound; // loaded again for the replay after a right touch
  const std::vector<content::Candidate>& candidates;
  RoundRules rules;
};

// The round of a level or a page record, which name their target and candidates alike.
template <class Record> RoundRecord roundOf(const Record& r, RoundRules rules) {
  return {.targetSlot = r.targetSlot,
          .targetImage = r.targetImage,
          .targetSound = r.targetSound,
          .candidates = r.candidates,
          .rules = rules};
}

class PictureRound : public app::AppScene {
public:
  PictureRound(app::App& a, RoundRecord round) : AppScene(a), round_(round) {}

  void create() override { build(); }
  void enter() override;

protected:
  // The right picture answers one touch: its began scores, the next ended closes the round.
  enum class Right { Armed, Touched, Done };

  static constexpr double kPictureW = 186, kPictureH = 114;
  static constexpr int kSlots = 4;

  // Builds the view for a new visit; starts with beginVisit() and ends with placePictures().
  virtual void build() = 0;
  // Once the other pictures are in place.
  virtual void arrangePictures() {}
  // The release of the touch that scored.
  virtual void leaveAfterRight() = 0;

  void beginVisit();
  // The right picture at once into `pictures_`, the others a moment later.
  void placePictures();
  // First steps of every exit: this visit's callbacks go quiet and the word stops.
  void endVisit();
  void releaseWrongSounds();

  // Timers, transitions and touches of this visit may come due after the round was left,
  // discarded or built anew; they then do nothing.
  template <class Self> std::function<void()> later(std::function<void(Self&)> fn) {
    return [w = weakSelf<PictureRound>(), visit = visit_, fn = std::move(fn)] {
      if (auto self = live(w, visit))
        fn(static_cast<Self&>(*self));
    };
  }

  // The other picture in `slot`, null while not drawn or for the right picture's slot.
  const engine::Obj& wrongPicture(int slot) const { return wrong_[slot]; }

  Right right_ = Right::Armed;
  engine::Obj pictures_; // the picture layer, made by build()
  engine::Obj correct_, correctMark_;
  engine::SoundHandle replay_; // loaded by a right touch

private:
  static std::shared_ptr<PictureRound> live(const std::weak_ptr<PictureRound>& w, int visit) {
    auto self = w.lock();
    return self && self->visit_ == visit && !self->left_ ? self : nullptr;
  }
  engine::TouchListener listener(std::function<void(PictureRound&, const engine::TouchEvent&)> fn);

  void placeWrongPictures();
  void armWrong(int slot);
  void touchWrong(int slot, const engine::TouchEvent& ev);
  void touchRight(const engine::TouchEvent& ev);
  engine::Obj insertMark(const std::string& src, const engine::Obj& over);

  const RoundRecord round_;
  int visit_ = 0;
  bool left_ = false;
  std::array<engine::Obj, kSlots + 1> wrong_{}; // by slot; the target's slot stays empty
  std::vector<content::Candidate> remaining_;
  std::array<engine::SoundHandle, kSlots + 1> soundIncorrect_{};
};

} // namespace scenes::common
