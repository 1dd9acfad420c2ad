#pragma once
#include "engine/scene.h"

#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Engine;

// Scenes by name. A go-to is queued and carried out by flush(), which the
// engine calls right after every handler, timer or transition callback
// returns: no screen's code is on the stack while scenes change.
//
// Go-to order: create the new scene if it is not held, exit the old one
// (destroying it when the discard switch is on), then enter the new one.
// A go-to of the scene already shown does nothing but log; several queued
// go-tos each run in turn.
class SceneManager {
public:
  explicit SceneManager(Engine& e) : engine_(e) {}
  ~SceneManager();

  void add(const std::string& name, SceneFactory factory);
  bool has(const std::string& name) const { return factories_.count(name) > 0; }

  void gotoScene(const std::string& name) { pending_.push_back(name); }
  void flush();

  // Destroy every held scene but the current one.
  void removeOthers();
  void setDiscardPrevious(bool on) { discardPrevious_ = on; }
  bool discardPrevious() const { return discardPrevious_; }

  void showOverlay(const std::string& name);
  void hideOverlay(TimeMs fadeMs);

  Scene* current() const { return current_.get(); }
  std::string currentName() const { return current_ ? current_->name() : ""; }
  Scene* overlay() const { return overlay_.get(); }
  std::vector<std::string> loadedNames() const;
  // Every name a go-to can reach, in name order.
  std::vector<std::string> registeredNames() const;

  // Views to draw and hit-test, back to front.
  std::vector<Obj> stage() const;

private:
  std::shared_ptr<Scene> make(const std::string& name);
  void carryOut(const std::string& name);
  void destroy(std::shared_ptr<Scene> s);

  Engine& engine_;
  std::map<std::string, SceneFactory> factories_;
  std::vector<std::shared_ptr<Scene>> held_; // in creation order
  std::shared_ptr<Scene> current_, overlay_;
  std::vector<std::shared_ptr<Scene>> fading_; // overlays fading out
  std::deque<std::string> pending_;
  bool discardPrevious_ = false;
  bool flushing_ = false;
};

} // namespace engine
