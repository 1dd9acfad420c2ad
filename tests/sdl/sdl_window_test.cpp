// The desktop window on the SDL backend with no display: resizes keep every
// control of a level in view and under the mouse, the fullscreen keys switch
// both ways, Ctrl+Q ends the run with what was written on disk.
#include "app/app.h"
#include "engine/backend/sdl/sdl_backend.h"
#include "engine/backend/sdl/sdl_window.h"
#include "engine/engine.h"
#include "tests/sdl/offscreen.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;
using engine::ContentView;

namespace {

constexpr int kStartW = 960, kStartH = 640;

// A screenshot as RGB bytes.
struct Image {
  int w = 0, h = 0;
  std::vector<uint8_t> rgb;

  static Image load(const fs::path& file) {
    Image img;
    SDL_Surface* raw = IMG_Load(file.string().c_str());
    if (!raw)
      return img;
    SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGB24, 0);
    SDL_FreeSurface(raw);
    if (!s)
      return img;
    img.w = s->w;
    img.h = s->h;
    for (int y = 0; y < s->h; ++y) {
      auto row = static_cast<const uint8_t*>(s->pixels) + y * s->pitch;
      img.rgb.insert(img.rgb.end(), row, row + 3 * s->w);
    }
    SDL_FreeSurface(s);
    return img;
  }

  // Mean colour of the pixels whose centres lie in the box.
  std::array<double, 3> mean(double l, double t, double r, double b) const {
    std::array<double, 3> sum{0, 0, 0};
    int n = 0;
    for (int y = std::max(0, int(std::ceil(t - 0.5))); y < h && y + 0.5 <= b; ++y)
      for (int x = std::max(0, int(std::ceil(l - 0.5))); x < w && x + 0.5 <= r; ++x, ++n)
        for (int c = 0; c < 3; ++c)
          sum[c] += rgb[3 * (y * w + x) + c];
    for (auto& v : sum)
      v = n ? v / n : -1000; // no pixel: matches nothing
    return sum;
  }
};

// A box in content units.
struct Box {
  double l, t, r, b;
};

Box boxOf(engine::Engine& e, const engine::DisplayObject& o) {
  double w = o.width, h = o.height;
  if (o.kind == engine::Kind::Text) {
    auto size = e.measureText(o);
    w = size.w;
    h = size.h;
  }
  double sx = std::abs(o.worldScaleX()), sy = std::abs(o.worldScaleY());
  double l = o.worldX() - o.anchorX * w * sx, t = o.worldY() - o.anchorY * h * sy;
  return {l, t, l + w * sx, t + h * sy};
}

void unite(Box& a, const Box& b) {
  a = {std::min(a.l, b.l), std::min(a.t, b.t), std::max(a.r, b.r), std::max(a.b, b.b)};
}

void collectTexts(const engine::Obj& o, const std::string& text, std::vector<engine::Obj>& out) {
  if (o->kind == engine::Kind::Text && o->text == text && o->effectivelyVisible())
    out.push_back(o);
  for (auto& c : o->children())
    collectTexts(c, text, out);
}

void pushMouse(Uint32 type, int x, int y) {
  SDL_Event ev{};
  ev.type = type;
  ev.button.button = SDL_BUTTON_LEFT;
  ev.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
  ev.button.clicks = 1;
  ev.button.x = x;
  ev.button.y = y;
  ASSERT_EQ(SDL_PushEvent(&ev), 1);
}

void pushQuit() {
  SDL_Event ev{};
  ev.type = SDL_QUIT;
  ASSERT_EQ(SDL_PushEvent(&ev), 1);
}

void pushKey(const std::string& name) {
  auto ev = engine::sdl::keyDownEvent(name, 0);
  ASSERT_TRUE(ev) << name;
  ASSERT_EQ(SDL_PushEvent(&*ev), 1);
}

fs::path freshDir() {
  static std::atomic<int> n{0};
  fs::path p = fs::temp_directory_path() /
               ("quiz_sdl_window_" + std::to_string(getpid()) + "_" + std::to_string(n++));
  fs::remove_all(p);
  fs::create_directories(p);
  return p;
}

// The game as main starts it, on the offscreen window, with the real assets.
struct Game {
  fs::path dir = freshDir();
  engine::SdlBackend backend;
  std::unique_ptr<app::App> app;

