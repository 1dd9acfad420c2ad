#pragma once
// page_number_end, the end of the picture-word pages: the score as a praise title, zero to
// three stars and a few sounds; the sequence's best score kept in a per-player file; the
// first touch anywhere returns to the category grid.

#include "engine/scene.h"

#include <memory>
#include <optional>
#include <string>

namespace app {
class App;
}

namespace scenes::picture_word {

// The only key of the per-player file.
inline constexpr char kEndBestScoreKey[] = "highScore_game_1";

// "player_N.txt". With no player number set yet the file of player 1, the only number the
// game ever sets, so a score is never lost for want of a name.
std::string playerFileName(std::optional<int> playerNumber);

std::shared_ptr<engine::Scene> makePictureWordEnd(app::App& app);

} // namespace scenes::picture_word
