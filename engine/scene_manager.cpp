/*
 * Creates, switches and drops scenes, and keeps one overlay apart from them. Changes wait as names
 * in a queue and are carried out one at a time: the next scene is found or made, the old one
 * exits, the current pointer moves, and the new one enters. Scenes that were left stay held for
 * reuse until they are discarded. A hidden overlay lives on in a fading list until its transition
 * completes.
 */
#include "engine/scene_manager.h"

#include "engine/engine.h"

#include <algorithm>

namespace engine {

SceneManager::~SceneManager() = default; // at shutdown no scene handler runs

void SceneManager::add(const std::string& name, SceneFactory factory) {
  factories_[name] = std::move(factory);
}

std::shared_ptr<Scene> SceneManager::make(const std::string& name) {
  auto it = factories_.find(name);
  if (it == factories_.end())
    return nullptr;
  auto s = it->second();
  if (!s)
    return nullptr;
  s->name_ = name;
  // Held before create runs, so the scene already counts as loaded while it builds its view.
  held_.push_back(s);
  engine_.log().event("scene.create " + name);
  s->create();
  return s;
}

// Taken by value: the erase below may drop the manager's last reference, and the scene must
// survive its own destroy handler.
void SceneManager::destroy(std::shared_ptr<Scene> s) {
  held_.erase(std::remove(held_.begin(), held_.end(), s), held_.end());
  engine_.log().event("scene.destroy " + s->name());
  s->destroy();
  // The view goes with the scene; objects still referenced elsewhere (a
  // focused button, say) live on detached.
  s->view_->removeSelf();
}

void SceneManager::flush() {
  if (flushing_)
    return; // a go-to asked during a change runs once this one is done
  flushing_ = true;
  // Names added by handlers during a change are picked up by this same loop, in the order they
  // were asked.
  while (!pending_.empty()) {
    std::string name = pending_.front();
    pending_.pop_front();
    carryOut(name);
  }
  flushing_ = false;
}

void SceneManager::carryOut(const std::string& name) {
  if (current_ && current_->name() == name) {
    engine_.log().console("already showing " + name);
    return;
  }
  if (!has(name)) {
    engine_.log().problem("no scene named " + name);
    return;
  }
  engine_.log().event("scene.goto " + name);
  std::shared_ptr<Scene> next;
  for (auto& s : held_)
    if (s->name() == name)
      next = s;
  // A scene still held is entered again without a second create.
  if (!next)
    next = make(name);
  // When the factory yields nothing, the present scene stays current and gets no exit.
  if (!next)
    return;
  std::shared_ptr<Scene> old = current_;
  if (old) {
    engine_.log().event("scene.exit " + old->name());
    old->exit();
  }
  // Moved before enter, so a new scene that removes the others from its enter handler is itself
  // spared.
  current_ = next;
  if (old && discardPrevious_)
    destroy(old);
  engine_.log().event("scene.enter " + name);
  next->enter();
}

void SceneManager::removeOthers() {
  // Collected first because destroy erases from held_, which would upset a loop over it.
  std::vector<std::shared_ptr<Scene>> doomed;
  for (auto& s : held_)
    if (s != current_)
      doomed.push_back(s);
  for (auto& s : doomed)
    destroy(s);
}

void SceneManager::showOverlay(const std::string& name) {
  if (overlay_ || !has(name)) {
    engine_.log().problem("cannot show overlay " + name);
    return;
  }
  auto it = factories_.find(name);
  // An overlay is not put in held_, so removing the other scenes leaves it alone.
  overlay_ = it->second();
  if (!overlay_)
    return;
  overlay_->name_ = name;
  engine_.log().event("scene.create " + name);
  overlay_->create();
  engine_.log().event("scene.enter " + name);
  overlay_->enter();
  if (current_)
    current_->overlayShown();
}

void SceneManager::hideOverlay(TimeMs fadeMs) {
  if (!overlay_)
    return;
  std::shared_ptr<Scene> gone = overlay_;
  // Cleared before the handlers run, so the slot is free and a new overlay can be shown while this
  // one fades.
  overlay_.reset();
  engine_.log().event("scene.exit " + gone->name());
  gone->exit();
  if (current_)
    current_->overlayHidden();
  // The view fades out on its own and is freed with the transition.
  Obj view = gone->view_;
  // The callback holds its own reference, so the scene outlives its removal from fading_.
  auto finish = [this, gone]() {
    engine_.log().event("scene.destroy " + gone->name());
    gone->destroy();
    fading_.erase(std::remove(fading_.begin(), fading_.end(), gone), fading_.end());
  };
  // Keeps the view on the stage, and alive, while its alpha runs down to 0.
  fading_.push_back(gone);
  engine_.transitionTo(view, {.alpha = 0.0}, {.time = fadeMs, .onComplete = finish});
}

std::vector<std::string> SceneManager::registeredNames() const {
  std::vector<std::string> names;
  for (const auto& [name, factory] : factories_)
    names.push_back(name);
  return names;
}

std::vector<std::string> SceneManager::loadedNames() const {
  std::vector<std::string> names;
  for (auto& s : held_)
    names.push_back(s->name());
  return names;
}

std::vector<Obj> SceneManager::stage() const {
  std::vector<Obj> v;
  if (current_)
    v.push_back(current_->view());
  // Overlays fading out come after the current scene and before a newly shown overlay.
  for (auto& s : fading_)
    v.push_back(s->view());
  if (overlay_)
    v.push_back(overlay_->view());
  return v;
}

} // namespace engine
