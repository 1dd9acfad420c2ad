/*
 * Sets up a 35 by 31 back button that leads to menu_start and leaves the stashes alone.
 */
#include "widgets/module_back_menu.h"

#include "app/app.h"
#include "widgets/button.h"

namespace widgets {

void insert_module_back_menu(app::App& app) {
  makeCornerButton(
      app, &app::Globals::iconBack, {"iconBack", "images/icon_back.png", 35, 31, 10, 10},
      {.sound = tapSound(app), .ended = [&app] { gotoLater(app, 100, "menu_start"); }});
}

} // namespace widgets
