// The asset manifest lists every file the screens load; the stand-in generator writes
// from it and the asset check reads it, so a row missing or misnamed here is a file
// missing in the game.
#include <gtest/gtest.h>

#include <array>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct Row {
  std::string name, kind;
  int width = 0, height = 0;
  std::string role, lang, key, text, gloss;
};

struct Manifest {
  std::vector<Row> rows;
  std::vector<std::string> errors;

  const Row *find(const std::string &name) const {
    for (const Row &row : rows) {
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
  return assets.substr(0, assets.find_last_of('/') + 1) + "tools/asset_manifest.tsv";
}

std::vector<std::string> splitTabs(const std::string &line) {
  std::vector<std::string> cells;
  std::string cell;
  std::istringstream in(line);
  while (std::getline(in, cell, '\t'))
    cells.push_back(cell);
  if (!line.empty() && line.back() == '\t')
    cells.emplace_back();
  return cells;
}

bool endsWith(const std::string &s, const std::string &tail) {
  return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

bool startsWith(const std::string &s, const std::string &head) {
  return s.rfind(head, 0) == 0;
}

// A size cell: a positive whole number for images, "-" for everything else.
int parseSize(const std::string &cell) {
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
std::string rowFault(const Row &row, const std::string &widthCell, const std::string &heightCell) {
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
    ++number;
    if (line.empty() || line[0] == '#')
      continue;
    const std::vector<std::string> cells = splitTabs(line);
    const std::string where = "line " + std::to_string(number) + ": ";
    if (cells.size() != 9) {
      manifest.errors.push_back(where + std::to_string(cells.size()) + " cells, not 9");
      continue;
    }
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
    for (const std::string &cell : cells) {
      if (cell.empty())
        manifest.errors.push_back(where + "an empty cell (write - for none)");
    }
    if (std::string fault = rowFault(row, cells[2], cells[3]); !fault.empty()) {
      manifest.errors.push_back(where + row.name + ": " + fault);
    }
    manifest.rows.push_back(row);
  }
  return manifest;
}

const Manifest &manifest() {
  static const Manifest loaded = loadManifest();
  return loaded;
}

struct Category {
  const char *stem;
  std::array<const char *, 10> keys; // in pool order, which is level order
};

const std::array<Category, 12> kCategories = {{
    {"animals",
     {"bat", "crab", "eagle", "iguana", "jaguar", "lemur", "rat", "rhino", "shark", "squirrel"}},
    {"moreAnimals",
     {"camel", "deer", "goat", "gorilla", "otter", "rooster", "seal", "snake", "penguin", "tiger"}},
    {"school",
     {"backpack", "crayons", "glue", "lunchbox", "books", "playground", "scissors", "pen",
      "teacher", "paper"}},
    {"outdoors",
     {"beach", "flowers", "forest", "grass", "leaves", "mountain", "rocks", "stream", "tree",
      "waterfall"}},
    {"tools",
     {"axe", "drill", "hammer", "nails", "rake", "saw", "screw", "screwdriver", "shovel",
      "wrench"}},
    {"transportation",
     {"airplane", "boat", "bus", "car", "crane", "helicopter", "rocket", "tractor", "train",
      "truck"}},
    {"vegetables",
     {"broccoli", "carrots", "cauliflower", "corn", "lettuce", "mushroom", "peas", "potatoes",
      "squash", "tomatoes"}},
    {"positions", {"in", "out", "on", "off", "left", "right", "top", "bottom", "under", "over"}},
    {"movement",
     {"crawling", "dancing", "driving", "hitting", "jumping", "playing", "running", "walking",
      "washing", "working"}},
    {"music",
     {"drums", "flute", "guitar", "harmonica", "harp", "microphone", "piano", "tambourine",
      "trumpet", "violin"}},
    {"shapes",
     {"cube", "cylinder", "hexagon", "octagon", "parallelogram", "pentagon", "pyramid", "rhombus",
      "sphere", "trapezoid"}},
    {"sports",
     {"baseball", "basketball", "bike", "football", "hockeystick", "iceskate", "skateboard", "skis",
      "snowboard", "soccerball"}},
}};

TEST(AssetsManifest, EveryRowParses) {
  const Manifest &m = manifest();
  for (const std::string &error : m.errors)
    ADD_FAILURE() << error;
  EXPECT_FALSE(m.rows.empty());
}

TEST(AssetsManifest, NamesAreUnique) {
  std::map<std::string, int> seen;
  for (const Row &row : manifest().rows)
    ++seen[row.name];
  for (const auto &[name, count] : seen)
    EXPECT_EQ(count, 1) << name;
}

TEST(AssetsManifest, EveryLevelHasItsPictureAndBothWords) {
  for (const Category &category : kCategories) {
    for (const char *key : category.keys) {
      const std::string word = std::string(category.stem) + "_" + key;
      SCOPED_TRACE(word);

      const Row *picture = manifest().find("images/img_" + word + ".png");
      ASSERT_NE(picture, nullptr);
      EXPECT_EQ(picture->role, "card");
      EXPECT_EQ(picture->width, 186);
      EXPECT_EQ(picture->height, 114);
      EXPECT_EQ(picture->key, key);
      EXPECT_NE(picture->text, "-") << "the card shows its French word";

      // Each word sound speaks the word of the same key, in its own language.
      const std::pair<std::string, std::string> sounds[] = {
          {"audio/" + word + ".mp3", "fr"}, {"audio/english_" + word + ".mp3", "en"}};
      for (const auto &[name, lang] : sounds) {
        const Row *sound = manifest().find(name);
        ASSERT_NE(sound, nullptr) << name;
        EXPECT_EQ(sound->kind, "sound") << name;
        EXPECT_EQ(sound->role, "voice") << name;
        EXPECT_EQ(sound->lang, lang) << name;
        EXPECT_EQ(sound->key, key) << name;
        EXPECT_EQ(sound->text, picture->text) << name;
      }
    }
  }
}

// The category pages and grid thumbnails do not follow one pattern: the thumbnail of
// category 2 has no number and the title sound of category 8 is singular.
TEST(AssetsManifest, EveryCategoryHasItsPageThumbnailAndTitle) {
  const std::map<int, std::string> thumbnailNames = {
      {2, "images/menu_levelSelector_thumbnail.png"}};
  const std::map<int, std::string> titleNames = {{8, "audio/title_position.mp3"}};
  for (int number = 1; number <= 12; ++number) {
    const std::string stem = kCategories[number - 1].stem;
    SCOPED_TRACE(stem);
    const std::string n = std::to_string(number);
    const std::string thumbnail = thumbnailNames.count(number)
                                      ? thumbnailNames.at(number)
                                      : "images/menu_levelSelector_thumbnail_" + n + ".png";
    const std::string title =
        titleNames.count(number) ? titleNames.at(number) : "audio/title_" + stem + ".mp3";

    const Row *page = manifest().find("images/game_" + n + ".png");
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->width, 280);
    EXPECT_EQ(page->height, 170);
    const Row *thumb = manifest().find(thumbnail);
    ASSERT_NE(thumb, nullptr) << thumbnail;
    EXPECT_EQ(thumb->width, 55);
    EXPECT_EQ(thumb->height, 55);
    const Row *sound = manifest().find(title);
    ASSERT_NE(sound, nullptr) << title;
    EXPECT_EQ(sound->role, "voice");
    EXPECT_EQ(sound->lang, "fr+en") << "the French title, then its English gloss";
  }
}

} // namespace
