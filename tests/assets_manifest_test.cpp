// The asset manifest lists every file the screens load; the stand-in generator writes
// from it and the asset check reads it, so a row missing or misnamed here is a file
// missing in the game.
#include "content/level_record.h"
#include "content/page_record.h"
#include "scenes/menu/module_game.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

// One line of the manifest. The sizes stay 0 for anything but an image, and become -1 for an image
// whose size cell is not a plain number.
struct Row {
  std::string name, kind;
  int width = 0, height = 0;
  std::string role, lang, key, text, gloss;
};

// The rows as read, with the faults found on the way. A faulty row of nine cells appears in both
// lists.
struct Manifest {
  std::vector<Row> rows;
  std::vector<std::string> errors;

  // Returns the first row of that name, or null. The pointer points into the rows, so it holds
  // only while that vector is left unchanged.
  const Row* find(const std::string& name) const {
    for (const Row& row : rows) {
      if (row.name == name)
        return &row;
    }
    return nullptr;
  }
};

// The manifest lies in tools/ beside the assets root, which need not exist before the
// first generator run, so the path is formed by text rather than through "..".
std::string manifestPath() {
  const std::string assets = QUIZ_SOURCE_ASSETS;
  // The cut keeps the last slash: "/quiz/assets" becomes "/quiz/" and then
  // "/quiz/tools/asset_manifest.tsv". The assets path must therefore not end in a slash itself.
  return assets.substr(0, assets.find_last_of('/') + 1) + "tools/asset_manifest.tsv";
}

std::vector<std::string> splitTabs(const std::string& line) {
  std::vector<std::string> cells;
  std::string cell;
  std::istringstream in(line);
  while (std::getline(in, cell, '\t'))
    cells.push_back(cell);
  // getline yields nothing after a final tab, so "a", tab, "b", tab would give two cells. The
  // third, empty one is added here to keep the cell count true.
  if (!line.empty() && line.back() == '\t')
    cells.emplace_back();
  return cells;
}

