/*
 * Checks which addresses may be opened, first through the predicate alone and then through an
 * engine on the headless backend. The second test compares two records of the same calls, the
 * backend's list of urls and the engine's log, which must agree on what was opened.
 */
#include "engine/backend/headless/headless_backend.h"
#include "engine/engine.h"
#include "engine/url.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace engine;

TEST(OpenableUrl, OnlyWebAndMailAddressesWithNothingAShellCouldSplit) {
  struct Case {
    const char* url;
    bool ok;
  };
  const Case cases[] = {
      {"https://example.org/", true},
      {"http://example.org/a?b=c&d=e", true},
      {"mailto:someone@example.org", true},
      {"https://", false},
      {"mailto:", false},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"--help", false},
      {"HTTPS://example.org", false},
      {" https://example.org", false},
      {"https://example.org/ --arg", false},
      {"https://example.org/\n", false},
      {"https://example.org/\"x\"", false},
      {"https://example.org/'x'", false},
      {"https://example.org/`id`", false},
      {"https://example.org/a\\b", false},
      {"https://example.org/\x7f", false},
      {"https://example.org/\x01", false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(openableUrl(c.url), c.ok) << c.url;
}

// What the log records as opened is exactly what the backend is handed: an
// address the desktop's opener would refuse never shows as `native.url`.
TEST(OpenableUrl, TheEngineLogsAsOpenedOnlyWhatItHandsOn) {
  HeadlessBackend backend;
  EngineConfig cfg;
  cfg.documents = std::filesystem::temp_directory_path() / "quiz_url_docs";
  Engine e(backend, cfg);
  // The literal holds a single backslash, which is enough for a refusal. The valid address comes
  // second, to show that a refusal does not stop later calls.
  e.openUrl("https://example.org/a\\b");
  e.openUrl("https://example.org/ok");
  EXPECT_EQ(backend.urls, std::vector<std::string>{"https://example.org/ok"});
  std::vector<std::string> opened;
  // A record starts with its time stamp, as in "@0 native.url ...", so cutting after the first
  // blank leaves the event alone for the comparison.
  for (auto& l : e.log().lines())
    if (l.find(" native.url ") != std::string::npos)
      opened.push_back(l.substr(l.find(' ') + 1));
  EXPECT_EQ(opened, std::vector<std::string>{"native.url https://example.org/ok"});
  // The log spells the backslash out, as it does in every record.
  EXPECT_EQ(e.log().lines().front(), "@0 log refused to open https://example.org/a\\\\b");
}
