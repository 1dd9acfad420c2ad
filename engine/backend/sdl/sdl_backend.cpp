#include "engine/backend/sdl/sdl_backend.h"

#include "engine/backend/sdl/sdl_audio.h"
#include "engine/backend/sdl/sdl_draw.h"
#include "engine/backend/sdl/sdl_fonts.h"
#include "engine/backend/sdl/sdl_helpers.h"
#include "engine/backend/sdl/sdl_window.h"
#include "engine/engine.h"
#include "engine/stage_signature.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <malloc.h>
#include <optional>
#include <spawn.h>
#include <sys/wait.h>
#include <vector>

extern char** environ;

namespace engine {

namespace {

bool set(const char* var) {
  const char* v = std::getenv(var);
  return v && *v;
}

} // namespace

struct SdlBackend::Impl {
  bool sdlUp = false, imageUp = false, ttfUp = false;
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  std::optional<sdl::Fonts> fonts;
  std::optional<sdl::Drawer> drawer;
  sdl::Mixer mixer;
  std::vector<pid_t> children;

  // The windowed loop's state, kept here so each event is one handle() call.
  SdlBackend::Clock clock;
  bool running = false;
  bool held = false; // the left button is down: a touch is under way
  double lastX = 0, lastY = 0;
  // Frames still to draw even if nothing changed: the window's pixels were lost or resized.
  // A GL drawable takes a new size only after a swap or two, so the first frame after a
  // resize may land in a buffer of the old size: with an accelerated renderer the frames
  // after it are drawn all the same. The software one draws into the window's own surface.
  int settleFrames = 1;
  int redraw = 1;
  uint64_t shown = 0; // stage signature of the frame on screen
  int shownW = 0, shownH = 0;
  int presents = 0;

  ~Impl() {
    drawer.reset(); // textures go before their renderer
    fonts.reset();  // fonts before TTF_Quit
    if (renderer)
      SDL_DestroyRenderer(renderer);
    if (window)
      SDL_DestroyWindow(window);
    reap();
    if (ttfUp)
      TTF_Quit();
    if (imageUp)
      IMG_Quit();
  }

  void pixelSize(int& w, int& h) {
    w = h = 0;
    if (SDL_GetRendererOutputSize(renderer, &w, &h) != 0 || w <= 0 || h <= 0)
      SDL_GetWindowSize(window, &w, &h);
  }

  // One event of the queue. Touches advance the engine to the instant they are
  // read, so a touch-began's sound is on the mixer before the pass ends.
  void handle(Engine& engine, const SDL_Event& ev) {
    // Fullscreen and quit keys; Ctrl+Q queues an SDL_QUIT.
    if (sdl::handleDesktopKeys(window, ev))
      redraw = settleFrames;
    switch (ev.type) {
    case SDL_QUIT:
      running = false;
      break;
    case SDL_MOUSEBUTTONDOWN:
      if (ev.button.button == SDL_BUTTON_LEFT && !held) {
        held = true;
        touchAt(engine, TouchPhase::Began, ev.button.x, ev.button.y);
      }
      break;
    case SDL_MOUSEMOTION:
      if (held)
        touchAt(engine, TouchPhase::Moved, ev.motion.x, ev.motion.y);
      break;
    case SDL_MOUSEBUTTONUP:
      if (ev.button.button == SDL_BUTTON_LEFT && held) {
        held = false;
        touchAt(engine, TouchPhase::Ended, ev.button.x, ev.button.y);
      }
      break;
    case SDL_WINDOWEVENT:
      windowEvent(engine, ev.window);
      break;
    case SDL_RENDER_TARGETS_RESET:
    case SDL_RENDER_DEVICE_RESET:
      redraw = settleFrames;
      break;
    default:
      break;
    }
  }

  void touchAt(Engine& engine, TouchPhase phase, int x, int y) {
    std::tie(lastX, lastY) = toContent(engine, x, y);
    engine.advanceTo(clock.now());
    engine.touch(phase, lastX, lastY);
  }

  void windowEvent(Engine& engine, const SDL_WindowEvent& w) {
    switch (w.event) {
    case SDL_WINDOWEVENT_FOCUS_LOST:
      if (held) {
        held = false;
        engine.advanceTo(clock.now());
        engine.touch(TouchPhase::Cancelled, lastX, lastY);
      }
      break;
    case SDL_WINDOWEVENT_SHOWN:
    case SDL_WINDOWEVENT_EXPOSED:
    case SDL_WINDOWEVENT_RESIZED:
    case SDL_WINDOWEVENT_SIZE_CHANGED:
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_MAXIMIZED:
      redraw = settleFrames;
      break;
    default:
      break;
    }
  }

