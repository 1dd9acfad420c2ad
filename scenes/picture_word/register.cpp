#include "app/app.h"
#include "app/scene_registry.h"
#include "content/picture_word_pages.h"
#include "scenes/picture_word/page_number_end.h"
#include "scenes/picture_word/picture_word_page.h"

namespace scenes {

// One scene class for the ten pages, each registered with its own record, and the end
// page. Nothing in the game leads to page_number1; it is entered by name.
void registerPictureWordScenes(app::App& app) {
  auto& scenes = app.engine().scenes();
  for (const content::PictureWordPage& p : content::allPictureWordPages())
    scenes.add(p.sceneName, [&app, &p] { return picture_word::makePictureWordPage(app, p); });
  scenes.add(content::kPictureWordEndScene,
             [&app]() { return picture_word::makePictureWordEnd(app); });
}

} // namespace scenes
