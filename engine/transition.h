#pragma once
#include "engine/display.h"
#include "engine/easing.h"
#include "engine/slot_map.h"

#include <functional>
#include <optional>

namespace engine {

struct TweenProps {
  std::optional<double> x, y, alpha;
};

struct TweenOptions {
  TimeMs time = 500;
  TimeMs delay = 0;
  Easing easing = Easing::Linear;
  std::function<void()> onComplete; // not called when cancelled or the object is gone
};

// Value transitions of x, y and alpha. A transition holds its object weakly:
// once the object is freed it changes nothing and is dropped.
class Transitions {
public:
  // Animate from the object's values (when the transition starts) to `to`.
  TransitionHandle to(const Obj& o, TweenProps to, TweenOptions opt, TimeMs now);
  // Set the object to `from` at once and animate back to its current values.
  TransitionHandle from(const Obj& o, TweenProps from, TweenOptions opt, TimeMs now);
  // Stops for good; no effect on a finished or cancelled transition.
  void cancel(TransitionHandle h) { active_.erase(h); }
  bool running(TransitionHandle h) { return active_.get(h) != nullptr; }

  // Earliest start or end time after `now` still to be reached, for exact sampling.
  std::optional<TimeMs> nextBoundary(TimeMs now);
  // True while some transition has begun and not yet ended: its values move every frame.
  bool moving(TimeMs now);
  // Samples every transition at `now`; returns the completion calls that fell due.
  std::vector<std::function<void()>> update(TimeMs now);

private:
  struct Tween {
    WeakObj target;
    TweenProps start, end;
    bool startFromCurrent; // `to`: the start values are captured when it starts
    bool started = false;
    TimeMs begin, duration;
    Easing easing;
    std::function<void()> onComplete;
  };
  SlotMap<Tween, TransitionHandle> active_;
};

} // namespace engine