bool endsWith(const std::string& s, const std::string& tail) {
  // The length test must come first, because the unsigned subtraction would wrap for a text
  // shorter than the tail.
  return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

bool startsWith(const std::string& s, const std::string& head) {
  // Searching backwards from position 0 can match only at the very start, so the rest of the text
  // is not scanned.
  return s.rfind(head, 0) == 0;
}

// A size cell: a positive whole number for images, "-" for everything else.
int parseSize(const std::string& cell) {
  // Five digits at most keep the value at or below 99999, so stoi cannot overflow. A "-" passes
  // this test and fails the digit loop; "0" comes back as 0 and is refused by the row rules.
  if (cell.empty() || cell.size() > 5)
    return -1;
  for (char c : cell) {
    if (c < '0' || c > '9')
      return -1;
  }
  return std::stoi(cell);
}

// Checks one row against the rules the generator and the asset check rely on; returns the
// fault, or an empty string.
std::string rowFault(const Row& row, const std::string& widthCell, const std::string& heightCell) {
  static const std::set<std::string> kinds = {"image", "sound", "stream", "font"};
  static const std::set<std::string> langs = {"-", "fr", "en", "fr+en"};
  if (!kinds.count(row.kind))
    return "unknown kind " + row.kind;
  if (row.role.empty() || row.role == "-")
    return "no role";
  if (!langs.count(row.lang))
    return "unknown language " + row.lang;
  if ((row.role == "voice") != (row.lang != "-"))
    return "a language belongs to voices only";
  if (row.role == "voice" && row.text == "-")
    return "a voice with nothing to say";
  if (row.kind == "image") {
    if (row.width <= 0 || row.height <= 0)
      return "an image needs its width and height";
    if (!endsWith(row.name, ".png") && !endsWith(row.name, ".jpg"))
      return "not a png or jpg";
    // The generator writes foo@2x.png and foo@4x.png beside foo.png itself.
    const std::string stem = row.name.substr(0, row.name.size() - 4);
    if (endsWith(stem, "@2x") || endsWith(stem, "@4x"))
      return "a variant of another image, which the generator makes";
    const bool inFolder = startsWith(row.name, "images/");
    const bool sheet = startsWith(row.name, "sheet_bee") && row.name.find('/') == std::string::npos;
    if (!inFolder && !sheet)
      return "images lie under images/, except the bee sheets";
  } else {
    if (widthCell != "-" || heightCell != "-")
      return "only images have a size";
    if (row.kind == "font") {
      if (!startsWith(row.name, "fonts/") || !endsWith(row.name, ".ttf"))
        return "fonts/*.ttf";
    } else if (!startsWith(row.name, "audio/") || !endsWith(row.name, ".mp3")) {
      return "sounds are audio/*.mp3";
    }
  }
  return {};
}

// Reads the whole table and gathers faults instead of stopping at the first, so one run reports
// them together. A file that cannot be opened gives one error and no rows.
Manifest loadManifest() {
  Manifest manifest;
  std::ifstream in(manifestPath());
  if (!in) {
    manifest.errors.push_back("cannot open " + manifestPath());
    return manifest;
  }
  std::string line;
  int number = 0;
  bool header = false;
  while (std::getline(in, line)) {
    // Counted before blank and comment lines are skipped, so the number in a message is the line
    // number in the file.
    ++number;
    if (line.empty() || line[0] == '#')
      continue;
    const std::vector<std::string> cells = splitTabs(line);
    const std::string where = "line " + std::to_string(number) + ": ";
    if (cells.size() != 9) {
      manifest.errors.push_back(where + std::to_string(cells.size()) + " cells, not 9");
      continue;
    }
    // The first line with nine cells is taken as the header whatever it says. A wrong first cell
    // is reported, but the line is still not read as a row.
    if (!header) {
      header = true;
      if (cells[0] != "name")
        manifest.errors.push_back(where + "the header row comes first");
      continue;
    }
    Row row{cells[0], cells[1], 0, 0, cells[4], cells[5], cells[6], cells[7], cells[8]};
    if (row.kind == "image") {
      row.width = parseSize(cells[2]);
      row.height = parseSize(cells[3]);
    }
    for (const std::string& cell : cells) {
      if (cell.empty())
        manifest.errors.push_back(where + "an empty cell (write - for none)");
    }
    if (std::string fault = rowFault(row, cells[2], cells[3]); !fault.empty()) {
      manifest.errors.push_back(where + row.name + ": " + fault);
    }
    // A row with a fault is kept too, so the lookups in other tests do not report it as missing as
    // well.
    manifest.rows.push_back(row);
  }
  return manifest;
}

const Manifest& manifest() {
  // Loaded once, on first use, and then shared by the tests. It is never changed, so pointers from
  // find stay good to the end of the run.
  static const Manifest loaded = loadManifest();
  return loaded;
}

TEST(AssetsManifest, EveryRowParses) {
  const Manifest& m = manifest();
  for (const std::string& error : m.errors)
    ADD_FAILURE() << error;
  EXPECT_FALSE(m.rows.empty());
}

TEST(AssetsManifest, NamesAreUnique) {
  std::map<std::string, int> seen;
  for (const Row& row : manifest().rows)
    ++seen[row.name];
  for (const auto& [name, count] : seen)
    EXPECT_EQ(count, 1) << name;
}

// A word as the level draws it carries blanks around it; the card and the voices
// hold the bare word.
std::string bare(const std::string& drawn) {
  const auto first = drawn.find_first_not_of(' ');
  if (first == std::string::npos)
    return {};
  // For " Tomates  " the first letter is at 1 and the last at 7, so 7 - 1 + 1 = 7 characters are
  // kept. A text of blanks alone has already returned empty.
  return drawn.substr(first, drawn.find_last_not_of(' ') - first + 1);
}

// A picture the quiz shows, and the French recording of the same key.
void expectCardAndVoice(const std::string& image, const std::string& audio,
                        const std::string& key) {
  const Row* picture = manifest().find(image);
  // A failed ASSERT leaves only this helper, not the test that called it, which is why the level
  // test looks its picture up and asserts again.
  ASSERT_NE(picture, nullptr) << image;
  EXPECT_EQ(picture->role, "card") << image;
  EXPECT_EQ(picture->width, 186) << image;
  EXPECT_EQ(picture->height, 114) << image;
  EXPECT_EQ(picture->key, key) << image;
  const Row* sound = manifest().find(audio);
  ASSERT_NE(sound, nullptr) << audio;
  EXPECT_EQ(sound->kind, "sound") << audio;
  EXPECT_EQ(sound->role, "voice") << audio;
  EXPECT_EQ(sound->lang, "fr") << audio;
  EXPECT_EQ(sound->key, key) << audio;
  // The recording is tied to the card by its text as well as by its key.
  EXPECT_EQ(sound->text, picture->text) << audio;
}

TEST(AssetsManifest, EveryLevelHasItsPicturesAndWords) {
  for (const content::LevelRecord& level : content::allLevels()) {
    SCOPED_TRACE(content::levelSceneName(level.category, level.level));
    expectCardAndVoice(level.targetImage, level.targetSound, level.targetKey);

    // The card and both voices say the word the level draws.
    const Row* picture = manifest().find(level.targetImage);
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->text, bare(level.word));
    const Row* english = manifest().find(level.englishSound);
    ASSERT_NE(english, nullptr) << level.englishSound;
    EXPECT_EQ(english->kind, "sound");
    EXPECT_EQ(english->role, "voice");
    EXPECT_EQ(english->lang, "en");
    EXPECT_EQ(english->key, level.targetKey);
    EXPECT_EQ(english->text, picture->text);

    for (const content::Candidate& candidate : level.candidates)
      expectCardAndVoice(candidate.image, candidate.audio, candidate.key);
  }
}

TEST(AssetsManifest, EveryCategoryHasItsPageThumbnailAndTitle) {
  for (const content::PageRecord& page : content::allPages()) {
    SCOPED_TRACE(page.sceneName);
    const std::string stem(content::categoryStem(page.category));

    const Row* picture = manifest().find(page.picture);
    ASSERT_NE(picture, nullptr) << page.picture;
    EXPECT_EQ(picture->width, 280);
    EXPECT_EQ(picture->height, 170);
    EXPECT_EQ(picture->key, stem);

    const std::string thumbnailName = scenes::menu::thumbnailPicture(page.category);
    const Row* thumbnail = manifest().find(thumbnailName);
    ASSERT_NE(thumbnail, nullptr) << thumbnailName;
    EXPECT_EQ(thumbnail->width, 55);
    EXPECT_EQ(thumbnail->height, 55);
    EXPECT_EQ(thumbnail->key, stem);

    // The drawn title is split over two cells: text "Animaux" and gloss "animals" must join to "
    // Animaux (animals) ", blanks included.
    const Row* title = manifest().find(page.titleSound);
    ASSERT_NE(title, nullptr) << page.titleSound;
    EXPECT_EQ(title->role, "voice");
    EXPECT_EQ(title->lang, "fr+en") << "the French title, then its English gloss";
    EXPECT_EQ(title->key, stem);
    // The voice says the title the page draws.
    EXPECT_EQ(" " + title->text + " (" + title->gloss + ") ", page.title);
  }
}

} // namespace
