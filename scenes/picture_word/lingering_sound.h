#pragma once
#include "engine/types.h"

namespace app {
class App;
}

namespace scenes::picture_word {

// Releases `sound` once nothing can play it any more: `play` (a timer that would play it;
// a null handle for none) has fired or been cancelled and no channel is playing it. Until
// then it looks again every kLingerCheckMs. Meant for a screen that has been left but whose
// unstashed timers still speak over the next one; it holds no reference to the screen.
inline constexpr engine::TimeMs kLingerCheckMs = 100;
void releaseWhenUnused(app::App& app, engine::SoundHandle sound, engine::TimerHandle play = {});

} // namespace scenes::picture_word
