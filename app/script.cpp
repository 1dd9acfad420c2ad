/*
 * Turns lines of text into touches, clock steps, scene changes and state edits on a started app,
 * and writes scene and state reports to its log. runScript reads the lines and gives each to one
 * Runner, whose line method splits it into words and either acts at once or hands them to a
 * helper. A refusal stores its reason through fail and returns false up to runScript, which logs
 * an error line and stops.
 */
#include "app/script.h"

#include "app/app.h"
#include "app/options.h"
#include "engine/format.h"

#include <charconv>
#include <climits>
#include <cmath>
#include <sstream>
#include <vector>

namespace app {

using engine::fmtNum;

static const char* kindName(engine::Kind k) {
  switch (k) {
  case engine::Kind::Group:
    return "group";
  case engine::Kind::Image:
    return "image";
  case engine::Kind::Rect:
    return "rect";
  case engine::Kind::RoundRect:
    return "roundrect";
  case engine::Kind::Text:
    return "text";
  case engine::Kind::Gradient:
    return "gradient";
  }
  // Reached only by a value outside the enumerators. With no default case above, a compiler can
  // warn when a new kind lacks a name.
  return "?";
}

// Maps channels from 0..1 to 0..255, adding 0.5 so the cut to int rounds to nearest: 0.5 becomes
// 127.5 + 0.5 = 128. Nothing is clamped here.
static std::string rgb(const engine::Color& c) {
  return std::to_string(int(c.r * 255 + 0.5)) + "," + std::to_string(int(c.g * 255 + 0.5)) + "," +
         std::to_string(int(c.b * 255 + 0.5));
}

// Logs the object before its children, two spaces per depth, so the indentation alone shows the
// tree. Hidden objects are listed too, marked visible=0.
static void dumpObj(engine::Log& log, const engine::DisplayObject& o, int depth) {
  std::string line(2 * depth, ' ');
  line += "obj " + (o.name.empty() ? std::string("-") : o.name) + " " + kindName(o.kind);
  line += " x=" + fmtNum(o.centreX()) + " y=" + fmtNum(o.centreY());
  if (o.kind != engine::Kind::Group && o.kind != engine::Kind::Text)
    line += " w=" + fmtNum(o.width) + " h=" + fmtNum(o.height);
  line += " alpha=" + fmtNum(o.alpha) + " ealpha=" + fmtNum(o.effectiveAlpha());
  line += std::string(" visible=") + (o.visible ? "1" : "0");
  // Written only when it differs from 1, so a line without scale means 1,1.
  if (o.xScale != 1 || o.yScale != 1)
    line += " scale=" + fmtNum(o.xScale) + "," + fmtNum(o.yScale);
  switch (o.kind) {
  case engine::Kind::Image:
    line += " src=" + o.src;
    break;
  case engine::Kind::Text:
    line += " text=\"" + o.text + "\" font=" + o.font + " size=" + fmtNum(o.fontSize) +
            " color=" + rgb(o.fill);
    break;
  case engine::Kind::Rect:
  case engine::Kind::RoundRect:
    line += " color=" + rgb(o.fill);
    break;
  case engine::Kind::Gradient:
    line += " color=" + rgb(o.fill) + " color2=" + rgb(o.fill2);
    break;
  case engine::Kind::Group:
    break;
  }
  log.event(line);
  for (auto& c : o.children())
    dumpObj(log, *c, depth + 1);
}

// The stage's views get no line of their own; their children start at depth 1, two spaces in from
// the dump line.
void dumpScene(App& app) {
  auto& e = app.engine();
  e.log().event("dump " + e.scenes().currentName());
  for (auto& view : e.stage())
    for (auto& c : view->children())
      dumpObj(e.log(), *c, 1);
}

// The word for no value is the one that the set command accepts, so a reported value can be typed
// back.
static std::string opt(const std::optional<int>& v) {
  return v ? std::to_string(*v) : "unset";
}

// The first five values are those a script can change with set; the others are for reading only.
void dumpState(App& app) {
  auto& log = app.engine().log();
  Globals& g = app.g();
  auto put = [&](const std::string& k, const std::string& v) { log.event("state " + k + "=" + v); };
  put("currentScore", opt(g.currentScore));
  put("counter_game", std::to_string(g.counter_game));
  put("whichNextScene", opt(g.whichNextScene));
  put("gameOptions", opt(g.gameOptions));
  put("playerNumber", opt(g.playerNumber));
  put("screenW", fmtNum(g.screenW));
  put("screenH", fmtNum(g.screenH));
  put("viewableScreenW", fmtNum(g.viewableScreenW));
  put("viewableScreenH", fmtNum(g.viewableScreenH));
  put("screenOffsetW", fmtNum(g.screenOffsetW));
  put("screenOffsetH", fmtNum(g.screenOffsetH));
  put("top", fmtNum(g.top));
  put("imageSuffix", g.imageSuffix);
  put("scene", app.engine().scenes().currentName());
  std::string loaded;
  for (auto& n : app.engine().scenes().loadedNames())
    loaded += (loaded.empty() ? "" : ",") + n;
  put("loaded", loaded);
}

namespace {

// A script runs the virtual clock up to about 31 years and no further.
constexpr engine::TimeMs kClockLimit = 1'000'000'000'000;

// The overlay's own tap hides it with this fade.
constexpr engine::TimeMs kScriptOverlayFadeMs = 50;

struct Runner {
  // runScript fills these three by position, so they must stay first and in this order. The
  // references must outlive the Runner.
  App& app;
  const ScreenshotFn& screenshot;
  const WindowHooks& window;
  // The point of the latest down, move, up or tap, kept across lines because cancel takes no
  // coordinates; 0,0 until the first one.
  double lastX = 0, lastY = 0;
  std::string error;
  bool quit = false; // a key ended the run

