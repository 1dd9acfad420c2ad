/*
 * Makes a button that plays the tap sound when pressed and opens menu_settings 100 ms after
 * release.
 */
#include "widgets/module_settings.h"

#include "app/app.h"
#include "widgets/button.h"

namespace widgets {

void insert_module_settings(app::App& app) {
  makeCornerButton(
      app, &app::Globals::iconSettings, {"iconSettings", "images/icon_settings.png", 33, 32, 65, 5},
      {.sound = tapSound(app), .ended = [&app] { gotoLater(app, 100, "menu_settings"); }});
}

} // namespace widgets
