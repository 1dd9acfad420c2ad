/*
 * Links four scene names to the factories of the settings panes; nothing is built until a
 * registered factory runs.
 */
#include "app/app.h"
#include "app/scene_registry.h"
#include "scenes/settings/settings_frame.h"

#include <utility>

namespace scenes {

void registerSettingsScenes(app::App& app) {
  using Factory = std::shared_ptr<engine::Scene> (*)(app::App&);
  const std::pair<const char*, Factory> panes[] = {
      {"menu_settings", settings::makeWelcomePane},
      {"menu_settings_options", settings::makeOptionsPane},
      {"menu_settings_rate", settings::makeRatePane},
      {"menu_settings_reset", settings::makeResetPane},
  };
  // The closure copies the factory pointer but holds the app by reference, so the app must outlive
  // it.
  for (const auto& [name, make] : panes)
    app.engine().scenes().add(name, [&app, make]() { return make(app); });
}

} // namespace scenes