  engine::Engine& e() { return app.engine(); }

  // The whole word must be used up: "12" passes, while "12x" stops at the x and is refused, as is
  // "+5".
  static bool toInt(const std::string& s, long long& out) {
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && p == s.data() + s.size();
  }
  static bool toNum(const std::string& s, double& out) {
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && p == s.data() + s.size();
  }

  // A point: "X Y" or, but for a move, "@NAME" (centre of a visible object of the current
  // scene). Coordinates are finite numbers.
  bool point(const std::vector<std::string>& a, double& x, double& y) {
    // Needs at least the command word in the list, which line ensures by returning early on an
    // empty one.
    const std::string& cmd = a[0];
    const bool named = cmd != "move";
    if (named && a.size() == 2 && a[1].size() > 1 && a[1][0] == '@') {
      std::string name = a[1].substr(1);
      engine::Obj o;
      // There is no break, so when two views hold the same name, the match in the later view wins.
      for (auto& view : e().stage())
        if (auto f = engine::findByName(view, name))
          o = f;
      if (!o)
        return fail("no object named " + name);
      if (!o->effectivelyVisible())
        return fail("object " + name + " is not visible");
      x = o->centreX();
      y = o->centreY();
      return true;
    }
    // from_chars also accepts "inf" and "nan", hence the finite test after the parse.
    if (a.size() == 3 && toNum(a[1], x) && toNum(a[2], y) && std::isfinite(x) && std::isfinite(y))
      return true;
    return fail("expected: " + cmd + " X Y" + (named ? " or " + cmd + " @NAME" : ""));
  }

  // Returns false so that a caller can record the reason and leave in one statement.
  bool fail(const std::string& why) {
    error = why;
    return false;
  }

  bool set(const std::vector<std::string>& a) {
    if (a.size() != 3)
      return fail("expected: set NAME VALUE");
    Globals& g = app.g();
    std::optional<int> v;
    // Parsed wider than int, so that 2147483648 is still read and gets the range message below.
    long long n = 0;
    if (a[2] != "unset") {
      if (!toInt(a[2], n))
        return fail("not a whole number: " + a[2]);
      // The screens count in int and saturate there; a wider value is refused, not cut.
      if (n < INT_MIN || n > INT_MAX)
        return fail("out of range: " + a[2] + " (from " + std::to_string(INT_MIN) + " to " +
                    std::to_string(INT_MAX) + ")");
      v = int(n);
    }
    const std::string& k = a[1];
    if (k == "currentScore")
      g.currentScore = v;
    else if (k == "whichNextScene")
      g.whichNextScene = v;
    else if (k == "gameOptions")
      g.gameOptions = v;
    else if (k == "playerNumber")
      g.playerNumber = v;
    else if (k == "counter_game") {
      // This value is a plain int with no unset state, so an empty one must stop here before it is
      // dereferenced.
      if (!v)
        return fail("counter_game cannot be unset");
      g.counter_game = *v;
    } else
      return fail("unknown value " + k);
    return true;
  }

  bool desktop(const std::vector<std::string>& a) {
    const std::string& cmd = a[0];
    long long w = 0, h = 0;
    // The range is tested on the wide values, before the casts to int in the resize call.
    if (cmd == "window" && (a.size() != 3 || !toInt(a[1], w) || !toInt(a[2], h) || w < 1 || h < 1 ||
                            w > kMaxWindowSide || h > kMaxWindowSide))
      return fail("expected: window W H (whole pixels, 1 to " + std::to_string(kMaxWindowSide) +
                  ")");
    if (cmd == "key" && a.size() != 2)
      return fail("expected: key NAME");
    // An empty hook must be caught here, since calling an empty std::function throws. The shape of
    // the command is checked first, so a mistyped one gets its usage message on any backend.
    if (!(cmd == "window" ? bool(window.resize) : bool(window.key)))
      return fail(cmd + " needs the SDL backend");
    if (cmd == "window" && !window.resize(int(w), int(h)))
      return fail("the window did not take " + a[1] + "x" + a[2]);
    // A key that ends the run still counts as carried out; it reports through quit, which
    // runScript reads after the line.
    if (cmd == "key" && !window.key(a[1], quit))
      return fail("unknown key " + a[1]);
    return true;
  }

