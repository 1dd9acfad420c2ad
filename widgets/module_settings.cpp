#include "widgets/module_settings.h"

#include "app/app.h"
#include "widgets/button.h"

namespace widgets {

void insert_module_settings(app::App& app) {
  engine::Obj button = newCornerImage(app, "images/icon_settings.png", 33, 32, 65, 5);
  button->name = "iconSettings";
  attachButtonTouch(app, button, {.sound = tapSound(app), .ended = [&app] {
                                    gotoLater(app, 100, "menu_settings");
                                  }});
  app.g().iconSettings = button;
}

} // namespace widgets
