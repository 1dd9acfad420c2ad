#pragma once
#include "engine/display.h"

#include <functional>
#include <memory>
#include <string>

namespace engine {

class Engine;

// A screen. The scene manager owns it; callbacks that may outlive it hold a
// std::weak_ptr (see weakSelf) and do nothing once it is gone.
class Scene : public std::enable_shared_from_this<Scene> {
public:
  virtual ~Scene() = default;

  // create: runs once per scene object, before its first enter; builds the
  // view's layers. The scene is not on screen yet.
  virtual void create() {}
  // enter: the scene is current and on screen; it may purge the other scenes.
  virtual void enter() {}
  // exit: another scene is about to become current; release what this
  // screen loaded. The scene may stay held, hidden, and be entered again.
  virtual void exit() {}
  // destroy: the scene is dropped and its view freed right after.
  virtual void destroy() {}
  // Another scene was shown above this one as an overlay, or hidden again.
  virtual void overlayShown() {}
  virtual void overlayHidden() {}

  const Obj& view() const { return view_; }
  const std::string& name() const { return name_; }

  template <class T> std::weak_ptr<T> weakSelf() {
    return std::static_pointer_cast<T>(shared_from_this());
  }

private:
  friend class SceneManager;
  Obj view_ = newGroup();
  std::string name_;
};

using SceneFactory = std::function<std::shared_ptr<Scene>()>;

} // namespace engine
