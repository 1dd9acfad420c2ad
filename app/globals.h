#pragma once
#include "engine/display.h"
#include "engine/types.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <map>
#include <optional>
#include <string>

namespace app {

// Keyed tables of the current screen's cancellable timers and transitions.
using TimerStash = std::map<std::string, engine::TimerHandle>;
using TransitionStash = std::map<std::string, engine::TransitionHandle>;

// a + b, held at the ends of int instead of overflowing.
inline int saturatingAdd(int a, int b) {
  return static_cast<int>(std::clamp<long long>(static_cast<long long>(a) + b, INT_MIN, INT_MAX));
}

// The shared state of the system, under the names the screens use. An unset
// value is held as unset, never as a magic number.
struct Globals {
  // Screen metrics, in content units.
  double screenW = 480, screenH = 320;
  double viewableScreenW = 480, viewableScreenH = 320;
  double screenOffsetW = 0, screenOffsetH = 0;
  double top = 0; // top of the visible area

  // Edges of the visible area, for things pinned to them; the left edge is
  // screenOffsetW / 2 and the top edge `top`.
  double visibleRight() const { return std::floor(screenW - screenOffsetW / 2); }
  double visibleBottom() const { return std::floor(screenH - top); }
  std::string imageSuffix;

  std::string fontName_1, fontName_2, fontName_3;

  // Shared sounds, loaded once and kept for the app's lifetime.
  engine::SoundHandle soundAppear, soundCorrect, soundIncorrect;

  // Run state. Play keeps the score at most 10 and the counter from 1 to 10, but a script
  // may set any int, so the run's arithmetic saturates rather than overflows.
  std::optional<int> currentScore;
  int counter_game = 1;
  void addToScore(int points) { currentScore = saturatingAdd(currentScore.value_or(0), points); }
  void countLevel() { counter_game = saturatingAdd(counter_game, 1); }
  std::optional<int> whichNextScene;
  std::optional<int> gameOptions; // 2: two pictures; anything else: four
  std::optional<int> playerNumber;

  // game_C_bestScore by category C: the best score as its thumbnail or page last read it.
  std::map<int, double> game_C_bestScore;

  // The words of the level (or the title of the category page) shown now.
  engine::SoundHandle mainSound, mainSound_english;

  // nextScene_game_C_L by that full name: the scene that level L - 1 of category C
  // chose, when its right picture was released, to follow it.
  std::map<std::string, std::string> nextScene_game_C_L;

  // The start screen's music stream of its latest creation, released by the next one.
  engine::SoundHandle soundtrack;

  TimerStash timerStash;
  TransitionStash transitionStash;

  // Widget objects, each the latest made by its insert operation.
  engine::Obj buttonHome, iconBack, iconSettings, buttonReplay, buttonReplay_english;
  engine::Obj menu_background, clouds2_graphic, clouds3_graphic, clouds4_graphic;
};

} // namespace app
