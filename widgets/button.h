#pragma once
#include "engine/display.h"
#include "engine/types.h"

#include <functional>
#include <string>

namespace app {
class App;
struct Globals;
} // namespace app

namespace widgets {

// How one button answers a touch. Began: take the focus, run `began`, dim to
// `pressedAlpha`, play `sound()` on any free channel. Ended: release the
// focus, return to `restingAlpha`, run `ended`. Moved and cancelled change
// nothing, so a cancelled touch leaves the button dimmed. The handler stays
// attached: every press is answered.
struct ButtonTouch {
  double pressedAlpha = 0.5;
  double restingAlpha = 1;
  std::function<void()> began;
  // Read at the moment of the touch; a null or released sound plays nothing.
  std::function<engine::SoundHandle()> sound;
  std::function<void()> ended;
};
void attachButtonTouch(app::App& app, const engine::Obj& button, ButtonTouch how);

// The tap sound most buttons play.
std::function<engine::SoundHandle()> tapSound(app::App& app);

// A go-to by name after `delayMs`, on a plain timer that nothing cancels.
void gotoLater(app::App& app, engine::TimeMs delayMs, const std::string& scene);
// The same for a web address, and for the store page of an app id in the game's store.
void openUrlLater(app::App& app, engine::TimeMs delayMs, const std::string& url);
void openStoreLater(app::App& app, engine::TimeMs delayMs, const std::string& appId);

// A shell button: an image of w by h pinned to the visible top-left corner, moved by dx, dy
// (only half the width is rounded down in x, the whole sum in y), answering as `how` says,
// and kept in the global `slot` as the latest made.
struct CornerButton {
  const char* name;
  const char* src;
  double w, h, dx, dy;
};
void makeCornerButton(app::App& app, engine::Obj app::Globals::*slot, const CornerButton& look,
                      ButtonTouch how);

} // namespace widgets
