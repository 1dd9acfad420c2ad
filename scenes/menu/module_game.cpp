#include "scenes/menu/module_game.h"

#include "app/app.h"
#include "scenes/menu/stars.h"
#include "storage/best_score.h"

namespace scenes::menu {

Place thumbnailPlace(const app::Globals &g, int category) {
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

engine::Obj insert_game(app::App &app, const engine::Obj &layer, int category) {
  engine::Engine &e = app.engine();
  const std::string c = std::to_string(category);

  // Read on every build, so a score a results screen has just stored shows.
  int best = storage::retrieveHighScore(e.files(), storage::kBestScoreFile,
                                        storage::highScoreKey(category));
  app.g().game_C_bestScore[category] = best;

  Place at = thumbnailPlace(app.g(), category);
  engine::Obj button = e.newImage(thumbnailPicture(category), 55, 55);
  button->name = "button_game_" + c;
  button->x = at.x;
  button->y = at.y;
  layer->insert(button);

  int earned = earnedStars(best);
  for (int i = 0; i < 3; ++i) {
    bool gold = i < earned;
    engine::Obj star = e.newImage(gold ? "images/star.png" : "images/star_white.png", 12, 12);
    star->name = "game_" + c + "_star_" + std::to_string(i + 1);
    star->x = at.x - 14 + 14 * i;
    star->y = at.y + 35;
    star->alpha = gold ? 1 : 0.6;
    layer->insert(star);
  }
  return button;
}

engine::TouchListener thumbnailTouch(app::App &app, int category) {
  std::string page = "menu_game_" + std::to_string(category);
  return [&app, page](const engine::TouchEvent &ev) {
    engine::Engine &e = app.engine();
    const engine::Obj &self = ev.target;
    switch (ev.phase) {
    case engine::TouchPhase::Began:
      e.setFocus(self, ev.id);
      e.audio().play(app.g().soundAppear, 0);
      self->alpha = 0.5;
      break;
    case engine::TouchPhase::Ended:
      // Acts also on a release whose press began elsewhere.
      self->alpha = 1;
      self->touch = nullptr; // the engine holds its own copy while this runs
      e.timer(100, [&app, page] { app.engine().scenes().gotoScene(page); });
      e.setFocus(nullptr, ev.id);
      break;
    default:
      break;
    }
    return true;
  };
}

} // namespace scenes::menu
