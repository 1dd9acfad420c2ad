#include "scenes/menu/module_game.h"

#include "app/app.h"
#include "content/page_record.h"
#include "scenes/common/star_rating.h"
#include "storage/best_score.h"
#include "widgets/button.h"

namespace scenes::menu {

Place thumbnailPlace(const app::Globals& g, int category) {
  int column = (category - 1) % 6;
  double row = category <= 6 ? 2.8 : 4.8;
  return {g.screenW / 2 - 150 + 60 * column, g.screenH / 8 * row};
}

std::string thumbnailPicture(int category) {
  // The picture of category 2 alone carries no number.
  if (category == 2)
    return "images/menu_levelSelector_thumbnail.png";
  return "images/menu_levelSelector_thumbnail_" + std::to_string(category) + ".png";
}

engine::Obj insert_game(app::App& app, const engine::Obj& layer, int category) {
  engine::Engine& e = app.engine();
  const std::string c = std::to_string(category);

  // Read on every build, so a score a results screen has just stored shows.
  double best =
      storage::storedBest(e.files(), storage::kBestScoreFile, storage::highScoreKey(category));
  app.g().game_C_bestScore[category] = best;

  Place at = thumbnailPlace(app.g(), category);
  engine::Obj button = e.newImage(thumbnailPicture(category), 55, 55);
  button->name = "button_game_" + c;
  button->x = at.x;
  button->y = at.y;
  layer->insert(button);

  common::insertStarRow(e, layer,
                        {.earned = {"images/star.png", 12, 1},
                         .unearned = {"images/star_white.png", 12, 0.6},
                         .namePrefix = "game_" + c + "_star_",
                         .at = common::evenStarRow(at.x, at.y + 35, 14)},
                        common::earnedStars(best));
  return button;
}

void armThumbnail(app::App& app, const engine::Obj& button, int category) {
  engine::WeakObj self = button; // weak: the button owns this handler
  widgets::attachButtonTouch(app, button,
                             {.sound = widgets::tapSound(app),
                              .ended = [&app, self, page = content::pageSceneName(category)] {
                                // Also a release whose press began elsewhere.
                                if (auto b = self.lock())
                                  b->touch = nullptr; // the engine runs its own copy
                                widgets::gotoLater(app, 100, page);
                              }});
}

} // namespace scenes::menu
