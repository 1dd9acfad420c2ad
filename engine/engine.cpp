/*
 * Drives the game clock and joins timers, transitions, sound, scenes and asset lookup to one
 * backend. Time moves only in advanceTo, which steps from one due instant to the next, samples
 * sound and transitions there, then fires the timers due. Timer and transition callbacks are each
 * followed by a flush, so a scene change queued by one is carried out before the next runs. Asset
 * checks share a cache of what is on disk and a set of names already reported.
 */
#include "engine/engine.h"

#include "engine/url.h"

#include <algorithm>

namespace engine {

Engine::Engine(Backend& backend, EngineConfig cfg)
    : cfg_(std::move(cfg)), backend_(backend), audio_(backend, log_, [this] { return now_; }),
      scenes_(*this) {
  log_.setClock([this] { return now_; });
  log_.setKeep(cfg_.keepLog);
  metrics_ = computeMetrics(cfg_.screenW, cfg_.screenH, cfg_.content);
  files_ = std::make_unique<DiskFiles>(cfg_.documents, log_);
  audio_.setAssetsResolver([this](const std::string& f) { return (cfg_.assets / f).string(); });
}

Engine::~Engine() = default;

TimerHandle Engine::timer(TimeMs delay, std::function<void()> fn) {
  return scheduler_.start(timeAfter(now_, delay), std::move(fn));
}

TransitionHandle Engine::transitionTo(const Obj& o, TweenProps to, TweenOptions opt) {
  return transitions_.to(o, to, std::move(opt), now_);
}

TransitionHandle Engine::transitionFrom(const Obj& o, TweenProps from, TweenOptions opt) {
  return transitions_.from(o, from, std::move(opt), now_);
}

void Engine::sample() {
  audio_.update(now_);
  for (auto& done : transitions_.update(now_)) {
    done();
    flush();
  }
}

std::optional<TimeMs> Engine::nextDue() {
  std::optional<TimeMs> next = scheduler_.nextDue();
  // An instant equal to the earliest so far changes nothing; an empty result means nothing is
  // pending.
  for (auto b : {transitions_.nextBoundary(now_), audio_.nextBoundary(now_)})
    if (b && (!next || *b < *next))
      next = b;
  return next;
}

void Engine::advanceTo(TimeMs target) {
  target = std::min(target, kTimeLimit);
  flush();
  while (true) {
    std::optional<TimeMs> next = nextDue();
    if (!next || *next > target)
      break;
    // The max keeps an overdue instant from turning the clock back. With timers at 30 and 80 and a
    // target of 100, the clock reads 30, 80, then 100; a timer due at 50 that the first callback
    // starts still fires in this call.
    now_ = std::max(now_, *next);
    sample();
    while (auto fn = scheduler_.popDue(now_)) {
      fn();
      flush();
    }
  }
  now_ = std::max(now_, target);
  sample();
}

Obj Engine::newImage(const std::string& src, double w, double h) {
  // The resolved file is what gets checked, but the object keeps the name as given.
  reportIfMissing("image", src, resolveImage(src));
  return engine::newImage(src, w, h);
}

SoundHandle Engine::loadSound(const std::string& file) {
  reportIfMissing("sound", file, file);
  return audio_.loadSound(file);
}

SoundHandle Engine::loadStream(const std::string& file) {
  reportIfMissing("sound", file, file);
  return audio_.loadStream(file);
}

void Engine::reportIfMissing(const char* kind, const std::string& name, const std::string& file) {
  // A name enters the set only when its file is missing, so each is logged once.
  if (!assetExists(file) && reportedMissing_.insert(name).second)
    log_.problem(std::string("missing ") + kind + " " + name);
}

// Screens make the same images and sounds over and over; the disk is asked
// once per name and the answer, there or not, kept for the run.
bool Engine::assetExists(const std::string& file) const {
  auto [it, fresh] = assetFound_.try_emplace(file, false);
  if (fresh) {
    // With an error code a failed lookup counts as missing instead of throwing.
    std::error_code ec;
    it->second = std::filesystem::is_regular_file(cfg_.assets / file, ec);
  }
  return it->second;
}

std::string Engine::resolveImage(const std::string& src, double pixelsPerUnit) const {
  auto dot = src.rfind('.');
  auto slash = src.rfind('/');
  // A dot before the last slash belongs to a folder, so "a.b/pic" has no extension to put a suffix
  // before.
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash))
    return src;
  const auto& variants = cfg_.content.imageSuffixes;
  for (auto i = variantFor(pixelsPerUnit, cfg_.content); i < variants.size(); ++i) {
    std::string file = src.substr(0, dot) + variants[i].suffix + src.substr(dot);
    if (assetExists(file))
      return file;
  }
  return src;
}

TextSize Engine::measureText(const DisplayObject& t) {
  return backend_.measureText(t.font, t.fontSize, t.text, t.textWidth);
}

void Engine::openUrl(const std::string& url) {
  if (!openableUrl(url)) {
    log_.problem("refused to open " + url);
    return;
  }
  log_.event("native.url " + url);
  backend_.openUrl(url);
}

void Engine::showStorePage(const std::string& id, const std::string& store) {
  log_.event("native.store " + id + " " + store);
  backend_.showStorePage(id, store);
}

void Engine::setStatusBarHidden(bool hidden) {
  log_.event(std::string("native.statusbar ") + (hidden ? "hidden" : "shown"));
}

void Engine::setMultitouch(bool on) {
  multitouch_ = on;
  log_.event(std::string("native.multitouch ") + (on ? "on" : "off"));
}

int Engine::randomInt(int lo, int hi) {
  // The distribution requires lo <= hi; an empty or single-value range draws nothing from the
  // generator.
  if (hi <= lo)
    return lo;
  std::uniform_int_distribution<int> d(lo, hi);
  return d(rng_);
}

} // namespace engine
