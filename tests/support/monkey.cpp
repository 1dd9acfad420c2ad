/*
 * Plays an app with seeded random input and checks after each batch that its log, its files on
 * disk and, in child-only play, its run state keep to their rules. Setup plants documents, links
 * and pipes in a temporary folder before the app starts. Play then alternates a batch of random
 * steps with a check. The check replays logged file writes into an in-memory copy of the documents
 * and compares that copy with the disk, so log lines must be read before the log is cleared and
 * the files compared. Broken rules are collected as text, not thrown.
 */
#include "tests/support/monkey.h"

#include "app/script.h"
#include "storage/best_score.h"
#include "tests/support/test_app.h"

#include <algorithm>
#include <atomic>
#include <climits>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

namespace testing_support {

namespace {

namespace fs = std::filesystem;

// Text of the file a planted link points to; a write that followed the link would change it and
// show up in checkFiles.
constexpr char kOutsideText[] = "highScore_game_1=2,";
constexpr size_t kMaxFailures = 20;

struct ScreenChoice {
  int w, h;
  const char* model;
};
const ScreenChoice kScreens[] = {
    {480, 320, "Desktop"},   {960, 640, "Desktop"},  {1024, 768, "iPad"},   {2048, 1536, "iPad"},
    {1136, 640, "iPhone"},   {2436, 1125, "iPhone"}, {800, 600, "Desktop"}, {306, 153, "Desktop"},
    {3000, 2000, "Desktop"}, {1280, 800, "Android"},
};

// What a documents file may start as: none, well formed, hand-edited or torn.
const char* const kStartTexts[] = {
    nullptr,
    "highScore_game_3=6,",
    "player_quantity_visits=0,highScore_game_5=2,",
    "highScore_game_1=4.5,x=,\n  highScore_game_2=9",
    "highScore_game_12=10,highScore_game_10=",
};

// "@1200 error x" gives "error x"; a line without a space gives an empty string.
std::string withoutStamp(const std::string& line) {
  auto space = line.find(' ');
  return space == std::string::npos ? "" : line.substr(space + 1);
}

class Monkey {
public:
  explicit Monkey(const MonkeyOptions& o) : opt_(o), rng_(o.seed) {
    // The process id keeps apart test processes running at once, the counter keeps apart monkeys
    // within one process.
    static std::atomic<int> serial{0};
    root_ = fs::temp_directory_path() /
            ("quiz_monkey_" + std::to_string(getpid()) + "_" + std::to_string(serial++));
    fs::remove_all(root_);
    fs::create_directories(root_ / "docs");
    fs::create_directories(root_ / "outside");
    std::ofstream(root_ / "outside" / "target.txt", std::ios::binary) << kOutsideText;
    outside_["target.txt"] = kOutsideText;
    // Planted before the app is built below, so that it meets these files from its first moment.
    plantDocuments();
    plantAssets();

    const ScreenChoice& screen = kScreens[pick(0, std::size(kScreens) - 1)];
    engine::EngineConfig cfg;
    cfg.screenW = screen.w;
    cfg.screenH = screen.h;
    cfg.model = screen.model;
    // The null entry leaves the language as the engine defaults it.
    const char* languages[] = {nullptr, "en_US", "fr_FR", "es_ES"};
    if (const char* language = languages[pick(0, 3)])
      cfg.language = language;
    cfg.documents = root_ / "docs";
    cfg.assets = root_ / "assets";
    t_.emplace(cfg, opt_.seed);
    names_ = t_->e().scenes().registeredNames();
  }

  ~Monkey() {
    // The app goes before its folder does; the error code then keeps a failed removal from
    // throwing out of the destructor.
    t_.reset();
    std::error_code ec;
    fs::remove_all(root_, ec);
  }

