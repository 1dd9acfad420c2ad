#pragma once
#include "engine/scene.h"

#include <memory>

namespace app {
class App;
}
namespace content {
struct PageRecord;
}

namespace scenes::menu {

// Loads the category page of `page` (menu_game_C). A page whose record says
// so switches the scene manager's discard-previous-scene switch on for good,
// already for the change that loads it.
std::shared_ptr<engine::Scene> loadCategoryPage(app::App& app, const content::PageRecord& page);

} // namespace scenes::menu
