#include "scenes/picture_word/page_number_end.h"

#include "app/app.h"
#include "app/channels.h"
#include "content/picture_word_pages.h"
#include "scenes/common/star_rating.h"
#include "scenes/picture_word/lingering_sound.h"
#include "storage/best_score.h"
#include "widgets/button.h"
#include "widgets/text_pair.h"

#include <array>
#include <optional>
#include <vector>

namespace scenes::picture_word {

namespace {

using engine::Obj;
using engine::SoundHandle;

enum class Sound { Applause, GreatJob, GoodJob, Chime, Whistle };
constexpr int kSoundCount = 5;
constexpr std::array<const char*, kSoundCount> kSoundFiles = {
    "audio/audio_applause.mp3", "audio/audio_greatJob.mp3",    "audio/audio_goodJob.mp3",
    "audio/audio_chimesUp.mp3", "audio/audio_whistleDown.mp3",
};

constexpr engine::TimeMs kLeaveDelay = 100;
constexpr char kNextScene[] = "menu_game";

struct Band {
  const char* title;
  double dimmedAlpha;
  std::optional<Sound> effect; // on its effect channel, at once
  std::optional<Sound> praise; // on its praise channel, after praiseMs
  engine::TimeMs praiseMs;
  engine::TimeMs applauseMs; // on the applause channel
};

// By the stars the score earns: none, one, two, three.
constexpr std::array<Band, 4> kBands = {{
    {"nice try!", 0.2, Sound::Whistle, std::nullopt, 0, 500},
    {"nice try!", 0.3, Sound::Whistle, std::nullopt, 0, 500},
    {"good job!", 0.3, std::nullopt, Sound::GoodJob, 200, 1000},
    {"perfect!", 1, Sound::Chime, Sound::GreatJob, 1000, 2800},
}};

class EndPage : public app::AppScene {
public:
  explicit EndPage(app::App& a) : AppScene(a) {}

  void create() override { build(); }

  void enter() override {
    // Held from an earlier visit: that visit's sounds went with its exit.
    if (left_) {
      for (const Obj& layer : std::vector<Obj>(view()->children()))
        layer->removeSelf();
      build();
    }
    eng().log().console("page_number_end: enter");
  }

  void exit() override {
    left_ = true;
    eng().audio().stop(app::channel::kWord);
    // The band's delayed sounds play over the next screen; each goes once it has.
    for (int i = 0; i < kSoundCount; ++i) {
      releaseWhenUnused(app, sounds_[i], plays_[i]);
      sounds_[i] = {};
      plays_[i] = {};
    }
  }

  void destroy() override { eng().log().console("page_number_end: destroy"); }

private:
  void build();
  // Nothing cancels these timers, and they hold nothing of the page, which the grid purges.
  engine::TimerHandle playLater(engine::TimeMs delay, Sound sound, int channel) {
    app::App& a = app;
    return eng().timer(delay, [&a, s = sounds_[static_cast<int>(sound)], channel] {
      a.engine().audio().play(s, channel);
    });
  }

  bool left_ = false;
  std::array<SoundHandle, kSoundCount> sounds_{};
  std::array<engine::TimerHandle, kSoundCount> plays_{};
};

void EndPage::build() {
  left_ = false;
  plays_ = {};
  engine::Engine& e = eng();
  app::Globals& gl = g();
  const double w = gl.screenW, h = gl.screenH;

  Obj layer = engine::newGroup();
  view()->insert(layer);

  for (int i = 0; i < kSoundCount; ++i)
    sounds_[i] = e.loadSound(kSoundFiles[i]);

  const std::string file = storage::playerFileName(gl.playerNumber);

  Obj background = e.newImage("images/img_background3.png", 480, 320);
  background->name = "background";
  background->x = gl.viewableScreenW / 2;
  background->y = gl.viewableScreenH / 2;
  layer->insert(background);
  // Every touch anywhere leaves; no focus, no dimming, and it keeps listening.
  app::App& a = app;
  background->touch = [&a](const engine::TouchEvent& ev) {
    if (ev.phase == engine::TouchPhase::Began) {
      a.g().currentScore = 0;
      a.engine().audio().play(a.g().soundAppear, app::channel::kAnyFree);
      widgets::gotoLater(a, kLeaveDelay, kNextScene);
    }
    return true;
  };

  // An unset score (the page named without a pass through the pages) counts as none.
  const int score = gl.currentScore.value_or(0);
  storage::appendIfHigher(e.files(), file, storage::kPlayerFileKey, score);

  const int earned = common::earnedStars(score);
  const Band& band = kBands[earned];
  if (band.effect) {
    const int i = static_cast<int>(*band.effect);
    e.audio().play(sounds_[i], app::channel::kEndEffect);
  }
  if (band.praise)
    plays_[static_cast<int>(*band.praise)] =
        playLater(band.praiseMs, *band.praise, app::channel::kEndPraise);
  plays_[static_cast<int>(Sound::Applause)] =
      playLater(band.applauseMs, Sound::Applause, app::channel::kApplause);

  // The title stands from the visible height, the stars and the label from the content height.
  const std::string& font = gl.fontName_3;
  widgets::insertHalfScaleTextPair(layer, band.title, w / 2, gl.viewableScreenH / 2 - 50, font, 41)
      ->name = "title";
  common::insertStarRow(e, layer,
                        {.earned = {"images/img_star2.png", 50, 1},
                         .unearned = {"images/img_star2_white.png", 50, band.dimmedAlpha},
                         .namePrefix = "star_",
                         .at = common::evenStarRow(w / 2, h / 2 + 39, 60)},
                        earned);
  widgets::insertHalfScaleTextPair(layer, "here's your score:", w / 2, h / 2, font, 16)->name =
      "scoreLabel";
}

} // namespace

std::shared_ptr<engine::Scene> makePictureWordEnd(app::App& app) {
  return std::make_shared<EndPage>(app);
}

} // namespace scenes::picture_word
