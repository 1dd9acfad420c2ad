#pragma once
// The one quiz screen that every level game_C_L plays: it shows and speaks one
// French word and offers four pictures (two in two-picture mode), one of which
// matches. Everything that sets a level apart comes from its record.

#include "engine/scene.h"

#include <memory>

namespace app {
class App;
}
namespace content {
struct LevelRecord;
}

namespace scenes::quiz {

// The slot facing `slot` across the screen: 1 and 4, 2 and 3.
constexpr int diagonalPartner(int slot) {
  return 5 - slot;
}

// The level scene bound to `record`, which must outlive it (the records are
// read-only for the program's lifetime).
std::shared_ptr<engine::Scene> makeQuizLevel(app::App& app, const content::LevelRecord& record);

} // namespace scenes::quiz
