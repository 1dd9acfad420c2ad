#include "widgets/module_home.h"

#include "app/app.h"
#include "widgets/button.h"
#include "widgets/stash.h"

namespace widgets {

void insert_module_home(app::App& app) {
  makeCornerButton(app, &app::Globals::buttonHome,
                   {"buttonHome", "images/icon_back.png", 53, 37, 5, 5},
                   {.began =
                        [&app] {
                          // Nothing the screen stashed may fire once the child has left it.
                          cancelStashes(app);
                        },
                    .sound = tapSound(app),
                    .ended =
                        [&app] {
                          app.g().currentScore = 0;
                          app.engine().timer(100, [&app] {
                            // A right picture touched after the press may have stashed a
                            // fresh go-to; cancel again so it cannot pull the child back
                            // out of the grid.
                            cancelStashes(app);
                            app.engine().scenes().gotoScene("menu_game");
                          });
                        }});
}

} // namespace widgets
