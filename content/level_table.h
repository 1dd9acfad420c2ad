#pragma once
// The compact form in which each category's ten rows are written: a key, the
// word and the target slot per level, and only the values that differ from the
// defaults. level_record.cpp expands them into full records.

#include <array>
#include <optional>
#include <span>
#include <string_view>

namespace content::table {

struct Overrides {
  std::optional<int> wordSize;
  std::optional<double> wordRow;
  std::optional<int> firstPlayDelay;
  std::optional<int> markFadeDelay;
  std::optional<int> markFadeTime;
  std::optional<int> layerFadeIn;
  // Candidate keys in the order given; empty means the other nine keys.
  std::span<const std::string_view> candidates;
};

struct Row {
  std::string_view key;
  std::string_view word;
  int targetSlot = 0;
  Overrides differs{};
};

// Rows in pool order: the key of row L is the word of level L.
struct Category {
  int category = 0;
  std::string_view stem;
  std::array<Row, 10> rows;
  Overrides everyLevel{}; // values a whole category holds apart from the defaults
};

extern const Category kAnimals;
extern const Category kMoreAnimals;
extern const Category kSchool;
extern const Category kOutdoors;
extern const Category kTools;
extern const Category kTransportation;
extern const Category kVegetables;
extern const Category kPositions;
extern const Category kMovement;
extern const Category kMusic;
extern const Category kShapes;
extern const Category kSports;

} // namespace content::table
