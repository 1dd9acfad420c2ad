/*
 * Clears the timer and transition handles stashed in Globals, either by dropping them or by
 * cancelling each through the engine. Both cancel functions share one template and differ only in
 * the stash and engine call passed to it.
 */
#include "widgets/stash.h"

#include "app/app.h"

namespace widgets {

void openStashes(app::Globals& g) {
  g.timerStash = {};
  g.transitionStash = {};
}

namespace {

// Emptied first: nothing cancelled stays reachable through the stash.
template <class Stash, class Cancel>
void cancelAll(app::App& app, const char* consoleLine, Stash& stash, Cancel cancel) {
  app.engine().log().console(consoleLine);
  Stash taken;
  // The loop walks a local container, so changes to the stash during cancelling cannot disturb it.
  taken.swap(stash);
  for (auto& [key, h] : taken)
    cancel(h);
}

} // namespace

void cancelAllTimers(app::App& app) {
  cancelAll(app, "cancelAllTimers", app.g().timerStash,
            [&app](engine::TimerHandle h) { app.engine().cancelTimer(h); });
}

void cancelAllTransitions(app::App& app) {
  cancelAll(app, "cancelAllTransitions", app.g().transitionStash,
            [&app](engine::TransitionHandle h) { app.engine().cancelTransition(h); });
}

void cancelStashes(app::App& app) {
  cancelAllTimers(app);
  cancelAllTransitions(app);
}

} // namespace widgets