  explicit Game(const std::string& firstScene = "game_1_1", bool fullscreen = false) {
    engine::SdlBackend::Options opt;
    opt.windowW = kStartW;
    opt.windowH = kStartH;
    opt.offscreen = true;
    opt.fullscreen = fullscreen;
    opt.assets = QUIZ_SOURCE_ASSETS;
    opt.recordDrawnImages = true;
    EXPECT_TRUE(backend.init(opt));
    engine::EngineConfig cfg;
    cfg.screenW = kStartW;
    cfg.screenH = kStartH;
    cfg.documents = dir / "documents";
    cfg.assets = opt.assets;
    app = std::make_unique<app::App>(backend, cfg);
    app->start(7, firstScene);
  }
  ~Game() {
    app.reset();
    std::error_code ec;
    fs::remove_all(dir, ec);
  }
  engine::Engine& e() { return app->engine(); }

  // The windowed game's loop over the events queued so far, on the engine's
  // own clock. It ends at a quit among them, or else once they are used up.
  bool ranOut = false;
  int loop() {
    engine::SdlBackend::Clock clock;
    clock.now = [this] { return e().now(); };
    clock.wait = [this](engine::TimeMs) {
      if (SDL_HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT))
        return; // as SDL's own wait: input is queued
      ranOut = true;
      pushQuit();
    };
    return backend.run(e(), clock);
  }

  Image shot(const std::string& name) {
    fs::path file = dir / (name + ".png");
    EXPECT_TRUE(backend.screenshot(e(), file.string()));
    return Image::load(file);
  }

  // The first level, settled: its buttons, counter and word in place.
  void showLevel() {
    app->g().currentScore = 0;
    app->g().counter_game = 1;
    app->g().whichNextScene = 1;
    e().scenes().gotoScene("game_1_1");
    e().flush();
    e().advanceBy(1500);
  }
};

} // namespace

TEST(SdlWindow, ResizedWindowsShowTheLevelsControlsWholeAndClicksReachThem) {
  Game game;
  game.showLevel();
  engine::Engine& e = game.e();
  const engine::Metrics& m = e.metrics();
  ASSERT_EQ(m.pixelsW, kStartW);
  const Image start = game.shot("start");
  ASSERT_EQ(start.w, kStartW);
  const ContentView startView = ContentView::fill(kStartW, kStartH);

  struct Size {
    int w, h;
  };
  for (Size win :
       {Size{1280, 781}, Size{1280, 720}, Size{1200, 450}, Size{500, 700}, Size{120, 80}}) {
    SCOPED_TRACE(std::to_string(win.w) + "x" + std::to_string(win.h));
    ASSERT_TRUE(game.backend.resizeWindow(game.e(), win.w, win.h));
    const Image shot = game.shot("window");
    ASSERT_EQ(shot.w, win.w);
    ASSERT_EQ(shot.h, win.h);
    const ContentView view = ContentView::framed(win.w, win.h, m);

    // The regions the home button, both replay buttons, the counter and the
    // word cover, a little margin round each.
    app::Globals& g = game.app->g();
    std::vector<std::pair<std::string, Box>> regions;
    for (auto [name, o] : {std::pair{"home", g.buttonHome}, std::pair{"replay", g.buttonReplay},
                           std::pair{"replay_english", g.buttonReplay_english}})
      regions.push_back({name, boxOf(e, *o)});
    for (std::string text : {"1/10", " Chauve-souris "}) {
      std::vector<engine::Obj> copies;
      for (auto& v : e.stage())
        collectTexts(v, text, copies);
      ASSERT_EQ(copies.size(), 2u) << text; // white and black
      Box b = boxOf(e, *copies[0]);
      unite(b, boxOf(e, *copies[1]));
      regions.push_back({text, b});
    }
    for (auto& [name, r] : regions) {
      SCOPED_TRACE(name);
      r = {r.l - 2, r.t - 2, r.r + 2, r.b + 2};
      Box p{view.toPixelX(r.l), view.toPixelY(r.t), view.toPixelX(r.r), view.toPixelY(r.b)};
      EXPECT_GE(p.l, 0);
      EXPECT_GE(p.t, 0);
      EXPECT_LE(p.r, win.w);
      EXPECT_LE(p.b, win.h);
      // Cell by cell, the region looks as it did at the start size: texts are
      // rendered afresh at each size, so their glyphs differ a little.
      const int nx = std::clamp(int((p.r - p.l) / 4), 1, 6);
      const int ny = std::clamp(int((p.b - p.t) / 4), 1, 4);
      double worst = 0, total = 0;
      for (int i = 0; i < nx; ++i)
        for (int j = 0; j < ny; ++j) {
          double l = r.l + (r.r - r.l) * i / nx, rr = r.l + (r.r - r.l) * (i + 1) / nx;
          double t = r.t + (r.b - r.t) * j / ny, b = r.t + (r.b - r.t) * (j + 1) / ny;
          auto was = start.mean(startView.toPixelX(l), startView.toPixelY(t),
                                startView.toPixelX(rr), startView.toPixelY(b));
          auto now =
              shot.mean(view.toPixelX(l), view.toPixelY(t), view.toPixelX(rr), view.toPixelY(b));
          for (int c = 0; c < 3; ++c) {
            worst = std::max(worst, std::abs(now[c] - was[c]));
            total += std::abs(now[c] - was[c]) / (3 * nx * ny);
          }
        }
      EXPECT_LT(worst, 80);
      EXPECT_LT(total, 20);
    }
    // Beside the content area, where the level draws nothing, the window is dark.
    if (view.toPixelX(0) >= 2) {
      EXPECT_EQ(shot.mean(0, win.h / 2 - 1, 1, win.h / 2), (std::array<double, 3>{0, 0, 0}));
    }

    // A mouse click at the drawn centre of the home button, through the loop of
    // the windowed game (the offscreen window has one pixel per window unit).
    const engine::Obj& home = g.buttonHome;
    int x = int(std::lround(view.toPixelX(home->centreX())));
    int y = int(std::lround(view.toPixelY(home->centreY())));
    pushMouse(SDL_MOUSEBUTTONDOWN, x, y);
    pushMouse(SDL_MOUSEBUTTONUP, x, y);
    pushQuit();
    EXPECT_EQ(game.loop(), 0);
    e.advanceBy(2000);
    EXPECT_EQ(e.scenes().currentName(), "menu_game");
    game.showLevel();
  }
}

