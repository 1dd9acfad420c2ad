#pragma once
#include "app/app.h"
#include "scenes/common/star_rating.h"

#include <array>
#include <string>

// The screen that ends a category run: stars, praise and applause for the run's score, and
// the score kept in the best-score file when it beats the stored best.
namespace scenes::results {

// The four sounds every visit loads, whatever the band.
enum class Voice { Applause, GreatJob, GoodJob, NiceTry };
inline constexpr int kVoiceCount = 4;
extern const std::array<const char*, kVoiceCount> kVoiceFiles;

inline constexpr char kNextScene[] = "menu_game";

struct Offset {
  double dx = 0, dy = 0;
};

// What one score band writes, draws and speaks.
struct Band {
  const char* title;
  double titleSize;
  Offset titleAt; // title centre, from the chalkboard centre
  const char* subtitle;
  double subtitleSize;
  double subtitleDy;           // below the title centre
  common::StarCentres starsAt; // left to right, from the title centre
  Voice praise;
};

using common::StarImage;

// One form of the screen: its layout, movements, timings and bands, all as data.
struct ResultsForm {
  double boardW, boardH;
  double boardDx;  // chalkboard centre x, from the screen centre
  double mascotDx; // mascot centre x, from the visible left edge
  StarImage earnedStar, unearnedStar;
  const char* scoreLabel;
  double scoreLabelSize;
  Offset scoreLabelAt; // from the title centre
  double boardFromDy;  // the board layer moves in from this far off its place
  engine::TimeMs boardMs;
  double mascotFromX;
  engine::TimeMs mascotMs;
  engine::TimeMs praiseMs, applauseMs;
  // The band of a score is the one of the stars it earns: none, one, two, three.
  std::array<Band, 4> bandsByStars;
};

// The form of the twelve category screens game_1_end ... game_12_end.
const ResultsForm& categoryForm();
// The form with Spanish titles, arched stars and slower movements.
const ResultsForm& spanishForm();

// Creation builds and decides everything (and stores a better score); entry loads the four
// sounds; exit stops the word channel and releases them, so a praise or applause that falls
// due later plays nothing.
class ResultsScreen : public app::AppScene {
public:
  ResultsScreen(app::App& a, const ResultsForm& form, std::string key)
      : AppScene(a), form_(form), key_(std::move(key)) {}

  void create() override;
  void enter() override;
  void exit() override;

  double comparePreviousHighScore() const { return comparePreviousHighScore_; }

private:
  engine::Obj drawPair(const std::string& text, double size, double x, double y);
  void armNextButton(const engine::Obj& button);
  void playLater(engine::TimeMs delay, Voice voice, int channel);

  const ResultsForm& form_;
  std::string key_;
  engine::Obj back_, board_, front_;
  double comparePreviousHighScore_ = 0;
  std::array<engine::SoundHandle, kVoiceCount> sounds_{};
};

} // namespace scenes::results
