#include "widgets/module_repeat_word_english.h"

#include "app/app.h"
#include "widgets/button.h"

namespace widgets {

void insert_module_repeat_word_english(app::App& app) {
  engine::Obj button = newCornerImage(app, "images/icon_replay_english.png", 30, 30, 100, 5);
  button->name = "buttonReplay_english";
  attachButtonTouch(app, button, {.sound = [&app] { return app.g().mainSound_english; }});
  app.g().buttonReplay_english = button;
}

} // namespace widgets
