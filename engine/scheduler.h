#pragma once
#include "engine/slot_map.h"
#include "engine/types.h"

#include <functional>
#include <optional>
#include <queue>

namespace engine {

// One-shot timers on the engine clock. Due timers fire in due order, ties in
// the order they were started; a cancelled timer never fires.
class Scheduler {
public:
  TimerHandle start(TimeMs due, std::function<void()> fn);
  // No effect on a timer that already fired or was cancelled.
  void cancel(TimerHandle h) { timers_.erase(h); }
  bool pending(TimerHandle h) { return timers_.get(h) != nullptr; }

  std::optional<TimeMs> nextDue();
  // Removes and returns the earliest live timer due at or before `limit`.
  std::function<void()> popDue(TimeMs limit);

private:
  struct Timer {
    TimeMs due;
    std::function<void()> fn;
  };
  struct Entry {
    TimeMs due;
    uint64_t seq;
    TimerHandle h;
    bool operator>(const Entry& o) const { return due != o.due ? due > o.due : seq > o.seq; }
  };
  void dropStale();

  SlotMap<Timer, TimerHandle> timers_;
  std::priority_queue<Entry, std::vector<Entry>, std::greater<Entry>> queue_;
  uint64_t seq_ = 0;
};

} // namespace engine
