#include "widgets/module_back.h"

#include "app/app.h"
#include "widgets/button.h"
#include "widgets/stash.h"

namespace widgets {

void insert_module_back(app::App& app) {
  engine::Obj button = newCornerImage(app, "images/icon_back.png", 53, 37, 10, 10);
  button->name = "iconBack";
  attachButtonTouch(app, button,
                    {.began = [&app] { cancelStashes(app); },
                     .sound = tapSound(app),
                     // There is no such scene: the scene manager logs the go-to and stays.
                     .ended = [&app] { gotoLater(app, 100, "menu_player"); }});
  app.g().iconBack = button;
}

} // namespace widgets