TEST(SdlWindow, FullscreenKeysSwitchBothWays) {
  Game game("menu_start");
  for (const char* key : {"F11", "alt+return", "alt+keypad enter"}) {
    SCOPED_TRACE(key);
    bool quit = true;
    ASSERT_FALSE(game.backend.fullscreen());
    ASSERT_TRUE(game.backend.pressKey(game.e(), key, quit));
    EXPECT_FALSE(quit);
    EXPECT_TRUE(game.backend.fullscreen());
    ASSERT_TRUE(game.backend.pressKey(game.e(), key, quit));
    EXPECT_FALSE(game.backend.fullscreen());
  }
  // The same keys through the windowed game's loop; a held key switches once.
  pushKey("F11");
  auto repeat = engine::sdl::keyDownEvent("F11", 0);
  repeat->key.repeat = 1;
  SDL_PushEvent(&*repeat);
  pushQuit();
  EXPECT_EQ(game.loop(), 0);
  EXPECT_TRUE(game.backend.fullscreen());
  pushKey("alt+return");
  pushQuit();
  EXPECT_EQ(game.loop(), 0);
  EXPECT_FALSE(game.backend.fullscreen());
}

TEST(SdlWindow, StartsInFullscreenWhenAsked) {
  Game game("menu_start", true);
  EXPECT_TRUE(game.backend.fullscreen());
  bool quit = false;
  ASSERT_TRUE(game.backend.pressKey(game.e(), "F11", quit));
  EXPECT_FALSE(game.backend.fullscreen());
}

TEST(SdlWindow, NoOtherKeyChangesTheGame) {
  Game game;
  game.e().advanceBy(1500);
  game.e().log().clear();
  for (const char* key : {"escape", "return", "space", "q", "alt+q", "ctrl+return", "ctrl+F11",
                          "shift+ctrl+alt+q", "backspace", "alt+F4", "left", "1"}) {
    SCOPED_TRACE(key);
    bool quit = true;
    ASSERT_TRUE(game.backend.pressKey(game.e(), key, quit));
    EXPECT_FALSE(quit);
    EXPECT_FALSE(game.backend.fullscreen());
  }
  EXPECT_EQ(game.e().scenes().currentName(), "game_1_1");
  EXPECT_TRUE(game.e().log().lines().empty());
  bool quit = false;
  for (const char* name : {"nosuchkey", "meta+q", "", "ctrl+", "+"})
    EXPECT_FALSE(game.backend.pressKey(game.e(), name, quit)) << name;
}

