/*
 * Turns the compact category tables into full level records and maps scene names to level numbers
 * and back. The first call of allLevels runs buildAll, which expands each table row into a record;
 * later calls reuse that vector. findLevel computes a position in it, and parseLevelSceneName
 * relies on findLevel to refuse numbers that have no level. Categories and levels count from 1,
 * array positions from 0.
 */
#include "content/level_record.h"

#include "content/level_table.h"

#include <charconv>

namespace content {
namespace {

// Entry N - 1 must be the table of category N: findLevel computes a record's position from the
// number and never looks at the record's category field.
constexpr std::array<const table::Category*, kCategoryCount> kTables = {
    &table::kAnimals,  &table::kMoreAnimals,    &table::kSchool,     &table::kOutdoors,
    &table::kTools,    &table::kTransportation, &table::kVegetables, &table::kPositions,
    &table::kMovement, &table::kMusic,          &table::kShapes,     &table::kSports,
};

// Same order as kTables. The records take their stem from the table, categoryStem takes it from
// here, so both spellings have to agree.
constexpr std::array<std::string_view, kCategoryCount> kStems = {
    "animals",    "moreAnimals", "school",   "outdoors", "tools",  "transportation",
    "vegetables", "positions",   "movement", "music",    "shapes", "sports",
};

// A row's own value wins over its category's, which wins over the default.
template <typename T>
T pick(std::optional<T> table::Overrides::*field, const table::Row& row, const table::Category& cat,
       T fallback) {
  // Presence decides, not the value: the bat row's layerFadeIn of 0 counts as set and beats the
  // default 300.
  if (row.differs.*field)
    return *(row.differs.*field);
  if (cat.everyLevel.*field)
    return *(cat.everyLevel.*field);
  return fallback;
}

Candidate makeCandidate(std::string_view stem, std::string_view key) {
  return {std::string(key), pictureFile(stem, key), frenchSoundFile(stem, key)};
}

LevelRecord expand(const table::Category& cat, int level) {
  const table::Row& row = cat.rows[level - 1];
  LevelRecord r;
  r.category = cat.category;
  r.level = level;
  r.stem = std::string(cat.stem);
  r.targetKey = std::string(row.key);
  r.word = std::string(row.word);
  r.wordSize = pick(&table::Overrides::wordSize, row, cat, 38);
  // The fallback must be a double, because T is deduced from it as well as from the field; a plain
  // 2 would not compile.
  r.wordRow = pick(&table::Overrides::wordRow, row, cat, 1.8);
  r.targetImage = pictureFile(cat.stem, row.key);
  r.targetSound = frenchSoundFile(cat.stem, row.key);
  r.englishSound = englishSoundFile(cat.stem, row.key);
  // A row's own list is copied as given, without filtering out the target. It is read from the row
  // alone, not from everyLevel.
  if (!row.differs.candidates.empty()) {
    for (std::string_view key : row.differs.candidates)
      r.candidates.push_back(makeCandidate(cat.stem, key));
  } else {
    for (const table::Row& other : cat.rows)
      if (other.key != row.key)
        r.candidates.push_back(makeCandidate(cat.stem, other.key));
  }
  r.targetSlot = row.targetSlot;
  // Level 1 of animals waits 500 ms and level 2 waits 200, but transportation's category value of
  // 500 holds for all its levels.
  r.firstPlayDelay = pick(&table::Overrides::firstPlayDelay, row, cat, level == 1 ? 500 : 200);
  r.markFadeDelay = pick(&table::Overrides::markFadeDelay, row, cat, 1000);
  r.markFadeTime = pick(&table::Overrides::markFadeTime, row, cat, 1000);
  r.layerFadeIn = pick(&table::Overrides::layerFadeIn, row, cat, 300);
  return r;
}

std::vector<LevelRecord> buildAll() {
  std::vector<LevelRecord> all;
  all.reserve(kCategoryCount * kLevelsPerCategory);
  for (const table::Category* cat : kTables)
    for (int level = 1; level <= kLevelsPerCategory; ++level)
      all.push_back(expand(*cat, level));
  return all;
}

// Prefix "images/img_", stem "animals", key "bat" and ".png" give "images/img_animals_bat.png".
std::string assetName(std::string_view prefix, std::string_view stem, std::string_view key,
                      std::string_view ext) {
  std::string s;
  s.reserve(prefix.size() + stem.size() + 1 + key.size() + ext.size());
  s.append(prefix).append(stem).append("_").append(key).append(ext);
  return s;
}

// A whole number written without sign, blank or leading zero.
std::optional<int> parseNumber(std::string_view s) {
  // Two characters at most keep the value far inside int, and refusing a leading 0 turns away "0"
  // and "01".
  if (s.empty() || s.size() > 2 || s[0] == '0')
    return std::nullopt;
  int value = 0;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
  // from_chars stops at the first character it can't use without reporting an error, so "1a" is
  // caught only by comparing end.
  if (ec != std::errc() || end != s.data() + s.size())
    return std::nullopt;
  return value;
}

} // namespace

const std::array<std::string_view, kCategoryCount>& categoryStems() {
  return kStems;
}

std::string_view categoryStem(int category) {
  if (category < 1 || category > kCategoryCount)
    return {};
  return kStems[category - 1];
}

std::string pictureFile(std::string_view stem, std::string_view key) {
  return assetName("images/img_", stem, key, ".png");
}

std::string frenchSoundFile(std::string_view stem, std::string_view key) {
  return assetName("audio/", stem, key, ".mp3");
}

std::string englishSoundFile(std::string_view stem, std::string_view key) {
  return assetName("audio/english_", stem, key, ".mp3");
}

const std::vector<LevelRecord>& allLevels() {
  // Built once and const afterwards, so pointers from findLevel stay valid.
  static const std::vector<LevelRecord> all = buildAll();
  return all;
}

const LevelRecord* findLevel(int category, int level) {
  if (category < 1 || category > kCategoryCount || level < 1 || level > kLevelsPerCategory)
    return nullptr;
  // Category 2, level 3 gives 1 * 10 + 2 = 12, the goat row.
  return &allLevels()[(category - 1) * kLevelsPerCategory + (level - 1)];
}

std::string levelSceneName(int category, int level) {
  return "game_" + std::to_string(category) + "_" + std::to_string(level);
}

std::string resultsSceneName(int category) {
  return "game_" + std::to_string(category) + "_end";
}

std::optional<std::pair<int, int>> parseLevelSceneName(std::string_view name) {
  constexpr std::string_view prefix = "game_";
  if (!name.starts_with(prefix))
    return std::nullopt;
  name.remove_prefix(prefix.size());
  // "game_12_10" splits into "12" and "10"; "game_3_end" and "game_end_spanish" fail because "end"
  // is no number.
  const auto sep = name.find('_');
  if (sep == std::string_view::npos)
    return std::nullopt;
  const auto category = parseNumber(name.substr(0, sep));
  const auto level = parseNumber(name.substr(sep + 1));
  if (!category || !level || !findLevel(*category, *level))
    return std::nullopt;
  return std::pair{*category, *level};
}

} // namespace content
