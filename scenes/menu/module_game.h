#pragma once
// The category thumbnails module_game_1 ... module_game_12: one picture and
// three stars per category, the same but for the number, the file and the place.

#include "engine/display.h"

#include <string>

namespace app {
class App;
struct Globals;
} // namespace app

namespace scenes::menu {

// Centre of a category's thumbnail on the grid: six columns, two rows.
struct Place {
  double x, y;
};
Place thumbnailPlace(const app::Globals& g, int category);
std::string thumbnailPicture(int category);

// insert_game_C: reads the category's best score into game_C_bestScore, then
// creates button_game_C and game_C_star_1 ... game_C_star_3 and inserts them,
// in that order, into `layer`. Returns the thumbnail, with no touch handler yet.
engine::Obj insert_game(app::App& app, const engine::Obj& layer, int category);

// Arms the thumbnail: a release opens menu_game_C 100 ms later and detaches the
// handler, so a build of the grid answers one release per thumbnail.
void armThumbnail(app::App& app, const engine::Obj& button, int category);

} // namespace scenes::menu
