/*
 * Cancelling frees only a timer's slot and leaves its queue entry behind, so nextDue and popDue
 * first drop top entries whose handle finds nothing.
 */
#include "engine/scheduler.h"

namespace engine {

TimerHandle Scheduler::start(TimeMs due, std::function<void()> fn) {
  TimerHandle h = timers_.insert(Timer{due, std::move(fn)});
  queue_.push(Entry{due, seq_++, h});
  return h;
}

void Scheduler::dropStale() {
  while (!queue_.empty() && !timers_.get(queue_.top().h))
    queue_.pop();
}

std::optional<TimeMs> Scheduler::nextDue() {
  dropStale();
  if (queue_.empty())
    return std::nullopt;
  return queue_.top().due;
}

std::function<void()> Scheduler::popDue(TimeMs limit) {
  dropStale();
  if (queue_.empty() || queue_.top().due > limit)
    return nullptr;
  TimerHandle h = queue_.top().h;
  queue_.pop();
  // Moved out before the erase, which destroys the timer and its callback.
  std::function<void()> fn = std::move(timers_.get(h)->fn);
  timers_.erase(h);
  return fn;
}

} // namespace engine
