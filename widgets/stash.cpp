#include "widgets/stash.h"

#include "app/app.h"

namespace widgets {

void openStashes(app::Globals& g) {
  g.timerStash = {};
  g.transitionStash = {};
}

void cancelAllTimers(app::App& app) {
  app.engine().log().console("cancelAllTimers");
  app::TimerStash stash;
  stash.swap(app.g().timerStash);
  for (auto& [key, h] : stash)
    app.engine().cancelTimer(h);
}

void cancelAllTransitions(app::App& app) {
  app.engine().log().console("cancelAllTransitions");
  app::TransitionStash stash;
  stash.swap(app.g().transitionStash);
  for (auto& [key, h] : stash)
    app.engine().cancelTransition(h);
}

void cancelStashes(app::App& app) {
  cancelAllTimers(app);
  cancelAllTransitions(app);
}

} // namespace widgets
