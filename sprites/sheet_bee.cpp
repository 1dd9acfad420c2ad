/*
 * Supplies the full-size bee's frame table as a static, so the reference that BeeSheet keeps stays
 * valid after the call.
 */
#include "sprites/bee_sheet.h"

namespace sprites {

// The bee at full size: frames of 91 by 80.
const BeeVariant& sheet_bee() {
  // In each cell, height plus offset gives 80, as in 66 + 14. Cells repeat where the animation
  // reuses a picture.
  static const BeeVariant v{
      .image = "sheet_bee.png",
      .frameW = 91,
      .frameH = 80,
      .yReference = 4,
      .cells = {{91, 0, 80, 0},
                {0, 149, 66, 14},
                {91, 149, 60, 20},
                {0, 149, 66, 14},
                {0, 0, 80, 0},
                {182, 0, 69, 11},
                {0, 215, 60, 20},
                {0, 80, 69, 11},
                {91, 0, 80, 0},
                {182, 80, 67, 13},
                {182, 149, 60, 20},
                {182, 80, 67, 13},
                {91, 0, 80, 0},
                {91, 80, 69, 11},
                {91, 215, 60, 20},
                {91, 80, 69, 11},
                {91, 0, 80, 0}},
  };
  return v;
}

} // namespace sprites
