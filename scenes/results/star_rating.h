#pragma once

namespace results {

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

} // namespace results
