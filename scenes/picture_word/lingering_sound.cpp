/*
 * Polls by timer until a sound is idle, carrying only handles and the app between passes.
 */
#include "scenes/picture_word/lingering_sound.h"

#include "app/app.h"

namespace scenes::picture_word {

void releaseWhenUnused(app::App& app, engine::SoundHandle sound, engine::TimerHandle play) {
  engine::Engine& e = app.engine();
  engine::Audio& audio = e.audio();
  if (!audio.isLoaded(sound))
    return;
  // A pending play timer counts as use by itself and skips the channel scan.
  bool used = play && e.timerPending(play);
  for (int ch = 1; ch <= engine::kChannels && !used; ++ch)
    used = audio.playingOn(ch) == sound;
  if (!used) {
    audio.dispose(sound);
    return;
  }
  e.timer(kLingerCheckMs, [&app, sound, play] { releaseWhenUnused(app, sound, play); });
}

} // namespace scenes::picture_word
