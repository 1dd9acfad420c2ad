#pragma once
#include <functional>
#include <istream>
#include <string>

namespace app {

class App;

// Writes a PNG of the current frame; false when it could not.
using ScreenshotFn = std::function<bool(const std::string& file)>;

// Plays a script of the headless protocol against a started app. The event
// log goes wherever the engine's log sink sends it. Returns 0 at the end of
// the script, 2 at the first line that cannot be carried out (after an
// `error` line).
int runScript(App& app, std::istream& script, const ScreenshotFn& screenshot = nullptr);

// The `dump` and `state` reports, as log lines.
void dumpScene(App& app);
void dumpState(App& app);

} // namespace app
