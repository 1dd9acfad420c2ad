/*
 * Turns linear progress into eased progress, holding t within 0..1 first so a late or early sample
 * cannot overshoot the ends.
 */
#include "engine/easing.h"

#include <algorithm>

namespace engine {

static double bounceOut(double t) {
  const double n = 7.5625, d = 2.75;
  if (t < 1 / d)
    return n * t * t;
  if (t < 2 / d) {
    t -= 1.5 / d;
    return n * t * t + 0.75;
  }
  if (t < 2.5 / d) {
    t -= 2.25 / d;
    return n * t * t + 0.9375;
  }
  // The last small arc ends exactly at 1: for t = 1, n * (0.125 / d)^2 is 0.015625, plus 0.984375.
  t -= 2.625 / d;
  return n * t * t + 0.984375;
}

double ease(Easing e, double t) {
  t = std::clamp(t, 0.0, 1.0);
  switch (e) {
  case Easing::Linear:
    return t;
  case Easing::InQuad:
    return t * t;
  case Easing::OutQuad:
    return t * (2 - t);
  case Easing::InOutQuad:
    return t < 0.5 ? 2 * t * t : -1 + (4 - 2 * t) * t;
  case Easing::OutBounce:
    return bounceOut(t);
  }
  return t;
}

} // namespace engine
