/*
 * Builds image buttons, answers their touches and schedules what a release leads to.
 * makeCornerButton places the image, has attachButtonTouch install the handler, then publishes the
 * object in a global slot. Handlers and timers keep a reference to the App, so it must outlive
 * them.
 */
#include "widgets/button.h"

#include "app/app.h"
#include "app/channels.h"
#include "text/settings.h"

#include <cmath>

namespace widgets {

void attachButtonTouch(app::App& app, const engine::Obj& button, ButtonTouch how) {
  // The handler reaches its button through the event, never by a captured
  // pointer: the button owns the handler, so capturing it would keep it alive.
  button->touch = [&app, how = std::move(how)](const engine::TouchEvent& ev) {
    engine::Engine& e = app.engine();
    const engine::Obj& self = ev.target;
    if (ev.phase == engine::TouchPhase::Began) {
      e.setFocus(self, ev.id);
      if (how.began)
        how.began();
      // Set after `began` has run, so an alpha that `began` gives this button is overwritten.
      self->alpha = how.pressedAlpha;
      if (how.sound)
        e.audio().play(how.sound(), app::channel::kAnyFree);
    } else if (ev.phase == engine::TouchPhase::Ended) {
      e.setFocus(nullptr, ev.id);
      self->alpha = how.restingAlpha;
      if (how.ended)
        how.ended();
    }
    return true;
  };
}

std::function<engine::SoundHandle()> tapSound(app::App& app) {
  return [&app] { return app.g().soundAppear; };
}

void gotoLater(app::App& app, engine::TimeMs delayMs, const std::string& scene) {
  // The name is captured by copy, since the caller's string may be gone when the timer fires.
  app.engine().timer(delayMs, [&app, scene] { app.engine().scenes().gotoScene(scene); });
}

void openUrlLater(app::App& app, engine::TimeMs delayMs, const std::string& url) {
  app.engine().timer(delayMs, [&app, url] { app.engine().openUrl(url); });
}

void openStoreLater(app::App& app, engine::TimeMs delayMs, const std::string& appId) {
  app.engine().timer(delayMs, [&app, appId] {
    app.engine().showStorePage(appId, std::string(text::settings::storeName));
  });
}

void makeCornerButton(app::App& app, engine::Obj app::Globals::*slot, const CornerButton& look,
                      ButtonTouch how) {
  app::Globals& g = app.g();
  engine::Obj o = app.engine().newImage(look.src, look.w, look.h);
  // With w 53, dx 5 and no screen offset, x is 26 + 5 = 31.
  o->x = std::floor(look.w / 2) + g.screenOffsetW / 2 + look.dx;
  o->y = std::floor(g.top + look.h / 2) + look.dy;
  o->name = look.name;
  attachButtonTouch(app, o, std::move(how));
  // Replaces the slot's earlier handle; that button's handler is left as it was.
  g.*slot = o;
}

} // namespace widgets
