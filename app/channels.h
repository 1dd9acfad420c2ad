#pragma once
// The channel plan: which sound channel each kind of sound of the screens plays on. A play
// on a busy channel cuts what it plays, so sounds that must not cut each other stay apart,
// and a screen that stops a channel on exit stops only its own kind of sound.

namespace app::channel {

inline constexpr int kAnyFree = 0;   // the lowest idle channel: taps and the shared answer sounds
inline constexpr int kWord = 2;      // the word of a level or page, and a wrong picture's word
inline constexpr int kAnswer = 3;    // the word again after a right touch, and a page's title
inline constexpr int kApplause = 5;  // results screens and the picture-word end page
inline constexpr int kEndPraise = 6; // the picture-word end page's praise
inline constexpr int kEndEffect = 7; // the picture-word end page's chime or whistle
inline constexpr int kPraise = 8;    // a results screen's praise
inline constexpr int kMusic = 11;    // the start screen's soundtrack

} // namespace app::channel
