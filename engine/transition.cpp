/*
 * Each tween keeps start and end values plus a begin time, and update blends between them by the
 * share of the duration elapsed. Finished tweens leave the slot map only after the pass over it,
 * and their completion calls go back to the caller, so no callback runs while the tweens are being
 * walked.
 */
#include "engine/transition.h"

namespace engine {

static TweenProps current(const DisplayObject& o, const TweenProps& which) {
  TweenProps p;
  if (which.x)
    p.x = o.x;
  if (which.y)
    p.y = o.y;
  if (which.alpha)
    p.alpha = o.alpha;
  return p;
}

// A property unset on either side is left alone, so tweens of different properties can share an
// object.
static void apply(DisplayObject& o, const TweenProps& a, const TweenProps& b, double k) {
  auto mix = [k](double from, double to) { return from + (to - from) * k; };
  if (a.x && b.x)
    o.x = mix(*a.x, *b.x);
  if (a.y && b.y)
    o.y = mix(*a.y, *b.y);
  if (a.alpha && b.alpha)
    o.alpha = mix(*a.alpha, *b.alpha);
}

TransitionHandle Transitions::to(const Obj& o, TweenProps to, TweenOptions opt, TimeMs now) {
  if (!o)
    return {};
  Tween t{o, {}, to, true, false, now + opt.delay, opt.time, opt.easing, std::move(opt.onComplete)};
  // With a delay, the start values wait for the first update at or after begin, so changes made
  // meanwhile count.
  if (opt.delay <= 0) {
    t.start = current(*o, to);
    t.started = true;
  }
  return active_.insert(std::move(t));
}

TransitionHandle Transitions::from(const Obj& o, TweenProps from, TweenOptions opt, TimeMs now) {
  if (!o)
    return {};
  Tween t{o,        from,       current(*o, from),        false, true, now + opt.delay,
          opt.time, opt.easing, std::move(opt.onComplete)};
  // Blending `from` with itself simply writes it, so the object shows these values through any
  // delay.
  apply(*o, from, from, 1);
  return active_.insert(std::move(t));
}

// For a delayed `to` with begin 1000 and duration 500, now = 800 gives 1000 and now = 1200 gives
// 1500.
std::optional<TimeMs> Transitions::nextBoundary(TimeMs now) {
  std::optional<TimeMs> best;
  active_.forEach([&](TransitionHandle, Tween& t) {
    TimeMs b = (t.started || now >= t.begin) ? t.begin + t.duration : t.begin;
    if (b <= now)
      b = now; // overdue: due at once
    if (!best || b < *best)
      best = b;
  });
  return best;
}

bool Transitions::moving(TimeMs now) {
  bool any = false;
  active_.forEach([&](TransitionHandle, Tween& t) { any = any || t.begin <= now; });
  return any;
}

std::vector<std::function<void()>> Transitions::update(TimeMs now) {
  std::vector<std::function<void()>> done;
  std::vector<TransitionHandle> finished;
  active_.forEach([&](TransitionHandle h, Tween& t) {
    Obj o = t.target.lock();
    if (!o) {
      finished.push_back(h);
      return;
    }
    if (now < t.begin)
      return;
    if (!t.started) {
      t.start = current(*o, t.end);
      t.started = true;
    }
    // Begin 1000 and duration 500 at now = 1125 give k = 0.25, before easing. A duration of zero
    // goes straight to the end and avoids the division.
    double k = t.duration <= 0 ? 1.0 : double(now - t.begin) / double(t.duration);
    if (k >= 1) {
      apply(*o, t.start, t.end, 1);
      finished.push_back(h);
      if (t.onComplete)
        done.push_back(std::move(t.onComplete));
    } else {
      apply(*o, t.start, t.end, ease(t.easing, k));
    }
  });
  for (auto h : finished)
    active_.erase(h);
  return done;
}

} // namespace engine
