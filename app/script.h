#pragma once
#include <functional>
#include <istream>
#include <string>

namespace app {

class App;

// Writes a PNG of the current frame; false when it could not.
using ScreenshotFn = std::function<bool(const std::string& file)>;

// The desktop window, for `window W H` and `key NAME`. resize: false when the
// window did not take the size; key: false for an unknown key name, `quit`
// set when the press ends the run.
struct WindowHooks {
  std::function<bool(int w, int h)> resize;
  std::function<bool(const std::string& key, bool& quit)> key;
};

// Plays a script of the headless protocol against a started app. The event
// log goes wherever the engine's log sink sends it. Returns 0 at the end of
// the script or when a key quits, 2 at the first line that cannot be carried
// out (after an `error` line).
int runScript(App& app, std::istream& script, const ScreenshotFn& screenshot = nullptr,
              const WindowHooks& window = {});

// The `dump` and `state` reports, as log lines.
void dumpScene(App& app);
void dumpState(App& app);

} // namespace app
