#include "scenes/results/results_screen.h"

#include "app/channels.h"
#include "storage/best_score.h"
#include "widgets/button.h"
#include "widgets/text_pair.h"

#include <cmath>

namespace scenes::results {

using engine::Easing;
using engine::Obj;

const std::array<const char*, kVoiceCount> kVoiceFiles = {
    "audio/audio_applause.mp3",
    "audio/audio_greatJob.mp3",
    "audio/audio_goodJob.mp3",
    "audio/audio_niceTry.mp3",
};

namespace {

constexpr common::StarCentres starRow(double dy) {
  return common::evenStarRow(0, dy, 50);
}

// Away from a tablet the board and the mascot stand lower, their bottoms below the visible
// bottom.
constexpr double kPhoneDrop = 50;

const ResultsForm kCategoryForm{
    .boardW = 205,
    .boardH = 314,
    .boardDx = 14,
    .mascotDx = 71,
    .earnedStar = {"images/star.png", 44, 1},
    .unearnedStar = {"images/star_white.png", 44, 0.25},
    .scoreLabel = " Score: ",
    .scoreLabelSize = 14,
    .scoreLabelAt = {0, 64},
    .boardFromDy = -140,
    .boardMs = 500,
    .mascotFromX = 0,
    .mascotMs = 500,
    .praiseMs = 560,
    .applauseMs = 2000,
    // clang-format off
    .bandsByStars = {{
        // title, size, title centre, subtitle, size, below the title, stars, praise
        {" Bien Essayé ", 28, {0, -95}, " (Nice Try) ",         20, 30, starRow(93), Voice::NiceTry},
        {" Bien Essayé ", 28, {0, -95}, " (Nice Try) ",         20, 30, starRow(93), Voice::NiceTry},
        {" Bien Joué ",   28, {0, -95}, " (Well Done!) ",       20, 30, starRow(93), Voice::GoodJob},
        {" Bien Joué ",   32, {3, -95}, " (You got 3 stars!) ", 18, 26, starRow(95), Voice::GreatJob},
    }},
    // clang-format on
};

} // namespace

const ResultsForm& categoryForm() {
  return kCategoryForm;
}

void ResultsScreen::create() {
  engine::Engine& e = eng();
  app::Globals& gl = g();
  const double bottom = gl.visibleBottom();
  const bool tablet = app::isTablet(e);
  const double board_y = tablet ? 0 : kPhoneDrop;
  const double char_y = tablet ? 0 : kPhoneDrop;

  back_ = engine::newGroup();
  board_ = engine::newGroup();
  front_ = engine::newGroup();
  view()->insert(back_);
  view()->insert(board_);
  view()->insert(front_);

  e.transitionFrom(board_, {.y = form_.boardFromDy},
                   {.time = form_.boardMs, .easing = Easing::InQuad});

  comparePreviousHighScore_ = storage::storedBest(e.files(), storage::kBestScoreFile, key_);

  Obj background = e.newImage("images/score_screen.jpg", 480, 320);
  background->name = "background";
  background->x = gl.screenW / 2;
  background->y = bottom - 160;
  back_->insert(background);

  Obj chalkboard = e.newImage("images/chalkboard.png", form_.boardW, form_.boardH);
  chalkboard->name = "chalkboard";
  chalkboard->x = gl.screenW / 2 + form_.boardDx;
  chalkboard->y = bottom - 157 + board_y;
  board_->insert(chalkboard);

  Obj next = e.newImage("images/congratulations_next.png", 92, 64);
  next->name = "buttonNext";
  next->x = gl.visibleRight() - 56;
  next->y = bottom - 42;
  front_->insert(next);
  armNextButton(next);

  Obj mascot = e.newImage("images/congratulations_kiko.png", 106, 312);
  mascot->name = "mascot";
  mascot->x = gl.screenOffsetW / 2 + form_.mascotDx;
  mascot->y = bottom - 156 + char_y;
  front_->insert(mascot);
  e.transitionFrom(mascot, {.x = form_.mascotFromX},
                   {.time = form_.mascotMs, .easing = Easing::InQuad});

  Obj confetti = e.newImage("images/congratulations_confetti.png", 465, 227);
  confetti->name = "confetti";
  confetti->x = gl.screenW / 2;
  confetti->y = std::floor(gl.top + 113.5);
  back_->insert(confetti);
  e.transitionFrom(confetti, {.y = -500.0}, {.time = 1300, .easing = Easing::InQuad});

  // An unset score (the screen named without a run) counts as no score at all.
  const int score = gl.currentScore.value_or(0);
  // Only a score a run can earn is kept, so a stray value never becomes a best; it is
  // compared again under the file's lock, as another copy may have stored a higher one since.
  if (score > comparePreviousHighScore_)
    storage::appendIfHigher(e.files(), storage::kBestScoreFile, key_, score);

  // The star rating picks the band, so the title, the stars and the praise always agree.
  const int earned = common::earnedStars(score);
  const Band& band = form_.bandsByStars[earned];
  playLater(form_.applauseMs, Voice::Applause, app::channel::kApplause);
  playLater(form_.praiseMs, band.praise, app::channel::kPraise);

  const double titleX = chalkboard->x + band.titleAt.dx;
  const double titleY = chalkboard->y + band.titleAt.dy;
  Obj wordGoodJob2 = drawPair(band.title, band.titleSize, titleX, titleY);
  wordGoodJob2->name = "wordGoodJob2";
  drawPair(band.subtitle, band.subtitleSize, titleX, titleY + band.subtitleDy);
  common::StarCentres at = band.starsAt;
  for (common::StarCentre& c : at) {
    c.x += titleX;
    c.y += titleY;
  }
  common::insertStarRow(
      e, board_,
      {.earned = form_.earnedStar, .unearned = form_.unearnedStar, .namePrefix = "star_", .at = at},
      earned);

  drawPair(form_.scoreLabel, form_.scoreLabelSize, titleX + form_.scoreLabelAt.dx,
           titleY + form_.scoreLabelAt.dy);
}

void ResultsScreen::enter() {
  for (int i = 0; i < kVoiceCount; ++i)
    sounds_[i] = eng().loadSound(kVoiceFiles[i]);
}

void ResultsScreen::exit() {
  eng().audio().stop(app::channel::kWord);
  // Releasing also silences a praise or applause still playing.
  for (auto& s : sounds_) {
    eng().audio().dispose(s);
    s = {};
  }
}

Obj ResultsScreen::drawPair(const std::string& text, double size, double x, double y) {
  return widgets::insertTextPair(board_, g().fontName_3, text, size, x, y);
}

// Never disarmed: every release schedules its own go-to.
void ResultsScreen::armNextButton(const Obj& button) {
  app::App& a = app;
  widgets::ButtonTouch how;
  how.pressedAlpha = 0.9;
  how.sound = widgets::tapSound(a);
  how.ended = [&a] { widgets::gotoLater(a, 100, kNextScene); };
  widgets::attachButtonTouch(a, button, std::move(how));
}

// The timers outlive the screen; once it is gone, or has released its sounds, they play
// nothing.
void ResultsScreen::playLater(engine::TimeMs delay, Voice voice, int channel) {
  auto self = weakSelf<ResultsScreen>();
  eng().timer(delay, [self, voice, channel] {
    if (auto s = self.lock())
      s->eng().audio().play(s->sounds_[static_cast<int>(voice)], channel);
  });
}

} // namespace scenes::results
