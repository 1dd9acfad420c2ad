#include "app/app.h"
#include "app/scene_registry.h"
#include "content/level_record.h"
#include "scenes/quiz/quiz_level.h"

namespace scenes {

// One scene class for all 120 levels, each registered with its own record.
void registerQuizScenes(app::App& app) {
  auto& scenes = app.engine().scenes();
  for (const content::LevelRecord& r : content::allLevels())
    scenes.add(content::levelSceneName(r.category, r.level),
               [&app, &r] { return quiz::makeQuizLevel(app, r); });
}

} // namespace scenes
