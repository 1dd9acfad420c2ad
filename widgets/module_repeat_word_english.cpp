/*
 * A press plays whatever mainSound_english holds at that moment, because the lambda reads the
 * global at each touch.
 */
#include "widgets/module_repeat_word_english.h"

#include "app/app.h"
#include "widgets/button.h"

namespace widgets {

void insert_module_repeat_word_english(app::App& app) {
  makeCornerButton(app, &app::Globals::buttonReplay_english,
                   {"buttonReplay_english", "images/icon_replay_english.png", 30, 30, 100, 5},
                   {.sound = [&app] { return app.g().mainSound_english; }});
}

} // namespace widgets
