#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace engine {

// The event log: every line is stamped with the virtual time in whole ms.
// The headless mode prints it; tests read it back.
class Log {
public:
  using Sink = std::function<void(const std::string&)>;

  void setClock(std::function<int64_t()> now) { now_ = std::move(now); }
  void setSink(Sink sink) { sink_ = std::move(sink); }
  void setKeep(bool keep) { keep_ = keep; }
  // Where problems also go, one line each, when the log itself is not shown.
  void setProblemSink(Sink sink) { problemSink_ = std::move(sink); }

  // An event line, e.g. "audio.play 11 audio/soundtrack.mp3"; control bytes and the
  // backslash are escaped, so a record is always one line.
  void event(const std::string& text);
  // A console message of the system itself, logged as "log <text>".
  void console(const std::string& text) { event("log " + text); }
  // A console message that reports a problem (a missing file, a refused
  // request): logged as console() does, and also handed to the problem sink.
  void problem(const std::string& text);

  const std::vector<std::string>& lines() const { return lines_; }
  void clear() { lines_.clear(); }

private:
  std::function<int64_t()> now_;
  Sink sink_, problemSink_;
  bool keep_ = true;
  std::vector<std::string> lines_;
};

} // namespace engine
