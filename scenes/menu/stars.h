#pragma once

namespace scenes::menu {

// Earned stars for a best score, tested in this order; earned stars are the
// leftmost. A value between 4 and 5, which no screen stores, earns none.
inline int earnedStars(double best) {
  if (best > 9)
    return 3;
  if (best >= 5 && best <= 9)
    return 2;
  if (best > 1 && best <= 4)
    return 1;
  return 0;
}

} // namespace scenes::menu
