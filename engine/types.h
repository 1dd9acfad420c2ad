#pragma once
#include <cstdint>

namespace engine {

// Virtual time in whole milliseconds since start-up.
using TimeMs = int64_t;

// The clock never runs past this, so a time plus the delays and durations the screens use
// always stays in range.
inline constexpr TimeMs kTimeLimit = INT64_MAX / 4;

// `ms` after `t` (nothing for a negative `ms`), held at kTimeLimit instead of overflowing.
constexpr TimeMs timeAfter(TimeMs t, TimeMs ms) {
  if (ms <= 0)
    return t;
  return ms >= kTimeLimit - t ? kTimeLimit : t + ms;
}

struct Color {
  double r = 1, g = 1, b = 1, a = 1; // 0..1
  static Color rgb255(int r, int g, int b) { return {r / 255.0, g / 255.0, b / 255.0, 1}; }
  bool operator==(const Color&) const = default;
};

// A checked reference into a slot table: stale handles find nothing.
struct Handle {
  uint32_t index = 0;
  uint32_t generation = 0; // 0 is never issued, so a default Handle is null
  explicit operator bool() const { return generation != 0; }
  bool operator==(const Handle&) const = default;
};

struct TimerHandle : Handle {};
struct TransitionHandle : Handle {};
struct SoundHandle : Handle {};

} // namespace engine