  // For tests: nothing in the game shows an overlay.
  bool overlay(const std::vector<std::string>& a) {
    if (a.size() != 2)
      return fail("expected: overlay SCENE or overlay hide");
    engine::SceneManager& scenes = e().scenes();
    if (a[1] == "hide") {
      if (!scenes.overlay())
        return fail("no overlay is shown");
      scenes.hideOverlay(kScriptOverlayFadeMs);
    } else {
      // Show and hide each refuse the wrong starting state, so a script that has lost track of the
      // overlay stops at that line.
      if (scenes.overlay())
        return fail("an overlay is already shown");
      if (!scenes.has(a[1]))
        return fail("no scene named " + a[1]);
      scenes.showOverlay(a[1]);
    }
    e().flush();
    return true;
  }

  bool line(const std::string& text) {
    // Words are split at blanks with no quoting, so a name holding a space counts as two arguments
    // and fails the size checks.
    std::istringstream in(text);
    std::vector<std::string> a;
    for (std::string w; in >> w;)
      a.push_back(w);
    // Extraction never yields an empty word, so a[0][0] exists. Only a leading # makes a comment;
    // after a command it is an ordinary argument.
    if (a.empty() || a[0][0] == '#')
      return true;
    const std::string& cmd = a[0];
    // A word after a command that takes none is a slip, not something to pass over.
    if ((cmd == "cancel" || cmd == "dump" || cmd == "state") && a.size() != 1)
      return fail("expected: " + cmd + ", with nothing after it");
    double x = 0, y = 0;
    long long n = 0;
    if (cmd == "wait") {
      if (a.size() != 2 || !toInt(a[1], n) || n < 0)
        return fail("expected: wait MS");
      // Compared by subtraction, because adding a huge n to the clock could overflow. With the
      // clock at 400, the longest wait accepted is 999999999600.
      if (n > kClockLimit - e().now())
        return fail("wait " + a[1] + " would carry the clock past " + std::to_string(kClockLimit) +
                    " ms");
      e().advanceBy(n);
    } else if (cmd == "down" || cmd == "move" || cmd == "up" || cmd == "tap") {
      if (!point(a, x, y))
        return false;
      lastX = x;
      lastY = y;
      using P = engine::TouchPhase;
      // These are separate tests, not a chain, so that tap passes the first and the last: Began
      // then Ended at the same point, with no wait between.
      if (cmd == "down" || cmd == "tap")
        e().touch(P::Began, x, y);
      if (cmd == "move")
        e().touch(P::Moved, x, y);
      if (cmd == "up" || cmd == "tap")
        e().touch(P::Ended, x, y);
    } else if (cmd == "cancel") {
      e().touch(engine::TouchPhase::Cancelled, lastX, lastY);
    } else if (cmd == "goto") {
      if (a.size() != 2)
        return fail("expected: goto SCENE");
      e().scenes().gotoScene(a[1]);
      e().flush();
    } else if (cmd == "overlay") {
      return overlay(a);
    } else if (cmd == "set") {
      return set(a);
    } else if (cmd == "dump") {
      dumpScene(app);
    } else if (cmd == "state") {
      dumpState(app);
    } else if (cmd == "file") {
      if (a.size() != 2)
        return fail("expected: file NAME");
      auto text = e().files().read(a[1]);
      // A missing file is a result to log, not a failure, so a script can check that nothing was
      // saved.
      e().log().event("file " + a[1] + (text ? " " + *text : " missing"));
    } else if (cmd == "screenshot") {
      if (a.size() != 2)
        return fail("expected: screenshot FILE");
      // Stays empty unless the caller passes a function, and calling an empty one would throw.
      if (!screenshot)
        return fail("screenshot needs the SDL backend");
      if (!screenshot(a[1]))
        return fail("could not write " + a[1]);
    } else if (cmd == "window" || cmd == "key") {
      return desktop(a);
    } else {
      return fail("unknown command " + cmd);
    }
    return true;
  }
};

} // namespace

int runScript(App& app, std::istream& script, const ScreenshotFn& screenshot,
              const WindowHooks& window) {
  // One Runner serves the whole script, which lets the last touch point carry over from line to
  // line.
  Runner r{app, screenshot, window};
  int number = 0;
  for (std::string text; std::getline(script, text);) {
    // Blank and comment lines count too, so the number in an error line matches the script as an
    // editor shows it.
    ++number;
    // getline drops only the line feed, so a script with CRLF line ends leaves a carriage return
    // here.
    if (!text.empty() && text.back() == '\r')
      text.pop_back();
    if (!r.line(text)) {
      app.engine().log().event("error line " + std::to_string(number) + ": " + r.error);
      return 2;
    }
    // Tested after the line has succeeded: the lines that follow are not read, and the run still
    // returns 0.
    if (r.quit)
      break;
  }
  return 0;
}

} // namespace app
