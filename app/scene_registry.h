#pragma once

namespace app {
class App;
}

// Each screen folder adds its scenes to the scene manager by name.
namespace scenes {
void registerStartScenes(app::App& app);
void registerOverlayScenes(app::App& app);
void registerQuizScenes(app::App& app);
void registerResultsScenes(app::App& app);
void registerMenuScenes(app::App& app);
void registerSettingsScenes(app::App& app);
void registerPictureWordScenes(app::App& app);
} // namespace scenes
