#pragma once
// page_number_end, the end of the picture-word pages: the score as a praise title, zero to
// three stars and a few sounds; the sequence's best score kept in a per-player file; the
// first touch anywhere returns to the category grid.

#include "engine/scene.h"

#include <memory>

namespace app {
class App;
}

namespace scenes::picture_word {

std::shared_ptr<engine::Scene> makePictureWordEnd(app::App& app);

} // namespace scenes::picture_word