  MonkeyReport run() {
    // Covers what start-up itself logged and wrote, before any event is played.
    check();
    // 100 events in batches of 40 run as 40, 40 and 20. The batch size must be at least 1, or the
    // count would never advance.
    while (report_.events < opt_.events && report_.failures.size() < kMaxFailures) {
      for (int i = 0; i < opt_.batch && report_.events < opt_.events; ++i, ++report_.events)
        step();
      check();
    }
    report_.scenesSeen.assign(seen_.begin(), seen_.end());
    return report_;
  }

private:
  TestApp& t() { return *t_; }
  engine::Engine& e() { return t_->e(); }

  // Both ends are included, hence the "size - 1" in callers, and lo must not exceed hi. All
  // choices here share one generator, so an added or moved pick changes what follows for a given
  // seed.
  long pick(long lo, long hi) { return std::uniform_int_distribution<long>(lo, hi)(rng_); }

  // The number is the count of events finished so far. A rule broken in the 17th event of a first
  // batch of 40 but found by check() is reported as event 40.
  void fail(const std::string& why) {
    if (report_.failures.size() < kMaxFailures)
      report_.failures.push_back("seed " + std::to_string(opt_.seed) + ", event " +
                                 std::to_string(report_.events) + ": " + why);
  }

  void plantDocuments() {
    const fs::path docs = root_ / "docs";
    for (const char* name : {"player.txt", "player_1.txt"})
      if (const char* text = kStartTexts[pick(0, std::size(kStartTexts) - 1)]) {
        std::ofstream(docs / name, std::ios::binary) << text;
        // The model starts with the same text as the disk; a null start text leaves the file out
        // of both.
        model_[name] = text;
      }
    // Things that are not plain files of the folder: they must never change or be written.
    fs::create_symlink(root_ / "outside" / "target.txt", docs / "player_2.txt");
    // This target does not exist, so a write through the link would create it, and checkFiles
    // would see a new outside file.
    fs::create_symlink(root_ / "outside" / "gone.txt", docs / "player_4.txt");
    ::mkfifo((docs / "player_3.txt").c_str(), 0644);
    links_ = {{"player_2.txt", root_ / "outside" / "target.txt"},
              {"player_4.txt", root_ / "outside" / "gone.txt"}};
    pipes_ = {"player_3.txt"};
    // A file that has another name too, outside the folder or beside it in: a write under one
    // name leaves the text under the other as it was.
    const long hardLink = pick(0, 2);
    if (hardLink == 1 && model_.count("player.txt")) {
      fs::create_hard_link(docs / "player.txt", root_ / "outside" / "linked.txt");
      outside_["linked.txt"] = model_["player.txt"];
    } else if (hardLink == 2 && model_.count("player.txt")) {
      // A hard link cannot be made over an existing name. The two names then share one file on
      // disk but have separate model entries, so a write in place under one name shows as a
      // mismatch under the other.
      fs::remove(docs / "player_1.txt");
      fs::create_hard_link(docs / "player.txt", docs / "player_1.txt");
      model_["player_1.txt"] = model_["player.txt"];
    }
  }

  // Assets that are pipes with no writer: each is a missing asset, and nothing waits on one.
  void plantAssets() {
    const fs::path assets = root_ / "assets";
    for (const char* file : {"audio/soundtrack.mp3", "audio/audio_correct.mp3",
                             "images/start_guy.png", "images/img_animals_bat.png"}) {
      fs::create_directories((assets / file).parent_path());
      ::mkfifo((assets / file).c_str(), 0644);
    }
  }

  // --- events ---------------------------------------------------------------------------

  void step() {
    // Out of 100: 45 touches, 8 stray touches, 22 waits, 11 go-tos, 11 sets and 3 file commands.
    // In child-only play the last 25 become waits too.
    const long r = pick(0, 99);
    if (r < 45)
      touchSomething();
    else if (r < 53)
      strayTouch();
    else if (r < 75 || opt_.childOnly)
      waitSome();
    else if (r < 86)
      script("goto " + nextScene());
    else if (r < 97)
      setSome();
    else
      script("file " + std::string(pick(0, 1) ? "player.txt" : "player_1.txt"));
    seen_.insert(t().scene());
  }

