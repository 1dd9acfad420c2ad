#include "widgets/module_clouds_1.h"

#include "app/app.h"

#include <cmath>

namespace widgets {

void insert_module_clouds_1(app::App& app) {
  const app::Globals& g = app.g();
  engine::Obj bg = app.engine().newImage("images/menu_background.jpg", 480, 320);
  bg->name = "menu_background";
  // Bottom edge on the visible bottom, rounded down.
  bg->x = g.screenW / 2;
  bg->y = g.visibleBottom() - 160;
  app.g().menu_background = bg;
}

} // namespace widgets
