#include "scenes/results/results_screen.h"

#include <climits>

namespace results {

namespace {

// A narrower board, larger texts and an arch of larger stars whose middle one stands higher.
constexpr std::array<Offset, 3> kArch = {{{-38, 105}, {5, 90}, {50, 105}}};

const ResultsForm kSpanishForm{
    .boardW = 181,
    .boardH = 314,
    .boardDx = 50,
    .mascotDx = 83,
    .earnedStar = {"images/img_star2.png", 50, 1},
    .unearnedStar = {"images/img_star2_white.png", 50, 0.25},
    .scoreLabel = " Puntaje (Score): ",
    .scoreLabelSize = 14,
    .scoreLabelAt = {12, 53},
    .boardFromDy = 500,
    .boardMs = 1500,
    .mascotFromX = -500,
    .mascotMs = 1000,
    .praiseMs = 1000,
    .applauseMs = 2000,
    // clang-format off
    .bands = {{
        // lowest score, title, size, title centre, subtitle, size, below the title, stars, gold, praise
        {10,      " Buen trabajo!", 36, {-3, -105}, " (Great job! You got 3 stars!)", 26,   30,    kArch, 3,    Voice::GreatJob},
        {5,       " Buen trabajo!", 36, {-3, -105}, " (Good Job!)",                   26,   30,    kArch, 2,    Voice::GoodJob},
        {2,       " Buen intento!", 36, {-3, -105}, " (Nice Try!)",                   26,   30,    kArch, 1,    Voice::NiceTry},
        {INT_MIN, " Buen intento!", 36, {-3, -105}, " (Nice Try!)",                   26,   30,    kArch, 0,    Voice::NiceTry},
    }},
    // clang-format on
};

} // namespace

const ResultsForm &spanishForm() {
  return kSpanishForm;
}

} // namespace results