  // Walks depth first. A hidden or fully transparent object takes its whole subtree out, while a
  // group is passed over itself but still searched.
  void collect(const engine::Obj& o, std::vector<engine::Obj>& out) {
    if (!o->visible || o->alpha <= 0)
      return;
    if (o->kind != engine::Kind::Group && (o->touch || o->tap))
      out.push_back(o);
    for (const auto& c : o->children())
      collect(c, out);
  }

  void touchSomething() {
    std::vector<engine::Obj> touchable;
    for (const auto& view : e().stage())
      collect(view, touchable);
    if (touchable.empty())
      return waitSome();
    // A child who often knows the word and seldom gives up finishes runs, so the results
    // screens get their turn.
    engine::Obj o = touchable[pick(0, touchable.size() - 1)];
    // One more draw, which may land on the button again: among five objects its chance falls from
    // 20% to 0.2 * (0.15 + 0.85 * 0.2), about 6.4%.
    if (o->name == "buttonHome" && pick(0, 99) < 85)
      o = touchable[pick(0, touchable.size() - 1)];
    if (pick(0, 99) < 40)
      for (const auto& candidate : touchable)
        if (candidate->name == "correctObject")
          o = candidate;
    const double x = o->centreX() + pick(-3, 3), y = o->centreY() + pick(-3, 3);
    using P = engine::TouchPhase;
    e().touch(P::Began, x, y);
    // Out of 100: 60 quick taps, 15 holds of up to 300 ms, 10 drags, 10 cancels and 5 touches left
    // down.
    const long how = pick(0, 99);
    if (how < 60) {
      e().touch(P::Ended, x, y);
    } else if (how < 75) {
      e().advanceBy(pick(0, 300));
      e().touch(P::Ended, x, y);
    } else if (how < 85) {
      // Each axis chooses for itself between a nudge and a far jump, so a drag can be long in one
      // direction only.
      const double mx = pick(0, 1) ? x + pick(-8, 8) : pick(-20, 500);
      const double my = pick(0, 1) ? y + pick(-8, 8) : pick(-20, 340);
      e().touch(P::Moved, mx, my);
      e().touch(P::Ended, mx, my);
    } else if (how < 95) {
      e().touch(P::Cancelled, x, y);
    } // else: the touch stays down for later events to end
    // and, the word found, mostly waits for the next screen.
    if (o->name == "correctObject" && pick(0, 99) < 70)
      e().advanceBy(3100);
  }

  // Sends a single phase with no regard to what came before, so an end may arrive without a
  // beginning, or a second beginning while a touch is down.
  void strayTouch() {
    const engine::TouchPhase phases[] = {engine::TouchPhase::Began, engine::TouchPhase::Moved,
                                         engine::TouchPhase::Ended, engine::TouchPhase::Cancelled};
    e().touch(phases[pick(0, 3)], pick(-20, 500), pick(-20, 340));
  }

