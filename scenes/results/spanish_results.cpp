#include "scenes/results/results_screen.h"

namespace scenes::results {

namespace {

// A narrower board, larger texts and an arch of larger stars whose middle one stands higher.
constexpr common::StarCentres kArch = {{{-38, 105}, {5, 90}, {50, 105}}};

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
    .bandsByStars = {{
        // title, size, title centre, subtitle, size, below the title, stars, praise
        {" Buen intento!", 36, {-3, -105}, " (Nice Try!)",                   26, 30, kArch, Voice::NiceTry},
        {" Buen intento!", 36, {-3, -105}, " (Nice Try!)",                   26, 30, kArch, Voice::NiceTry},
        {" Buen trabajo!", 36, {-3, -105}, " (Good Job!)",                   26, 30, kArch, Voice::GoodJob},
        {" Buen trabajo!", 36, {-3, -105}, " (Great job! You got 3 stars!)", 26, 30, kArch, Voice::GreatJob},
    }},
    // clang-format on
};

} // namespace

const ResultsForm& spanishForm() {
  return kSpanishForm;
}

} // namespace scenes::results
