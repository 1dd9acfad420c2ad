#pragma once
// Small readings of a TestApp's event log and shown scene that many tests share.
#include "tests/support/test_app.h"

#include <string>
#include <vector>

namespace testing_support {

// Events equal to line since the log was cleared.
inline int countOf(const TestApp& t, const std::string& line) {
  int n = 0;
  for (const std::string& l : t.events())
    n += l == line;
  return n;
}

// Events that start with prefix since the log was cleared.
inline int countPrefixed(const TestApp& t, const std::string& prefix) {
  int n = 0;
  for (const std::string& l : t.events())
    n += l.rfind(prefix, 0) == 0;
  return n;
}

inline bool anyPrefixed(const TestApp& t, const std::string& prefix) {
  return countPrefixed(t, prefix) > 0;
}

// Plays of a file on whatever channel took it.
inline int playsOf(const TestApp& t, const std::string& file) {
  int n = 0;
  for (const std::string& l : t.events())
    n += l.rfind("audio.play ", 0) == 0 && l.size() > file.size() &&
         l.compare(l.size() - file.size() - 1, std::string::npos, " " + file) == 0;
  return n;
}

// Tap sounds played since the log was cleared, on whichever channel was free.
inline int taps(const TestApp& t) {
  static const std::string kEnd = "/audio_appear.mp3";
  int n = 0;
  for (const std::string& l : t.events())
    n += l.rfind("audio.play ", 0) == 0 && l.size() > kEnd.size() &&
         l.compare(l.size() - kEnd.size(), kEnd.size(), kEnd) == 0;
  return n;
}

// The objects of the shown scene's first layer, back to front; the layer must exist.
inline const std::vector<engine::Obj>& layerObjects(TestApp& t) {
  return t.e().scenes().current()->view()->children().at(0)->children();
}

} // namespace testing_support
