#include "widgets/module_back_menu.h"

#include "app/app.h"
#include "widgets/button.h"

namespace widgets {

void insert_module_back_menu(app::App& app) {
  engine::Obj button = newCornerImage(app, "images/icon_back.png", 35, 31, 10, 10);
  button->name = "iconBack";
  attachButtonTouch(app, button, {.sound = tapSound(app), .ended = [&app] {
                                    gotoLater(app, 100, "menu_start");
                                  }});
  app.g().iconBack = button;
}

} // namespace widgets
