#include "content/page_record.h"

#include "content/level_record.h"

#include <array>
#include <string_view>

namespace content {
namespace {

struct PageRow {
  std::string_view title;
  int titleSize;
  std::string_view titleSound;
  bool discardSwitch;
  bool musicFadesUnderOverlay;
};

// Page 8's title sound is singular, unlike the stem of its level files.
// title, size, title sound, discard switch, music fades under an overlay
constexpr std::array<PageRow, kCategoryCount> kPages = {{
    {" Animaux (animals) ", 28, "audio/title_animals.mp3", false, false},
    {" Plus D'animaux (more animals) ", 23, "audio/title_moreAnimals.mp3", false, false},
    {" École (school) ", 28, "audio/title_school.mp3", true, false},
    {" Extérieur (outdoors) ", 28, "audio/title_outdoors.mp3", true, true},
    {" Outils (tools) ", 28, "audio/title_tools.mp3", true, true},
    {" Transport (transportation) ", 28, "audio/title_transportation.mp3", true, true},
    {" Légumes (vegetables) ", 28, "audio/title_vegetables.mp3", true, true},
    {" Positions (positions) ", 28, "audio/title_position.mp3", true, true},
    {" Mouvement (movement) ", 28, "audio/title_movement.mp3", true, true},
    {" Musique (music) ", 28, "audio/title_music.mp3", true, true},
    {" Formes (shapes) ", 28, "audio/title_shapes.mp3", true, true},
    {" Sports (sports) ", 28, "audio/title_sports.mp3", true, true},
}};

std::string pageSceneName(int category) {
  return "menu_game_" + std::to_string(category);
}

std::vector<PageRecord> buildAll() {
  std::vector<PageRecord> pages;
  pages.reserve(kCategoryCount);
  for (int c = 1; c <= kCategoryCount; ++c) {
    const PageRow& row = kPages[c - 1];
    PageRecord p;
    p.category = c;
    p.sceneName = pageSceneName(c);
    p.title = std::string(row.title);
    p.titleSize = row.titleSize;
    p.titleSound = std::string(row.titleSound);
    p.picture = "images/game_" + std::to_string(c) + ".png";
    // The pages form a line, not a ring.
    if (c > 1)
      p.previousPage = pageSceneName(c - 1);
    if (c < kCategoryCount)
      p.nextPage = pageSceneName(c + 1);
    p.firstLevel = levelSceneName(c, 1);
    p.bestScoreKey = "highScore_game_" + std::to_string(c);
    p.discardSwitch = row.discardSwitch;
    p.musicFadesUnderOverlay = row.musicFadesUnderOverlay;
    pages.push_back(std::move(p));
  }
  return pages;
}

} // namespace

const std::vector<PageRecord>& allPages() {
  static const std::vector<PageRecord> pages = buildAll();
  return pages;
}

const PageRecord* findPage(int category) {
  if (category < 1 || category > kCategoryCount)
    return nullptr;
  return &allPages()[category - 1];
}

} // namespace content
