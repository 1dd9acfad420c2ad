#include "app/run.h"

#include <iostream>

namespace app {

void connectConsole(engine::Log& log, const LaunchConfig& launch) {
  // The windowed game tells its problems on standard error, with --log or
  // not; its trace is read as it happens. Scripted runs print problems in the
  // trace alone, and keep it buffered: it is read at the end.
  bool windowed = !launch.headless && launch.script.empty();
  if (launch.printsTrace())
    log.setSink([windowed](const std::string& line) {
      std::cout << line << '\n';
      if (windowed)
        std::cout.flush();
    });
  if (windowed)
    log.setProblemSink([](const std::string& text) { std::cerr << text << '\n'; });
}

} // namespace app
