/*
 * Registers the scenes of the seven screen groups with an app; App's constructor calls it, so the
 * names are known before start.
 */
#include "app/scene_registry.h"

#include "app/app.h"

namespace app {

void registerAllScenes(App& app) {
  scenes::registerStartScenes(app);
  scenes::registerOverlayScenes(app);
  scenes::registerQuizScenes(app);
  scenes::registerResultsScenes(app);
  scenes::registerMenuScenes(app);
  scenes::registerSettingsScenes(app);
  scenes::registerPictureWordScenes(app);
}

} // namespace app