  // Draws and presents only a frame that would differ from the one on screen,
  // and nothing while the window cannot be seen.
  void presentIfChanged(Engine& engine) {
    if (SDL_GetWindowFlags(window) & (SDL_WINDOW_HIDDEN | SDL_WINDOW_MINIMIZED))
      return;
    int w, h;
    pixelSize(w, h);
    uint64_t signature = stageSignature(engine.stage());
    if (redraw == 0 && signature == shown && w == shownW && h == shownH)
      return;
    drawer->frame(engine, w, h);
    SDL_RenderPresent(renderer);
    // A size that changed under the frame is drawn again in full.
    redraw = w == shownW && h == shownH ? std::max(0, redraw - 1) : settleFrames - 1;
    shown = signature;
    shownW = w;
    shownH = h;
    ++presents;
  }

  // Window point to content point, through the view the drawer uses for the
  // window as it is now. Mouse positions are in window units, which differ
  // from pixels on a high-density display.
  std::pair<double, double> toContent(const Engine& engine, int x, int y) {
    int pw, ph, ww = 0, wh = 0;
    pixelSize(pw, ph);
    SDL_GetWindowSize(window, &ww, &wh);
    double kx = ww > 0 ? double(pw) / ww : 1, ky = wh > 0 ? double(ph) / wh : 1;
    auto v = ContentView::framed(pw, ph, engine.metrics());
    return {v.toContentX(x * kx), v.toContentY(y * ky)};
  }

  void spawnOpener(const std::string& url) {
    reap();
    std::string prog = "xdg-open";
    std::vector<char*> argv{prog.data(), const_cast<char*>(url.c_str()), nullptr};
    posix_spawnattr_t attr;
    posix_spawnattr_init(&attr);
    sigset_t none;
    sigemptyset(&none);
    posix_spawnattr_setsigmask(&attr, &none);
    posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGMASK);
    pid_t pid = 0;
    int rc = posix_spawnp(&pid, prog.c_str(), nullptr, &attr, argv.data(), environ);
    posix_spawnattr_destroy(&attr);
    if (rc != 0)
      std::cerr << "cannot start " << prog << ": " << std::strerror(rc) << "\n";
    else
      children.push_back(pid);
  }

  // Hands the window and key events in the queue to the windowed game's own
  // handler, the rest staying queued; true when one asks to quit. Scripted
  // runs have no mouse, so no touch is under way and the loop's clock is not read.
  bool windowEvents(Engine& engine) {
    SDL_PumpEvents();
    running = true;
    SDL_Event ev;
    while (running && SDL_PeepEvents(&ev, 1, SDL_GETEVENT, SDL_QUIT, SDL_KEYUP) == 1)
      handle(engine, ev);
    bool quit = !running;
    running = false;
    return quit;
  }

  // The opener is never waited for; finished ones are collected here.
  void reap() {
    std::erase_if(children, [](pid_t pid) {
      int status = 0;
      pid_t r = waitpid(pid, &status, WNOHANG);
      return r == pid || (r < 0 && errno == ECHILD);
    });
  }
};

SdlBackend::SdlBackend() : impl_(std::make_unique<Impl>()) {}

SdlBackend::~SdlBackend() {
  bool sdlUp = impl_->sdlUp;
  impl_.reset();
  if (sdlUp)
    SDL_Quit();
}

