#include "widgets/module_back.h"

#include "app/app.h"
#include "widgets/button.h"
#include "widgets/stash.h"

namespace widgets {

void insert_module_back(app::App& app) {
  makeCornerButton(app, &app::Globals::iconBack,
                   {"iconBack", "images/icon_back.png", 53, 37, 10, 10},
                   {.began = [&app] { cancelStashes(app); },
                    .sound = tapSound(app),
                    // There is no such scene: the scene manager logs the go-to and stays.
                    .ended = [&app] { gotoLater(app, 100, "menu_player"); }});
}

} // namespace widgets
