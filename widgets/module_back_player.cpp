/*
 * Fills the same iconBack slot as the other back buttons, so the last one made is held there.
 */
#include "widgets/module_back_player.h"

#include "app/app.h"
#include "widgets/button.h"

namespace widgets {

void insert_module_back_player(app::App& app) {
  makeCornerButton(app, &app::Globals::iconBack, {"iconBack", "images/icon_back.png", 53, 37, 5, 5},
                   {.sound = tapSound(app), .ended = [&app] { gotoLater(app, 80, "menu_start"); }});
}

} // namespace widgets
