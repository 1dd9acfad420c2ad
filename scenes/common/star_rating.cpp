/*
 * Turns a star count into three placed, named images on the caller's layer.
 */
#include "scenes/common/star_rating.h"

#include "engine/engine.h"

namespace scenes::common {

void insertStarRow(engine::Engine& e, const engine::Obj& layer, const StarRow& row, int earned) {
  for (int i = 0; i < 3; ++i) {
    // With earned = 2, indexes 0 and 1 look earned and index 2 does not.
    const StarImage& look = i < earned ? row.earned : row.unearned;
    engine::Obj star = e.newImage(look.src, look.size, look.size);
    star->name = row.namePrefix + std::to_string(i + 1);
    star->xScale = star->yScale = row.scale;
    star->x = row.at[i].x;
    star->y = row.at[i].y;
    star->alpha = look.alpha;
    layer->insert(star);
  }
}

} // namespace scenes::common
