/*
 * Registers the grid and the category pages with the scene manager, by name.
 */
#include "app/app.h"
#include "app/scene_registry.h"
#include "content/page_record.h"
#include "scenes/menu/menu_game.h"
#include "scenes/menu/menu_game_page.h"

namespace scenes {

void registerMenuScenes(app::App& app) {
  auto& scenes = app.engine().scenes();
  scenes.add("menu_game", [&app]() { return menu::makeMenuGame(app); });
  // The factory keeps a reference to its record, so the records must outlive the registration.
  for (const content::PageRecord& page : content::allPages())
    scenes.add(page.sceneName, [&app, &page]() { return menu::loadCategoryPage(app, page); });
}

} // namespace scenes
