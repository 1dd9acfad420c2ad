#pragma once
#include "app/app.h"

namespace scenes::start {

// The start screen: music, title art, mascot, flag, the also-try image and
// the start button that leads to the category grid.
class MenuStart : public app::AppScene {
public:
  using AppScene::AppScene;

  void create() override;
  void enter() override;

  // Model-dependent layout of this creation.
  double char_pad_x = 0, char_pad_y = 0;
  double start_button_x = 0, start_button_y = 0;

private:
  void startMusic();
  void addAlsoTry(const engine::Obj& layer);
  void addStartButton(const engine::Obj& layer);
};

} // namespace scenes::start