  // Mostly draws from the table, 9 times in 100 up to 20 seconds, and once in 100 up to
  // 1,000,000,000 ms, about eleven and a half days.
  void waitSome() {
    const engine::TimeMs waits[] = {0, 1, 16, 80, 100, 500, 600, 1200, 2500, 3000, 3100, 5000};
    const long r = pick(0, 99);
    e().advanceBy(r < 90   ? waits[pick(0, std::size(waits) - 1)]
                  : r < 99 ? pick(0, 20000)
                           : pick(0, 1'000'000'000));
  }

  // Every registered scene in turn, in an order shuffled anew each round.
  std::string nextScene() {
    // No scene repeats until the queue is used up. At least one scene must be registered, since
    // back() needs an element.
    if (sceneQueue_.empty()) {
      sceneQueue_ = names_;
      std::shuffle(sceneQueue_.begin(), sceneQueue_.end(), rng_);
    }
    std::string name = sceneQueue_.back();
    sceneQueue_.pop_back();
    return name;
  }

  void setSome() {
    const char* names[] = {"currentScore", "counter_game", "whichNextScene", "gameOptions",
                           "playerNumber"};
    const std::string name = names[pick(0, 4)];
    const long r = pick(0, 99);
    std::string value = r < 70   ? std::to_string(pick(-12, 12))
                        : r < 80 ? std::to_string(INT_MAX)
                        : r < 90 ? std::to_string(INT_MIN)
                                 : "unset";
    // counter_game is a plain number with no unset state, unlike currentScore.
    if (name == "counter_game" && value == "unset")
      value = "1";
    if (name == "playerNumber" && r < 70)
      value = std::to_string(pick(1, 4));
    script("set " + name + " " + value);
  }

  void script(const std::string& line) {
    std::istringstream in(line + "\n");
    if (app::runScript(*t().app, in) != 0)
      fail("script line refused: " + line);
  }

  // --- invariants -----------------------------------------------------------------------

  void check() {
    for (const std::string& line : e().log().lines())
      checkLine(line);
    report_.logLines += static_cast<long>(e().log().lines().size());
    // Without this the next check would add the same appends to the model a second time.
    t().clearLog();
    checkFiles();
    // Bounds hold only for child play, since setSome may put in values such as INT_MAX.
    if (opt_.childOnly) {
      const app::Globals& g = t().g();
      if (g.counter_game < 1 || g.counter_game > 10)
        fail("counter_game " + std::to_string(g.counter_game) + " on " + t().scene());
      if (g.currentScore && *g.currentScore > storage::kMaxStoredScore)
        fail("currentScore " + std::to_string(*g.currentScore) + " on " + t().scene());
    }
  }

  void checkLine(const std::string& line) {
    // Starts past the "@" and stops at the first non-digit: for "@12 x" it ends at 3, and the
    // stamp is the two characters from index 1.
    size_t digits = 1;
    while (digits < line.size() && std::isdigit(static_cast<unsigned char>(line[digits])))
      ++digits;
    if (line.empty() || line[0] != '@' || digits == 1 || digits + 1 >= line.size() ||
        line[digits] != ' ')
      return fail("malformed log line: " + line);
    for (char c : line)
      if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F)
        return fail("control byte in log line: " + line);
    const long long stamp = std::stoll(line.substr(1, digits - 1));
    // Equal stamps are fine, and the last one carries over from batch to batch.
    if (stamp < lastStamp_)
      fail("time runs back: " + line);
    lastStamp_ = stamp;

    const std::string record = withoutStamp(line);
    if (record.rfind("error ", 0) == 0)
      fail(record);
    for (const char* kind : {"file.append ", "file.rewrite "}) {
      const std::string prefix = kind;
      if (record.rfind(prefix, 0) != 0)
        continue;
      const std::string rest = record.substr(prefix.size());
      const auto space = rest.find(' ');
      if (space == std::string::npos)
        return fail("file write without text: " + record);
      const std::string name = rest.substr(0, space), text = rest.substr(space + 1);
      if (prefix == "file.append ") {
        ++report_.appends;
        // Judged before the text joins the model, because the rules compare it with what the file
        // held until then.
        checkAppend(name, text);
        model_[name] += text;
      } else {
        ++report_.rewrites;
        if (text != "player_quantity_visits=0,")
          fail("unexpected rewrite: " + record);
        model_[name] = text;
      }
    }
  }

  // Only best scores of 1 to 10 are appended, each above the key's stored best.
  void checkAppend(const std::string& name, const std::string& text) {
    const std::string before = model_.count(name) ? model_[name] : "";
    std::string records = text;
    // After "highScore_game_2=9" an append must open with a comma, or the two records would run
    // together; after an empty file or a closing comma it must not.
    const bool glued = !before.empty() && before.back() != ',';
    if (glued != (!records.empty() && records[0] == ','))
      fail("append to " + name + " without its separating comma: " + text);
    if (glued && !records.empty())
      records.erase(0, 1);
    const auto eq = records.find('=');
    // An empty text has no "=", so back() is never reached on it.
    if (eq == std::string::npos || records.back() != ',')
      return fail("append to " + name + " is not one record: " + text);
    const std::string key = records.substr(0, eq);
    // For "highScore_game_1=3," the "=" is at 16 of 19 characters, which leaves one character,
    // "3".
    const std::string value = records.substr(eq + 1, records.size() - eq - 2);
    const int score = storage::scoreFromText(value);
    // Turning the score back into text also rejects forms such as "03" or a second record behind
    // the first.
    if (value != std::to_string(score) || score < storage::kMinStoredScore ||
        score > storage::kMaxStoredScore)
      fail("appended a score outside 1 to 10: " + text);
    const bool known = name == "player.txt" ? key.rfind(storage::kHighScoreKeyPrefix, 0) == 0
                                            : key == storage::highScoreKey(1);
    if (!known)
      fail("append of key " + key + " to " + name);
    auto table = storage::parseRecords(before);
    // A key not yet stored counts as 0, so its first valid score passes; a score equal to the best
    // does not.
    const int best = table.count(key) ? storage::scoreFromText(table[key]) : 0;
    if (score <= best)
      fail("appended " + std::to_string(score) + " over a best of " + std::to_string(best));
  }

  // Empty result means the file could not be opened, which differs from a file with no text.
  std::optional<std::string> slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    if (!in)
      return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
  }

