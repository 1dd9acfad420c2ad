#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace testing_support {

// Random play against a fresh app: touches (mostly on what can be touched), stray moves,
// ends and cancels, waits, and in the unbounded kind also go-tos of every registered
// scene and sets of the run state, with the invariants checked after every batch.
struct MonkeyOptions {
  uint32_t seed = 1;
  long events = 2000;
  int batch = 40;
  // Only what a child can do: touches and the passing of time, from the start screen.
  bool childOnly = false;
};

struct MonkeyReport {
  long events = 0;
  long logLines = 0;
  long appends = 0, rewrites = 0;
  std::vector<std::string> scenesSeen;
  std::vector<std::string> failures; // empty when every invariant held
};

MonkeyReport runMonkey(const MonkeyOptions& options);

} // namespace testing_support