bool SdlBackend::init(const Options& opt) {
  Impl& s = *impl_;
#ifdef __GLIBC__
  // Pictures are decoded and let go again as screens come and go. glibc's threshold for
  // handing a large block straight to mmap rises with each such block freed, so decoded
  // pictures soon come from the heap, whose freed middle is never given back: measured over a
  // 120-level journey at 1920x1280, RSS grew 108 -> 140 MiB by level 30; held at its initial
  // 128 KiB, it stayed at 90-92 MiB from level 10 on (960x640 alike). Every picture buffer is
  // larger than that, so each freed one goes back to the system at once.
  mallopt(M_MMAP_THRESHOLD, 128 * 1024);
#endif
  // Scripted runs and machines with no display draw into memory only. A
  // driver named in the environment still wins over this hint.
  bool offscreen = opt.offscreen || (!set("DISPLAY") && !set("WAYLAND_DISPLAY"));
  if (offscreen) {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
    // Else SDL loads a GL stack just to present a window nobody sees.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  }
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
  const Uint32 systems = SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER;
  bool up = SDL_Init(systems) == 0;
  if (!up && offscreen) {
    // An SDL built without the offscreen driver still has the dummy one.
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "dummy", SDL_HINT_OVERRIDE);
    up = SDL_Init(systems) == 0;
  }
  if (!up) {
    std::cerr << "cannot start SDL: " << SDL_GetError() << "\n";
    return false;
  }
  s.sdlUp = true;
  if (!opt.offscreen && offscreen)
    std::cerr << "no display: drawing offscreen\n";
  s.mixer.tryDevice(); // before the window: see Mixer::fallBack

  int imgFlags = IMG_INIT_PNG | IMG_INIT_JPG;
  s.imageUp = (IMG_Init(imgFlags) & imgFlags) != 0;
  if (TTF_Init() != 0) {
    std::cerr << "cannot start SDL_ttf: " << TTF_GetError() << "\n";
    return false;
  }
  s.ttfUp = true;

  // Hidden until the renderer is made: a GL renderer replaces a window made without GL by a
  // new one, and a window manager would meet the first, soon gone, before the real one.
  Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_HIDDEN |
                 (opt.fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
  s.window = SDL_CreateWindow(opt.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                              opt.windowW, opt.windowH, flags);
  if (!s.window) {
    std::cerr << "cannot open a window: " << SDL_GetError() << "\n";
    return false;
  }
  // The launcher's icon, so the task bar shows the same square picture.
  sdl::setWindowIcon(s.window, opt.assets / "images/app_icon.png");
  if (!offscreen)
    s.renderer = SDL_CreateRenderer(s.window, -1,
                                    SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC |
                                        SDL_RENDERER_TARGETTEXTURE);
  if (!s.renderer)
    s.renderer = SDL_CreateRenderer(s.window, -1, SDL_RENDERER_SOFTWARE);
  if (!s.renderer) {
    std::cerr << "cannot create a renderer: " << SDL_GetError() << "\n";
    return false;
  }

  if (!opt.offscreen)
    SDL_ShowWindow(s.window);

  SDL_RendererInfo info{};
  if (SDL_GetRendererInfo(s.renderer, &info) == 0 && !(info.flags & SDL_RENDERER_SOFTWARE))
    s.settleFrames = 3;

  s.mixer.fallBack();
  s.fonts.emplace(opt.assets);
  s.drawer.emplace(s.renderer, *s.fonts, opt.recordDrawnImages);
  int w, h;
  s.pixelSize(w, h);
  s.drawer->setView(ContentView::fill(w, h)); // texts measured before the first frame
  return true;
}

int SdlBackend::run(Engine& engine, Clock clock) {
  Impl& s = *impl_;
  if (!s.renderer)
    return 1;
  if (!clock.now) {
    const Uint64 start = SDL_GetTicks64() - Uint64(std::max<TimeMs>(0, engine.now()));
    clock.now = [start] { return TimeMs(SDL_GetTicks64() - start); };
  }
  if (!clock.wait)
    clock.wait = [](TimeMs ms) { SDL_WaitEventTimeout(nullptr, int(ms)); };
  s.clock = std::move(clock);
  s.running = true;
  s.redraw = s.settleFrames;

  // Longest sleep with nothing due: a wake-up now and then costs nothing and
  // collects finished url openers.
  constexpr TimeMs kIdleWaitMs = 1000;
  const double frameMs = 1000.0 / engine.fps();
  double frameDue = 0; // while something moves: when its next frame is due
  bool wasMoving = false;
  while (s.running) {
    SDL_Event ev;
    while (s.running && SDL_PollEvent(&ev))
      s.handle(engine, ev);
    if (!s.running)
      break;
    TimeMs now = s.clock.now();
    engine.advanceTo(now);
    s.presentIfChanged(engine);
    s.reap();

    // Sleep until the next input, the engine's next due instant, or, while
    // something moves, the next frame of the fixed cadence.
    bool moving = engine.animating();
    if (moving && !wasMoving)
      frameDue = double(now) + frameMs;
    else if (moving && double(now) >= frameDue) {
      frameDue += frameMs;
      if (frameDue <= double(now))
        frameDue = double(now) + frameMs; // frames missed are skipped, not bunched
    }
    wasMoving = moving;
    double wake = double(now + kIdleWaitMs);
    if (auto due = engine.nextDue())
      wake = std::min(wake, double(*due));
    if (moving)
      wake = std::min(wake, frameDue);
    if (s.redraw > 0) // the frames that settle a resize, at the frame cadence
      wake = std::min(wake, double(now) + frameMs);
    // Measured from after the drawing, which takes time of its own, so a slow
    // frame does not make the wake-up late.
    const TimeMs drawn = s.clock.now();
    s.clock.wait(std::max<TimeMs>(0, TimeMs(std::ceil(wake - double(drawn)))));
  }
  return 0;
}

int SdlBackend::presents() const {
  return impl_->presents;
}

bool SdlBackend::screenshot(Engine& engine, const std::string& file) {
  Impl& s = *impl_;
  if (!s.renderer)
    return false;
  int w, h;
  s.pixelSize(w, h);
  // Read back from a target of our own: the window's back buffer is undefined
  // after a present.
  SDL_Texture* target =
      SDL_CreateTexture(s.renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
  SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  bool ok = target && shot && SDL_SetRenderTarget(s.renderer, target) == 0;
  if (ok) {
    s.drawer->frame(engine, w, h);
    ok = SDL_RenderReadPixels(s.renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, shot->pixels,
                              shot->pitch) == 0;
    SDL_SetRenderTarget(s.renderer, nullptr);
  }
  ok = ok && IMG_SavePNG(shot, file.c_str()) == 0;
  if (!ok)
    std::cerr << "screenshot " << file << " failed: " << SDL_GetError() << "\n";
  if (shot)
    SDL_FreeSurface(shot);
  if (target)
    SDL_DestroyTexture(target);
  return ok;
}

bool SdlBackend::resizeWindow(Engine& engine, int w, int h) {
  Impl& s = *impl_;
  if (!s.window)
    return false;
  SDL_SetWindowSize(s.window, w, h);
  s.windowEvents(engine);
  int nowW = 0, nowH = 0;
  SDL_GetWindowSize(s.window, &nowW, &nowH);
  return nowW == w && nowH == h;
}

bool SdlBackend::pressKey(Engine& engine, const std::string& name, bool& quit) {
  Impl& s = *impl_;
  quit = false;
  auto down = s.window ? sdl::keyDownEvent(name, SDL_GetWindowID(s.window)) : std::nullopt;
  if (!down)
    return false;
  SDL_Event up = *down;
  up.type = SDL_KEYUP;
  up.key.state = SDL_RELEASED;
  SDL_PushEvent(&*down);
  SDL_PushEvent(&up);
  quit = s.windowEvents(engine);
  return true;
}

bool SdlBackend::fullscreen() const {
  return impl_->window && sdl::isFullscreen(impl_->window);
}

const std::vector<SdlBackend::DrawnImage>& SdlBackend::drawnImages() const {
  static const std::vector<DrawnImage> none;
  return impl_->drawer ? impl_->drawer->drawnImages() : none;
}

int SdlBackend::audioLoad(const std::string& path, bool stream) {
  return impl_->mixer.load(path, stream);
}
TimeMs SdlBackend::audioDuration(int id) {
  return impl_->mixer.duration(id);
}
void SdlBackend::audioPlay(int id, int channel, int loops) {
  impl_->mixer.play(id, channel, loops);
}
void SdlBackend::audioStop(int channel) {
  impl_->mixer.stop(channel);
}
void SdlBackend::audioVolume(int channel, double volume) {
  impl_->mixer.volume(channel, volume);
}
void SdlBackend::audioFree(int id) {
  impl_->mixer.free(id);
}

TextSize SdlBackend::measureText(const std::string& font, double size, const std::string& text,
                                 double wrapWidth) {
  if (!impl_->drawer)
    return {};
  return impl_->drawer->measure(font, size, text, wrapWidth);
}

void SdlBackend::openUrl(const std::string& url) {
  impl_->spawnOpener(url); // checked by the engine
}

void SdlBackend::showStorePage(const std::string& id, const std::string& store) {
  auto url = sdl::storePageUrl(id, store);
  if (!url) {
    std::cerr << "no store page for " << id << " in store " << store << "\n";
    return;
  }
  impl_->spawnOpener(*url);
}

} // namespace engine
