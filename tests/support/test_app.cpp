/*
 * Runs an app on the headless backend for one test and removes its directories afterwards. Object
 * names are resolved to objects whose centres become touches sent to the engine, and the engine's
 * log is read back as bare events or as times. The event queries share the stamped lines, so
 * clearing the log resets them together.
 */
#include "tests/support/test_app.h"

#include <atomic>
#include <sstream>
#include <stdexcept>
#include <unistd.h>

namespace testing_support {

namespace fs = std::filesystem;

// The process id and the counter keep directories apart between parallel runs and within one;
// remove_all clears what an earlier process with the same id left.
static fs::path uniqueDir(const char* what) {
  static std::atomic<int> n{0};
  fs::path p = fs::temp_directory_path() /
               ("quiz_test_" + std::to_string(getpid()) + "_" + what + "_" + std::to_string(n++));
  fs::remove_all(p);
  fs::create_directories(p);
  return p;
}

TestApp::TestApp(engine::EngineConfig cfg, uint32_t seed, bool start) {
  docs = cfg.documents.empty() ? uniqueDir("docs") : cfg.documents;
  cfg.documents = docs;
  if (cfg.assets.empty())
    cfg.assets = uniqueDir("assets");
  app = std::make_unique<app::App>(backend, cfg);
  if (start)
    app->start(seed);
}

TestApp::~TestApp() {
  // Read first: after the reset there is no app left to ask.
  auto assets = app->engine().assetsRoot();
  app.reset();
  std::error_code ec;
  fs::remove_all(docs, ec);
  // Only a directory named like those of uniqueDir goes, so a caller's own assets stay.
  if (assets.filename().string().rfind("quiz_test_", 0) == 0)
    fs::remove_all(assets, ec);
}

void TestApp::goTo(const std::string& scene) {
  e().scenes().gotoScene(scene);
  e().flush();
}

engine::Obj TestApp::find(const std::string& name) {
  engine::Obj found;
  // No early exit: when several views hold the name, the last one wins.
  for (auto& view : e().stage())
    if (auto o = engine::findByName(view, name))
      found = o;
  return found;
}

static engine::Obj need(TestApp& t, const std::string& name) {
  auto o = t.find(name);
  if (!o)
    throw std::runtime_error("no object named " + name);
  return o;
}

void TestApp::down(const std::string& name) {
  auto o = need(*this, name);
  down(o->centreX(), o->centreY());
}

void TestApp::up(const std::string& name) {
  auto o = need(*this, name);
  up(o->centreX(), o->centreY());
}

void TestApp::tap(const std::string& name) {
  auto o = need(*this, name);
  down(o->centreX(), o->centreY());
  up(o->centreX(), o->centreY());
}

int TestApp::script(const std::string& text) {
  std::istringstream in(text);
  return app::runScript(*app, in);
}

std::vector<std::string> TestApp::events() const {
  std::vector<std::string> out;
  for (auto& l : stamped())
    out.push_back(l.substr(l.find(' ') + 1));
  return out;
}

bool TestApp::logged(const std::string& text) const {
  return timeOf(text) >= 0;
}

engine::TimeMs TestApp::timeOf(const std::string& text) const {
  for (auto& l : stamped()) {
    auto sp = l.find(' ');
    // In "@1500 end" the blank is at 5, so the four characters from 1 give 1500.
    if (l.compare(sp + 1, std::string::npos, text) == 0)
      return std::stoll(l.substr(1, sp - 1));
  }
  return -1;
}

} // namespace testing_support
