#pragma once
#include "engine/display.h"

#include <array>
#include <string>

namespace engine {
class Engine;
}

namespace scenes::common {

// The one star rating of every screen that shows stars, for a run's score or a stored best,
// tested in this order: above 9 three, 5 to 9 two, above 1 up to 4 one, anything else none
// (also a value between 4 and 5, which no screen stores). Earned stars are the leftmost.
inline int earnedStars(double score) {
  if (score > 9)
    return 3;
  if (score >= 5 && score <= 9)
    return 2;
  if (score > 1 && score <= 4)
    return 1;
  return 0;
}

// How an earned or an unearned star is drawn; every screen keeps its own images.
struct StarImage {
  const char* src;
  double size;
  double alpha;
};

struct StarCentre {
  double x = 0, y = 0;
};
using StarCentres = std::array<StarCentre, 3>;

// Three centres on one line, `gap` apart, the middle one at (x, y).
constexpr StarCentres evenStarRow(double x, double y, double gap) {
  return {{{x - gap, y}, {x, y}, {x + gap, y}}};
}

struct StarRow {
  StarImage earned, unearned;
  std::string namePrefix; // star N, from 1 at the left, is named namePrefix + N
  StarCentres at;         // left to right
  double scale = 1;
};

// Creates the three stars of `row`, the leftmost `earned` of them earned, and inserts them
// into `layer` from left to right.
void insertStarRow(engine::Engine& e, const engine::Obj& layer, const StarRow& row, int earned);

} // namespace scenes::common
