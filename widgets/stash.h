#pragma once

namespace app {
struct Globals;
class App;
} // namespace app

namespace widgets {

// A fresh empty pair; whatever the previous screen stashed is dropped, not cancelled.
void openStashes(app::Globals& g);
// Cancel every stashed timer (transition), then empty the stash.
void cancelAllTimers(app::App& app);
void cancelAllTransitions(app::App& app);
// Both, timers first: what every caller does.
void cancelStashes(app::App& app);

} // namespace widgets
