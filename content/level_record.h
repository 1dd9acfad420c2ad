#pragma once
// The level records: one read-only row per quiz screen game_C_L, twelve
// categories of ten levels. The quiz scene takes everything that sets one
// level apart from another from its row.

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace content {

inline constexpr int kCategoryCount = 12;
inline constexpr int kLevelsPerCategory = 10;

// A distractor candidate: a picture and the French recording of the same key.
struct Candidate {
  std::string key;
  std::string image;
  std::string audio;
};

struct LevelRecord {
  int category = 0; // 1 to 12
  int level = 0;    // 1 to 10, also the pool position of the level's own key
  std::string stem; // asset stem of the category
  std::string targetKey;
  std::string word;   // exactly as drawn, blanks included (UTF-8)
  int wordSize = 0;   // font size of both copies of the word
  double wordRow = 0; // centre of the word, in fourteenths of screenH
  std::string targetImage;
  std::string targetSound;           // French recording of the target
  std::string englishSound;          // English recording of the target
  std::vector<Candidate> candidates; // in pool order, never the target
  int targetSlot = 0;                // 1 top left, 2 top right, 3 bottom left, 4 bottom right
  int firstPlayDelay = 0;            // ms from creation to the first play of the word
  int markFadeDelay = 0;             // ms from the touch to the start of a mark's fade
  int markFadeTime = 0;              // ms the fade lasts
  int layerFadeIn = 0;               // ms of the picture layer's fade-in, 0 for none
};

// Asset stems of categories 1 to 12, in category order.
const std::array<std::string_view, kCategoryCount>& categoryStems();
// The stem of a category, or an empty view when the number is out of range.
std::string_view categoryStem(int category);

// The three files a key names.
std::string pictureFile(std::string_view stem, std::string_view key);
std::string frenchSoundFile(std::string_view stem, std::string_view key);
std::string englishSoundFile(std::string_view stem, std::string_view key);

// All 120 rows, category by category, each in level order.
const std::vector<LevelRecord>& allLevels();
// The row of a level, or nullptr when either number is out of range.
const LevelRecord* findLevel(int category, int level);

// "game_C_L" and "game_C_end".
std::string levelSceneName(int category, int level);
std::string resultsSceneName(int category);
// The results form with Spanish texts has a name of its own so that it never shadows
// category 10's screen; nothing leads there, it is shown only by naming it. It keeps
// category 1's best score.
inline constexpr char kSpanishResultsScene[] = "game_end_spanish";
inline constexpr int kSpanishResultsCategory = 1;
// {category, level} of a level scene name, only for names of existing levels.
std::optional<std::pair<int, int>> parseLevelSceneName(std::string_view name);

} // namespace content
