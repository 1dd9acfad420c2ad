#pragma once
#include "app/app.h"

namespace scenes::overlay {

// The loading overlay: dims the screen beneath, says "Loading..." and hides
// itself on a tap. It is meant to be shown through the scene manager's overlay.
class OverlayScene : public app::AppScene {
public:
  using AppScene::AppScene;
  void create() override;
};

} // namespace scenes::overlay
