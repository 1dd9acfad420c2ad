#pragma once
#include "app/channels.h"
#include "engine/audio.h"

namespace scenes::common {

// The screens that make way for an overlay fade the music out beneath it, and back in once
// it is hidden.
inline constexpr engine::TimeMs kOverlayMusicFadeMs = 500;

inline void fadeMusicForOverlay(engine::Audio& audio, bool overlayShown) {
  audio.fade(app::channel::kMusic, overlayShown ? 0 : 1, kOverlayMusicFadeMs);
}

} // namespace scenes::common
