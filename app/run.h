#pragma once
#include "app/options.h"

#include <istream>

namespace app {

// Runs a checked launch to its end and returns the exit code. `script` is
// the opened script, or null for none.
int runHeadless(const LaunchConfig& launch, std::istream* script);
int runSdl(const LaunchConfig& launch, std::istream* script);

// Sends the event trace to standard output when the launch prints it, and
// the windowed game's problems to standard error, one line each.
void connectConsole(engine::Log& log, const LaunchConfig& launch);

} // namespace app
