#include "sprites/bee_sheet.h"

namespace sprites {

// The bee at about half size: frames of 48 by 42, not an exact half of the
// full size; the reference point and the shape keep their full-size values
// but for yReference.
const BeeVariant& sheet_bee_0_5() {
  static const BeeVariant v{
      .image = "sheet_bee@0_5.png",
      .frameW = 48,
      .frameH = 42,
      .yReference = 2,
      .cells = {{48, 0, 42, 0},
                {0, 78, 35, 7},
                {48, 78, 32, 10},
                {0, 78, 35, 7},
                {0, 0, 42, 0},
                {96, 0, 36, 6},
                {0, 113, 32, 10},
                {0, 42, 36, 6},
                {48, 0, 42, 0},
                {96, 42, 36, 6},
                {96, 78, 32, 10},
                {96, 42, 36, 6},
                {48, 0, 42, 0},
                {48, 42, 36, 6},
                {48, 113, 32, 10},
                {48, 42, 36, 6},
                {48, 0, 42, 0}},
  };
  return v;
}

} // namespace sprites
