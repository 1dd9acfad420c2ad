/*
 * Registers one factory per results screen, each pairing a shared layout form with its category's
 * own best-score key.
 */
#include "app/app.h"
#include "app/scene_registry.h"
#include "content/level_record.h"
#include "scenes/results/results_screen.h"
#include "storage/best_score.h"

namespace scenes {

void registerResultsScenes(app::App& app) {
  auto& scenes = app.engine().scenes();
  auto add = [&](const std::string& name, const results::ResultsForm& form, int category) {
    // The key is computed once and stored in the factory; the form is only referenced, so it must
    // outlive every screen built.
    scenes.add(name, [&app, &form, key = storage::highScoreKey(category)]() {
      return std::make_shared<results::ResultsScreen>(app, form, key);
    });
  };
  for (int c = 1; c <= content::kCategoryCount; ++c)
    add(content::resultsSceneName(c), results::categoryForm(), c);
  add(content::kSpanishResultsScene, results::spanishForm(), content::kSpanishResultsCategory);
}

} // namespace scenes
