#include "app/run.h"

#include <iostream>

namespace app {

void connectConsole(engine::Log& log, const LaunchConfig& launch) {
  // The windowed game's trace is read as it happens; scripted runs keep the
  // output buffered, it is read at the end.
  bool live = !launch.headless && launch.script.empty();
  if (launch.printsTrace())
    log.setSink([live](const std::string& line) {
      std::cout << line << '\n';
      if (live)
        std::cout.flush();
    });
  else
    log.setProblemSink([](const std::string& text) { std::cerr << text << '\n'; });
}

} // namespace app