TEST(SdlWindow, CtrlQEndsTheRunWithTheFilesOnDisk) {
  Game game;
  game.app->g().currentScore = 10;
  game.e().scenes().gotoScene("game_1_end");
  game.e().flush();
  game.e().advanceBy(2500);
  pushKey("ctrl+q");
  EXPECT_EQ(game.loop(), 0);
  EXPECT_FALSE(game.ranOut); // the key itself ended the loop
  std::ifstream in(game.dir / "documents" / "player.txt");
  std::stringstream text;
  text << in.rdbuf();
  EXPECT_NE(text.str().find("highScore_game_1=10,"), std::string::npos) << text.str();
  // Scripted runs: the press reports that the run ends.
  bool quit = false;
  ASSERT_TRUE(game.backend.pressKey(game.e(), "ctrl+q", quit));
  EXPECT_TRUE(quit);
}

TEST(SdlWindow, IconFromTheLaunchersPictureOrNone) {
  {
    // A missing icon picture only means no icon.
    fs::path empty = freshDir();
    engine::SdlBackend bare;
    EXPECT_TRUE(startOffscreen(bare, empty));
    fs::remove_all(empty);
  }
  Game game("menu_start");
  SDL_Window* w = SDL_CreateWindow("icon", 0, 0, 10, 10, SDL_WINDOW_HIDDEN);
  ASSERT_TRUE(w);
  EXPECT_TRUE(engine::sdl::setWindowIcon(w, fs::path(QUIZ_SOURCE_ASSETS) / "images/app_icon.png"));
  EXPECT_FALSE(engine::sdl::setWindowIcon(w, game.dir / "images/app_icon.png"));
  std::ofstream(game.dir / "broken.png") << "not a picture";
  EXPECT_FALSE(engine::sdl::setWindowIcon(w, game.dir / "broken.png"));
  SDL_DestroyWindow(w);
}

namespace {

// `file` is `src` with `suffix` before its extension.
bool isVariant(const std::string& file, const std::string& src, const std::string& suffix) {
  const auto dot = src.rfind('.');
  return file == src.substr(0, dot) + suffix + src.substr(dot);
}

// Width and height in pixels of an asset file; 0 when it cannot be read.
std::pair<int, int> pixelSize(const std::string& file) {
  static std::map<std::string, std::pair<int, int>> known;
  auto [it, fresh] = known.try_emplace(file);
  if (fresh) {
    if (SDL_Surface* s = IMG_Load((fs::path(QUIZ_SOURCE_ASSETS) / file).string().c_str())) {
      it->second = {s->w, s->h};
      SDL_FreeSurface(s);
    }
  }
  return it->second;
}

// Every image the last frame drew came from its `suffix` file, of `k` pixels
// per content unit of its drawn size. A file a screen also shows smaller is
// made for its largest use (the grid's small stars): drawn smaller, it is k
// pixels per unit of its plain file's size.
void expectDrawnFrom(const engine::SdlBackend& backend, const std::string& suffix, double k) {
  const auto& drawn = backend.drawnImages();
  ASSERT_GT(drawn.size(), 3u);
  for (const auto& d : drawn) {
    SCOPED_TRACE(d.src);
    EXPECT_TRUE(isVariant(d.file, d.src, suffix))
        << "drawn from " << d.file << ", not its " << suffix
        << " variant: the assets hold no such file (the generator writes them)";
    auto [plainW, plainH] = pixelSize(d.src);
    EXPECT_LE(d.w, plainW + 0.5) << "drawn larger than its file is made for";
    EXPECT_NEAR(d.pixelsW, std::max(d.w, double(plainW)) * k, 1);
    EXPECT_NEAR(d.pixelsH, std::max(d.h, double(plainH)) * k, 1);
  }
}

} // namespace

