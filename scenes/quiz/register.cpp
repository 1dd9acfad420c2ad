#include "app/app.h"
#include "app/scene_registry.h"
#include "content/level_record.h"
#include "scenes/quiz/quiz_level.h"

namespace scenes {

// One scene class for all 120 levels; each reads its record by its own name.
void registerQuizScenes(app::App& app) {
  auto& scenes = app.engine().scenes();
  for (const content::LevelRecord& r : content::allLevels())
    scenes.add(content::levelSceneName(r.category, r.level),
               [&app](const std::string& name) -> std::shared_ptr<engine::Scene> {
                 auto numbers = content::parseLevelSceneName(name);
                 if (!numbers)
                   return nullptr;
                 return quiz::makeQuizLevel(app,
                                            *content::findLevel(numbers->first, numbers->second));
               });
}

} // namespace scenes
