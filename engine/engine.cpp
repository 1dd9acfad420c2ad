#include "engine/engine.h"

#include <algorithm>
#include <cmath>

namespace engine {

Metrics computeMetrics(int pixelsW, int pixelsH, const ContentConfig& content) {
  Metrics m;
  m.contentW = m.viewableW = content.width;
  m.contentH = m.viewableH = content.height;
  if (pixelsW <= 0 || pixelsH <= 0)
    return m;
  m.scale = std::max(pixelsW / m.contentW, pixelsH / m.contentH);
  m.viewableW = pixelsW / m.scale;
  m.viewableH = pixelsH / m.scale;
  m.offsetW = m.contentW - m.viewableW;
  m.offsetH = m.contentH - m.viewableH;
  m.top = m.offsetH / 2;
  // A hair of tolerance so 768 x 512 (exactly 1.6) is not lost to rounding.
  const double eps = 1e-9;
  for (const auto& v : content.imageSuffixes)
    if (m.scale + eps >= v.fromScale) {
      m.imageSuffix = v.suffix;
      break;
    }
  return m;
}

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

void Engine::advanceTo(TimeMs target) {
  target = std::min(target, kTimeLimit);
  flush();
  while (true) {
    std::optional<TimeMs> next = scheduler_.nextDue();
    for (auto b : {transitions_.nextBoundary(now_), audio_.nextBoundary(now_)})
      if (b && (!next || *b < *next))
        next = b;
    if (!next || *next > target)
      break;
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
  if (!assetExists(resolveImage(src)) && reportedMissing_.insert(src).second)
    log_.console("missing image " + src);
  return engine::newImage(src, w, h);
}

SoundHandle Engine::loadSound(const std::string& file) {
  if (!assetExists(file) && reportedMissing_.insert(file).second)
    log_.console("missing sound " + file);
  return audio_.loadSound(file);
}

SoundHandle Engine::loadStream(const std::string& file) {
  if (!assetExists(file) && reportedMissing_.insert(file).second)
    log_.console("missing sound " + file);
  return audio_.loadStream(file);
}

bool Engine::assetExists(const std::string& file) const {
  std::error_code ec;
  return std::filesystem::is_regular_file(cfg_.assets / file, ec);
}

std::string Engine::resolveImage(const std::string& src) const {
  if (!metrics_.imageSuffix.empty()) {
    auto dot = src.rfind('.');
    auto slash = src.rfind('/');
    if (dot != std::string::npos && (slash == std::string::npos || dot > slash)) {
      std::string variant = src.substr(0, dot) + metrics_.imageSuffix + src.substr(dot);
      if (assetExists(variant))
        return variant;
    }
  }
  return src;
}

TextSize Engine::measureText(const DisplayObject& t) {
  return backend_.measureText(t.font, t.fontSize, t.text, t.textWidth);
}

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

std::vector<Obj> Engine::hitTest(double x, double y) {
  std::vector<Obj> hits;
  auto views = stage();
  for (auto it = views.rbegin(); it != views.rend(); ++it)
    collect(*this, *it, x, y, hits);
  return hits;
}

void Engine::setFocus(const Obj& o, int id) {
  if (o)
    focus_[id] = o;
  else
    focus_.erase(id);
}

Obj Engine::focus(int id) {
  auto it = focus_.find(id);
  return it == focus_.end() ? nullptr : it->second.lock();
}

void Engine::touch(TouchPhase phase, double x, double y, int id) {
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
    for (auto& o : hitTest(x, y)) {
      if (!o->touch)
        continue;
      ev.target = o;
      auto handler = o->touch;
      if (handler(ev))
        break;
      if (focus(id))
        break; // a handler took the touch
    }
  }
  flush();

  if (phase == TouchPhase::Ended || phase == TouchPhase::Cancelled) {
    focus_.erase(id);
    touchStart_.erase(id);
  }
  if (phase == TouchPhase::Ended && std::hypot(x - sx, y - sy) < 10) {
    for (auto& o : hitTest(x, y)) {
      if (!o->tap)
        continue;
      ev.target = o;
      auto handler = o->tap;
      if (handler(ev))
        break;
    }
    flush();
  }
}

static bool safeUrl(const std::string& url) {
  for (const char* scheme : {"http://", "https://", "mailto:"})
    if (url.rfind(scheme, 0) == 0 && url.size() > std::char_traits<char>::length(scheme))
      return url.find_first_of(" \t\r\n\"'`") == std::string::npos;
  return false;
}

void Engine::openUrl(const std::string& url) {
  if (!safeUrl(url)) {
    log_.console("refused to open " + url);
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
  if (hi <= lo)
    return lo;
  std::uniform_int_distribution<int> d(lo, hi);
  return d(rng_);
}

} // namespace engine
