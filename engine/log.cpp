#include "engine/log.h"

namespace engine {

void Log::event(const std::string& text) {
  std::string line = "@" + std::to_string(now_ ? now_() : 0) + " " + text;
  if (sink_)
    sink_(line);
  if (keep_)
    lines_.push_back(std::move(line));
}

} // namespace engine
