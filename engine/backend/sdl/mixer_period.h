#pragma once
// Frames per mixer period at 44.1 kHz, in C so that tools/bench/raw_sdl.c, the
// benchmark's plain SDL yardstick, opens its mixer at the game's own period.
// 256 is 5.8 ms, so a tap's sound is in a mixed buffer within about one
// period. Tried with 16 looping channels on a machine loaded past its core
// count: both 256 and 512 played without a gap longer than two periods (what
// a device's queue holds); 256 came closest (11.2 of 11.6 ms), so go to 512
// if a slower machine crackles.
#define QUIZ_MIXER_FRAMES 256
