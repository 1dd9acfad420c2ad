#include "widgets/module_repeat_word.h"

#include "app/app.h"
#include "widgets/button.h"

namespace widgets {

void insert_module_repeat_word(app::App& app) {
  engine::Obj button = newCornerImage(app, "images/icon_replay.png", 30, 30, 65, 5);
  button->name = "buttonReplay";
  // The word is read at the touch, so it is always the word of the level shown.
  attachButtonTouch(app, button, {.sound = [&app] { return app.g().mainSound; }});
  app.g().buttonReplay = button;
}

} // namespace widgets