TEST(SdlWindow, ImagesComeFromTheVariantOfTheWindowsPixelsPerUnit) {
  const std::pair<std::string, std::function<void(Game&)>> screens[] = {
      {"level", [](Game& g) { g.showLevel(); }},
      {"grid",
       [](Game& g) {
         g.e().scenes().gotoScene("menu_game");
         g.e().flush();
         g.e().advanceBy(1500);
       }},
  };
  for (const auto& [name, show] : screens) {
    SCOPED_TRACE(name);
    Game game;
    show(game);
    game.shot("start");
    expectDrawnFrom(game.backend, "@2x", 2);
    // Layout and state keep their start-up choice; only the drawer follows.
    ASSERT_TRUE(game.backend.resizeWindow(game.e(), 1920, 1280));
    game.shot("big");
    expectDrawnFrom(game.backend, "@4x", 4);
    EXPECT_EQ(game.e().metrics().imageSuffix, "@2x");
    EXPECT_EQ(game.app->g().imageSuffix, "@2x");
    ASSERT_TRUE(game.backend.resizeWindow(game.e(), kStartW, kStartH));
    game.shot("back");
    expectDrawnFrom(game.backend, "@2x", 2);
  }
}

// Letterboxed, the window shows the start-up picture scaled to fit and
// nothing outside it: every pixel not wholly inside the fitted area is the
// bars' black, and the outermost rows and columns inside it are the screen's.
TEST(SdlWindow, NothingIsDrawnInTheBars) {
  struct Case {
    const char* scene;
    int w, h;
  } cases[] = {{"menu_start", 800, 1000}, {"menu_settings", 1280, 720}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.scene);
    Game game(c.scene);
    game.e().advanceBy(1500);
    ASSERT_TRUE(game.backend.resizeWindow(game.e(), c.w, c.h));
    const Image shot = game.shot("bars");
    ASSERT_EQ(shot.w, c.w);
    const double k = std::min(double(c.w) / kStartW, double(c.h) / kStartH);
    const double eps = 1e-6;
    const int l = int(std::ceil((c.w - kStartW * k) / 2 - eps));
    const int t = int(std::ceil((c.h - kStartH * k) / 2 - eps));
    const int r = int(std::floor((c.w + kStartW * k) / 2 + eps));
    const int b = int(std::floor((c.h + kStartH * k) / 2 + eps));
    ASSERT_TRUE(l > 1 || t > 1) << "no bars at this size";
    int lit = 0, edgeDark = 0, edge = 0;
    for (int y = 0; y < shot.h; ++y)
      for (int x = 0; x < shot.w; ++x) {
        const uint8_t* p = &shot.rgb[3 * (y * shot.w + x)];
        const bool black = p[0] == 0 && p[1] == 0 && p[2] == 0;
        if (x < l || x >= r || y < t || y >= b)
          lit += !black;
        else if (x == l || x == r - 1 || y == t || y == b - 1) {
          ++edge;
          edgeDark += black;
        }
      }
    EXPECT_EQ(lit, 0);
    EXPECT_LT(edgeDark, edge / 20) << "the fitted area's edge is drawn as bar";
  }
}

TEST(SdlWindow, EscapeLeavesFullscreenAndDoesNothingInAWindow) {
  Game game("menu_start");
  game.e().advanceBy(1500);
  game.e().log().clear();
  bool quit = true;
  ASSERT_TRUE(game.backend.pressKey(game.e(), "F11", quit));
  ASSERT_TRUE(game.backend.fullscreen());
  // With Ctrl or Alt held it is some other shortcut.
  for (const char* key : {"ctrl+escape", "alt+escape"}) {
    ASSERT_TRUE(game.backend.pressKey(game.e(), key, quit));
    EXPECT_TRUE(game.backend.fullscreen()) << key;
  }
  ASSERT_TRUE(game.backend.pressKey(game.e(), "escape", quit));
  EXPECT_FALSE(quit);
  EXPECT_FALSE(game.backend.fullscreen());
  ASSERT_TRUE(game.backend.pressKey(game.e(), "escape", quit));
  EXPECT_FALSE(game.backend.fullscreen());
  // Through the windowed game's loop, both ways round.
  pushKey("F11");
  pushKey("escape");
  pushKey("escape");
  pushQuit();
  EXPECT_EQ(game.loop(), 0);
  EXPECT_FALSE(game.backend.fullscreen());
  Game full("menu_start", true);
  pushKey("escape");
  pushQuit();
  EXPECT_EQ(full.loop(), 0);
  EXPECT_FALSE(full.backend.fullscreen());
  EXPECT_EQ(game.e().scenes().currentName(), "menu_start");
  EXPECT_TRUE(game.e().log().lines().empty());
}
