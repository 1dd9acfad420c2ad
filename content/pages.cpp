/*
 * Builds the twelve category page records on the first call of allPages and hands out references
 * and pointers into that one vector. The kPages table supplies titles, title sounds and the two
 * switches; scene names, picture path, links and best score key are derived from the category
 * number. That number is the row's position plus 1, so the order of the table is the order of the
 * pages.
 */
#include "content/page_record.h"

#include "content/level_record.h"
#include "storage/best_score.h"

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

// The scene name of page `c`, or none beyond either end: the pages form a line, not a ring.
std::optional<std::string> neighbour(int c) {
  // Page 1 asks for 0 and page 12 for 13; both end here and get no link.
  if (c < 1 || c > kCategoryCount)
    return std::nullopt;
  return pageSceneName(c);
}

std::vector<PageRecord> buildAll() {
  std::vector<PageRecord> pages;
  for (int c = 1; c <= kCategoryCount; ++c) {
    const PageRow& row = kPages[c - 1];
    // For c = 3 this yields menu_game_3, images/game_3.png, links to menu_game_2 and menu_game_4,
    // and game_3_1 as first level.
    pages.push_back({.category = c,
                     .sceneName = pageSceneName(c),
                     .title = std::string(row.title),
                     .titleSize = row.titleSize,
                     .titleSound = std::string(row.titleSound),
                     .picture = "images/game_" + std::to_string(c) + ".png",
                     .previousPage = neighbour(c - 1),
                     .nextPage = neighbour(c + 1),
                     .firstLevel = levelSceneName(c, 1),
                     .bestScoreKey = storage::highScoreKey(c),
                     .discardSwitch = row.discardSwitch,
                     .musicFadesUnderOverlay = row.musicFadesUnderOverlay});
  }
  return pages;
}

} // namespace

const std::vector<PageRecord>& allPages() {
  // Never changed after it is built, so a pointer from findPage stays valid for the rest of the
  // run.
  static const std::vector<PageRecord> pages = buildAll();
  return pages;
}

// Formats whatever number it gets; neighbour and findPage do the range checks themselves.
std::string pageSceneName(int category) {
  return "menu_game_" + std::to_string(category);
}

const PageRecord* findPage(int category) {
  // Without this test, category 0 would read position -1 and 13 would read past the last page.
  if (category < 1 || category > kCategoryCount)
    return nullptr;
  return &allPages()[category - 1];
}

} // namespace content
