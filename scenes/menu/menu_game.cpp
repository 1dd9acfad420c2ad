/*
 * Builds the category grid in create(), back to front: background and buttons, then heading,
 * mascot and thumbnails. The widget calls work through the app's globals, from which this scene
 * takes their objects into its own layer. Entering drops the other held scenes, and overlay
 * changes go to the shared music helper.
 */
#include "scenes/menu/menu_game.h"

#include "app/app.h"
#include "content/level_record.h"
#include "scenes/common/music_under_overlay.h"
#include "scenes/menu/module_game.h"
#include "widgets/module_back_player.h"
#include "widgets/module_clouds_1.h"
#include "widgets/module_settings.h"
#include "widgets/text_pair.h"

#include <cmath>

namespace scenes::menu {

namespace {

class MenuGame : public app::AppScene {
public:
  using AppScene::AppScene;

  void create() override {
    engine::Obj layer = engine::newGroup();
    view()->insert(layer);

    // Each insert reads a global right after its widget call, so keep these pairs in order.
    widgets::insert_module_clouds_1(app);
    layer->insert(g().menu_background);
    widgets::insert_module_back_player(app);
    layer->insert(g().iconBack);
    widgets::insert_module_settings(app);
    layer->insert(g().iconSettings);

    widgets::insertTextPair(layer, g().fontName_3, "Catégories (Categories)", 21, g().screenW / 2,
                            g().screenH / 10 * 2);

    // Pinned to the visible top-right corner, whatever the screen crops.
    engine::Obj guy = eng().newImage("images/menu_guy.png", 82, 88);
    guy->name = "menu_guy";
    // 41 and 44 are half of 82 and 88, so the image's edges meet the corner.
    guy->x = g().visibleRight() - 41;
    guy->y = std::floor(g().top + 44);
    layer->insert(guy);

    // Categories count from 1; the thumbnail must exist before its touch handler is attached.
    for (int c = 1; c <= content::kCategoryCount; ++c)
      armThumbnail(app, insert_game(app, layer, c), c);
  }

  // Every other screen is rebuilt when next entered, so stars are always fresh.
  void enter() override { eng().scenes().removeOthers(); }
  void exit() override { eng().log().console("menu_game: exit"); }
  void destroy() override { eng().log().console("menu_game: destroy"); }
  void overlayShown() override { common::fadeMusicForOverlay(eng().audio(), true); }
  void overlayHidden() override { common::fadeMusicForOverlay(eng().audio(), false); }
};

} // namespace

std::shared_ptr<engine::Scene> makeMenuGame(app::App& app) {
  return std::make_shared<MenuGame>(app);
}

} // namespace scenes::menu
