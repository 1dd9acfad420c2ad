#include "widgets/module_repeat_word.h"

#include "app/app.h"
#include "widgets/button.h"

namespace widgets {

void insert_module_repeat_word(app::App& app) {
  // The word is read at the touch, so it is always the word of the level shown.
  makeCornerButton(app, &app::Globals::buttonReplay,
                   {"buttonReplay", "images/icon_replay.png", 30, 30, 65, 5},
                   {.sound = [&app] { return app.g().mainSound; }});
}

} // namespace widgets
