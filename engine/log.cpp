#include "engine/log.h"

#include "engine/format.h"

namespace engine {

void Log::event(const std::string& text) {
  // One record, one line, whatever bytes a file or a script word brings into it.
  std::string line = "@" + std::to_string(now_ ? now_() : 0) + " " + escapeControls(text);
  if (sink_)
    sink_(line);
  if (keep_)
    lines_.push_back(std::move(line));
}

void Log::problem(const std::string& text) {
  console(text);
  if (problemSink_)
    problemSink_(text);
}

} // namespace engine
