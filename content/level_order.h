#pragma once
// The three level orders of a run, held as one table of successors that every
// category shares. `order` is the run's whichNextScene (1, 2 or 3).

#include <optional>
#include <string>

namespace content {

inline constexpr int kLevelOrderCount = 3;

// The level that follows `level` under `order`; nullopt after level 10 (the
// results screen follows) and for numbers out of range.
std::optional<int> nextLevel(int order, int level);

// The scene that follows level `level` of `category` under `order`: the next
// level's scene, or the category's results screen after level 10; nullopt for
// numbers out of range.
std::optional<std::string> nextSceneName(int order, int category, int level);

} // namespace content
