#include "widgets/button.h"

#include "app/app.h"
#include "app/channels.h"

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
  app.engine().timer(delayMs, [&app, scene] { app.engine().scenes().gotoScene(scene); });
}

engine::Obj newCornerImage(app::App& app, const std::string& src, double w, double h, double dx,
                           double dy) {
  const app::Globals& g = app.g();
  engine::Obj o = app.engine().newImage(src, w, h);
  o->x = std::floor(w / 2) + g.screenOffsetW / 2 + dx;
  o->y = std::floor(g.top + h / 2) + dy;
  return o;
}

} // namespace widgets