  void checkFiles() {
    const fs::path docs = root_ / "docs";
    std::set<std::string> found;
    for (const auto& entry : fs::directory_iterator(docs)) {
      const std::string name = entry.path().filename().string();
      found.insert(name);
      // Does not follow links, so a link is seen as itself. Pipes are sorted out before slurp, as
      // opening one without a writer would block.
      const auto status = entry.symlink_status();
      if (fs::is_symlink(status)) {
        if (!links_.count(name) || fs::read_symlink(entry.path()) != links_[name])
          fail("a link appeared or changed: " + name);
      } else if (fs::is_fifo(status)) {
        if (!pipes_.count(name))
          fail("a pipe appeared: " + name);
      } else if (!fs::is_regular_file(status) || !model_.count(name)) {
        fail("a file appeared that no logged write made: " + name);
      } else if (slurp(entry.path()) != model_[name]) {
        fail(name + " differs from its earlier text plus the logged writes");
      }
    }
    // The loop above finds files that should not be there; this one finds those that are missing.
    for (const auto& [name, text] : model_)
      if (!found.count(name))
        fail(name + " is gone");
    for (const auto& [name, target] : links_)
      if (!found.count(name))
        fail("the link " + name + " is gone");
    std::map<std::string, std::string> outside;
    for (const auto& entry : fs::directory_iterator(root_ / "outside"))
      outside[entry.path().filename().string()] = slurp(entry.path()).value_or("");
    // Comparing whole maps catches added, removed and changed files alike.
    if (outside != outside_)
      fail("a file outside the documents directory changed");
  }

  MonkeyOptions opt_;
  std::mt19937 rng_;
  fs::path root_;
  std::optional<TestApp> t_;
  std::vector<std::string> names_, sceneQueue_;
  std::set<std::string> seen_;
  std::map<std::string, std::string> model_;   // documents file -> the text it must hold
  std::map<std::string, std::string> outside_; // file outside the folder -> its text
  std::map<std::string, fs::path> links_;
  std::set<std::string> pipes_;
  long long lastStamp_ = 0;
  MonkeyReport report_;
};

} // namespace

MonkeyReport runMonkey(const MonkeyOptions& options) {
  return Monkey(options).run();
}

} // namespace testing_support
