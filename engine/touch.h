#pragma once
#include "engine/display.h"

#include <map>
#include <utility>
#include <vector>

namespace engine {

class Engine;

// Touch dispatch, in content coordinates: a touch goes to the object that
// holds its focus, else front to back to the touchable objects under it until
// one answers; an end near where the touch began is also a tap. Scene changes
// asked for by a handler are carried out once it returns.
class TouchDispatch {
public:
  explicit TouchDispatch(Engine& e) : engine_(e) {}

  void touch(TouchPhase phase, double x, double y, int id);
  // Per-touch focus: later phases of the touch go to `o` wherever they are.
  void setFocus(const Obj& o, int id);
  Obj focus(int id);

private:
  std::vector<Obj> hitTest(double x, double y);
  template <typename Listener, typename Stop>
  void offer(Listener DisplayObject::*listener, TouchEvent& ev, Stop stop);

  Engine& engine_;
  std::map<int, WeakObj> focus_;
  std::map<int, std::pair<double, double>> touchStart_;
};

} // namespace engine
