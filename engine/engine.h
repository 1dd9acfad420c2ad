#pragma once
#include "engine/audio.h"
#include "engine/backend.h"
#include "engine/content_view.h"
#include "engine/display.h"
#include "engine/files.h"
#include "engine/log.h"
#include "engine/scene_manager.h"
#include "engine/scheduler.h"
#include "engine/touch.h"
#include "engine/transition.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

struct EngineConfig {
  ContentConfig content;
  int screenW = 480, screenH = 320; // physical pixels
  std::string model = "Desktop";
  std::optional<std::string> language; // no value when the platform has none
  std::filesystem::path documents;
  std::filesystem::path assets;
  bool keepLog = true;
};

// The platform the screens stand on: clock, timers, transitions, display
// list, touch, audio, scenes and system services, over one backend.
class Engine {
public:
  Engine(Backend& backend, EngineConfig cfg);
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  Log& log() { return log_; }
  TimeMs now() const { return now_; }

  // Time: fires everything due up to `t`, in order, sampling transitions and
  // fades at every due instant. The clock stops at kTimeLimit.
  void advanceTo(TimeMs t);
  void advanceBy(TimeMs ms) { advanceTo(timeAfter(now_, ms)); }
  // For a loop that sleeps between frames: the next instant a timer, a
  // transition's start or end, or a sound's end or fade's end falls due (none
  // when nothing is pending), and whether values change continuously now (a
  // transition or a volume fade under way), so need sampling every frame.
  std::optional<TimeMs> nextDue();
  bool animating() { return transitions_.moving(now_) || audio_.fading(); }

  TimerHandle timer(TimeMs delay, std::function<void()> fn);
  void cancelTimer(TimerHandle h) { scheduler_.cancel(h); }
  bool timerPending(TimerHandle h) { return scheduler_.pending(h); }

  TransitionHandle transitionTo(const Obj& o, TweenProps to, TweenOptions opt = {});
  TransitionHandle transitionFrom(const Obj& o, TweenProps from, TweenOptions opt = {});
  void cancelTransition(TransitionHandle h) { transitions_.cancel(h); }
  bool transitionRunning(TransitionHandle h) { return transitions_.running(h); }

  // Display objects whose files are checked against the assets (a missing
  // image is drawn as a labelled placeholder and logged once).
  Obj newImage(const std::string& src, double w, double h);

  Audio& audio() { return audio_; }
  SoundHandle loadSound(const std::string& file);
  SoundHandle loadStream(const std::string& file);

  SceneManager& scenes() { return scenes_; }
  Files& files() { return *files_; }
  void setFiles(std::unique_ptr<Files> f) { files_ = std::move(f); }

  // Touch input from the backend, in content coordinates.
  void touch(TouchPhase phase, double x, double y, int id = 0) { touch_.touch(phase, x, y, id); }
  // Per-touch focus: later phases of the touch go to `o` wherever they are.
  void setFocus(const Obj& o, int id = 0) { touch_.setFocus(o, id); }
  Obj focus(int id = 0) { return touch_.focus(id); }
  std::vector<Obj> stage() const { return scenes_.stage(); }

  // System services.
  const Metrics& metrics() const { return metrics_; }
  int fps() const { return cfg_.content.fps > 0 ? cfg_.content.fps : 60; }
  const std::string& model() const { return cfg_.model; }
  const std::optional<std::string>& language() const { return cfg_.language; }
  const std::filesystem::path& assetsRoot() const { return cfg_.assets; }
  void openUrl(const std::string& url);
  void showStorePage(const std::string& id, const std::string& store);
  void setStatusBarHidden(bool hidden);
  void setMultitouch(bool on);
  bool multitouch() const { return multitouch_; }

  void seed(uint32_t s) { rng_.seed(s); }
  // Uniform whole number in [lo, hi].
  int randomInt(int lo, int hi);

  // The file to load for `src` drawn at `pixelsPerUnit` (the start-up screen's
  // when not given): its variant for that density, else the next smaller one
  // the assets hold, else the plain file. Relative to the assets root.
  std::string resolveImage(const std::string& src) const {
    return resolveImage(src, metrics_.scale);
  }
  std::string resolveImage(const std::string& src, double pixelsPerUnit) const;
  // Whether the assets hold `file`, as it was the first time this run asked.
  bool assetExists(const std::string& file) const;
  TextSize measureText(const DisplayObject& text);

  // Carries out queued scene changes (the engine calls it after every callback).
  void flush() { scenes_.flush(); }

private:
  void sample();
  void reportIfMissing(const char* kind, const std::string& name, const std::string& file);

  EngineConfig cfg_;
  Backend& backend_;
  Log log_;
  TimeMs now_ = 0;
  Metrics metrics_;
  Scheduler scheduler_;
  Transitions transitions_;
  Audio audio_;
  std::unique_ptr<Files> files_;
  std::mt19937 rng_;
  TouchDispatch touch_{*this};
  mutable std::unordered_map<std::string, bool> assetFound_;
  std::set<std::string> reportedMissing_;
  bool multitouch_ = true;
  SceneManager scenes_; // last: scenes are torn down before the rest
};

} // namespace engine
