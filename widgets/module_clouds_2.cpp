/*
 * Creates three cloud images from one picture through a shared helper and stores them in globals,
 * placed relative to the screen size and top edge.
 */
#include "widgets/module_clouds_2.h"

#include "app/app.h"

#include <cmath>

namespace widgets {

namespace {
engine::Obj cloud(app::App& app, const char* name, double x, double y, double xScale,
                  double yScale) {
  engine::Obj c = app.engine().newImage("images/home_clouds.png", 100, 27);
  c->name = name;
  c->x = x;
  c->y = y;
  c->xScale = xScale;
  c->yScale = yScale;
  c->alpha = 0; // present but never seen
  return c;
}
} // namespace

void insert_module_clouds_2(app::App& app) {
  app::Globals& g = app.g();
  g.clouds2_graphic = cloud(app, "clouds2_graphic", g.screenW / 2 - 130, g.screenH / 2, 1, 1);
  g.clouds3_graphic = cloud(app, "clouds3_graphic", g.screenW / 2, std::floor(g.top), 2, 2);
  // The negative xScale mirrors the picture left to right; at 1.2 it measures 120 by 32.4.
  g.clouds4_graphic =
      cloud(app, "clouds4_graphic", g.screenW / 2 - 130, g.screenH / 2 - 110, -1.2, 1.2);
}

} // namespace widgets
