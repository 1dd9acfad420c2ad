#include "scenes/overlay/overlay_scene.h"

namespace scenes::overlay {

namespace {
// The platform's own font; the backend draws unknown names in its default face.
constexpr const char* kSystemFont = "system";
} // namespace

void OverlayScene::create() {
  const app::Globals& gl = g();
  engine::Obj layer = engine::newGroup();
  view()->insert(layer);

  engine::Obj shade = engine::newRect(0, 0, 480, 320);
  shade->name = "overlayShade";
  shade->fill = {0, 0, 0, 1};
  shade->alpha = 0.8;
  layer->insert(shade);

  const engine::Color grey = engine::Color::rgb255(140, 140, 140);
  layer->insert(engine::newText({.text = "Loading...",
                                 .x = gl.screenW / 2,
                                 .y = gl.screenH / 2 - 15,
                                 .font = kSystemFont,
                                 .fontSize = 14,
                                 .color = grey}));
  layer->insert(engine::newText({.text = "[Tap screen to cancel]",
                                 .x = gl.screenW / 2,
                                 .y = gl.screenH / 2 + 15,
                                 .font = kSystemFont,
                                 .fontSize = 10,
                                 .color = grey}));

  // The texts take no taps, so a tap on them reaches the shade beneath.
  app::App& a = app;
  shade->tap = [&a](const engine::TouchEvent&) {
    a.engine().scenes().hideOverlay(50);
    return true;
  };
}

} // namespace scenes::overlay
