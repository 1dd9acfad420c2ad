#pragma once
// The twelve category page records menu_game_1 ... menu_game_12: what the one
// category page scene draws, speaks and links to for each category.

#include <optional>
#include <string>
#include <vector>

namespace content {

struct PageRecord {
  int category = 0;      // 1 to 12
  std::string sceneName; // menu_game_C
  std::string title;     // exactly as drawn, blanks included (UTF-8)
  int titleSize = 0;
  std::string titleSound;
  std::string picture;                     // drawn 280 by 170
  std::optional<std::string> previousPage; // none on the first page
  std::optional<std::string> nextPage;     // none on the last page
  std::string firstLevel;                  // game_C_1
  std::string bestScoreKey;                // highScore_game_C
  bool discardSwitch = false;              // loading the page switches on discard-previous-scene
  bool musicFadesUnderOverlay = false;     // the music fades out while an overlay is shown
};

// All twelve pages in category order.
const std::vector<PageRecord>& allPages();
// The page of a category, or nullptr when the number is out of range.
const PageRecord* findPage(int category);
// "menu_game_C".
std::string pageSceneName(int category);

} // namespace content
