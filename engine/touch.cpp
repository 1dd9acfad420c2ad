#include "engine/touch.h"

#include "engine/engine.h"

#include <cmath>

namespace engine {

// Bounds of a touchable object, in content coordinates.
static bool contains(Engine& e, const DisplayObject& o, double x, double y) {
  double w = o.width, h = o.height;
  double cx = o.centreX(), cy = o.centreY();
  if (o.kind == Kind::Text && (w <= 0 || h <= 0)) {
    TextSize s = e.measureText(o);
    w = s.w;
    h = s.h;
    cx = o.worldX() + (0.5 - o.anchorX) * w * o.worldScaleX();
    cy = o.worldY() + (0.5 - o.anchorY) * h * o.worldScaleY();
  }
  double hw = std::abs(w * o.worldScaleX()) / 2, hh = std::abs(h * o.worldScaleY()) / 2;
  return x >= cx - hw && x <= cx + hw && y >= cy - hh && y <= cy + hh;
}

static void collect(Engine& e, const Obj& o, double x, double y, std::vector<Obj>& out) {
  if (!o->visible || o->alpha <= 0)
    return;
  // Front to back: later children are drawn on top.
  const auto& kids = o->children();
  for (auto it = kids.rbegin(); it != kids.rend(); ++it)
    collect(e, *it, x, y, out);
  if (o->kind != Kind::Group && (o->touch || o->tap) && contains(e, *o, x, y))
    out.push_back(o);
}

std::vector<Obj> TouchDispatch::hitTest(double x, double y) {
  std::vector<Obj> hits;
  auto views = engine_.stage();
  for (auto it = views.rbegin(); it != views.rend(); ++it)
    collect(engine_, *it, x, y, hits);
  return hits;
}

void TouchDispatch::setFocus(const Obj& o, int id) {
  if (o)
    focus_[id] = o;
  else
    focus_.erase(id);
}

Obj TouchDispatch::focus(int id) {
  auto it = focus_.find(id);
  return it == focus_.end() ? nullptr : it->second.lock();
}

// Front to back to each object under the event with a listener of that kind,
// until one answers true or `stop` says so.
template <typename Listener, typename Stop>
void TouchDispatch::offer(Listener DisplayObject::*listener, TouchEvent& ev, Stop stop) {
  for (auto& o : hitTest(ev.x, ev.y)) {
    if (!((*o).*listener))
      continue;
    ev.target = o;
    auto handler = (*o).*listener; // the handler may replace itself
    if (handler(ev) || stop())
      break;
  }
}

void TouchDispatch::touch(TouchPhase phase, double x, double y, int id) {
  if (phase == TouchPhase::Began)
    touchStart_[id] = {x, y};
  auto [sx, sy] = touchStart_.count(id) ? touchStart_[id] : std::pair{x, y};
  TouchEvent ev{phase, x, y, sx, sy, id, nullptr};

  if (Obj f = focus(id)) {
    ev.target = f;
    if (f->touch) {
      auto handler = f->touch; // the handler may replace itself
      handler(ev);
    }
  } else {
    // Stops too once a handler takes the touch's focus.
    offer(&DisplayObject::touch, ev, [&] { return bool(focus(id)); });
  }
  engine_.flush();

  if (phase == TouchPhase::Ended || phase == TouchPhase::Cancelled) {
    focus_.erase(id);
    touchStart_.erase(id);
  }
  if (phase == TouchPhase::Ended && std::hypot(x - sx, y - sy) < 10) {
    offer(&DisplayObject::tap, ev, [] { return false; });
    engine_.flush();
  }
}

} // namespace engine
