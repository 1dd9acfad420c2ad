/*
 * Finds what follows a level in a run: the next level from a fixed table, or the results scene
 * after the last one. Each column of the table visits all ten levels once, starting at 1 and
 * ending at 10; order 1 runs 1, 5, 4, 8, 2, 9, 7, 6, 3, 10.
 */
#include "content/level_order.h"

#include "content/level_record.h"

#include <array>

namespace content {
namespace {

// kNext[level - 1][order - 1]: the successor of levels 1 to 9; 0 after level 10.
constexpr std::array<std::array<int, kLevelOrderCount>, kLevelsPerCategory> kNext = {{
    {5, 9, 3},
    {9, 3, 4},
    {10, 4, 6},
    {8, 6, 5},
    {4, 7, 7},
    {3, 8, 9},
    {6, 2, 8},
    {2, 10, 10},
    {7, 5, 2},
    {0, 0, 0},
}};

bool inRange(int order, int level) {
  return order >= 1 && order <= kLevelOrderCount && level >= 1 && level <= kLevelsPerCategory;
}

} // namespace

std::optional<int> nextLevel(int order, int level) {
  // The range check guards the table index below, and stopping at the last level keeps its 0 from
  // being returned as a level.
  if (!inRange(order, level) || level == kLevelsPerCategory)
    return std::nullopt;
  return kNext[level - 1][order - 1];
}

std::optional<std::string> nextSceneName(int order, int category, int level) {
  if (!inRange(order, level) || !findLevel(category, level))
    return std::nullopt;
  if (level == kLevelsPerCategory)
    return resultsSceneName(category);
  // nextLevel has a value here, since the range was checked and the last level has already
  // returned.
  return levelSceneName(category, *nextLevel(order, level));
}

} // namespace content
