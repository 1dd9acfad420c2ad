#pragma once
// The one picture-word page scene that page_number1 ... page_number10 play: an English word
// over four animal pictures; the target animal's French recording is spoken, and the page
// waits for its picture. The same picture round as the quiz level (scenes/common/picture_round.h:
// slots, marks, distractor draw, touch rules), but a sky and hills behind, no replay buttons,
// fixed texts, a silent wrong tap, always four pictures, and a slide-out before the next page.

#include "engine/scene.h"

#include <memory>

namespace app {
class App;
}
namespace content {
struct PictureWordPage;
}

namespace scenes::picture_word {

// The page scene bound to `record`, which must outlive it (the records live for the
// program's lifetime).
std::shared_ptr<engine::Scene> makePictureWordPage(app::App& app,
                                                   const content::PictureWordPage& record);

} // namespace scenes::picture_word
