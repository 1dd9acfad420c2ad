// LD_PRELOAD probe for tools/bench.sh: logs to $PROBE_LOG, in CLOCK_REALTIME
// nanoseconds, the first present (every one as "frame" too when $PROBE_FRAMES is set),
// every Mix_PlayChannel, and the end of the first mixer callback that starts after each play
// (the buffer it mixed).
#define _GNU_SOURCE
#include <SDL.h>
#include <SDL_mixer.h>
#include <dlfcn.h>
#include <stdatomic.h>
#include <stdio.h>
#include <stdlib.h>
#include <time.h>

// Opened by the first note() and kept open from then on.
static FILE* out;
static atomic_int pending; // 1: a play waits for a callback; 2: that callback runs
// The program's own mixer callback, which callback() wraps.
static SDL_AudioCallback realCallback;
static int presents;

static long long nowNs(void) {
  struct timespec t;
  clock_gettime(CLOCK_REALTIME, &t);
  return (long long)t.tv_sec * 1000000000LL + t.tv_nsec;
}

static void note(const char* what) {
  // A failed open leaves out null, so this note is dropped and the next one tries again.
  if (!out) {
    const char* path = getenv("PROBE_LOG");
    out = fopen(path ? path : "/dev/null", "a");
    if (!out)
      return;
    // Line buffering writes each event out as it is logged, so the log can be read while the
    // program still runs.
    setvbuf(out, NULL, _IOLBF, 0);
  }
  fprintf(out, "%s %lld\n", what, nowNs());
}

void SDL_RenderPresent(SDL_Renderer* r) {
  static void (*real)(SDL_Renderer*);
  if (!real)
    real = (void (*)(SDL_Renderer*))dlsym(RTLD_NEXT, "SDL_RenderPresent");
  real(r);
  if (presents++ == 0)
    note("present");
  static int frames = -1;
  if (frames < 0)
    frames = getenv("PROBE_FRAMES") != NULL;
  if (frames)
    note("frame");
}

static void callback(void* user, Uint8* stream, int len) {
  // Decided before mixing, so a play that arrives during this callback is not credited to it.
  int mine = atomic_load(&pending) == 1;
  if (mine)
    atomic_store(&pending, 2);
  realCallback(user, stream, len);
  if (mine) {
    note("mixed");
    atomic_store(&pending, 0);
  }
}

SDL_AudioDeviceID SDL_OpenAudioDevice(const char* device, int iscapture,
                                      const SDL_AudioSpec* desired, SDL_AudioSpec* obtained,
                                      int allowed) {
  static SDL_AudioDeviceID (*real)(const char*, int, const SDL_AudioSpec*, SDL_AudioSpec*, int);
  if (!real)
    real = dlsym(RTLD_NEXT, "SDL_OpenAudioDevice");
  // The caller's spec is const, so the callback is swapped in a copy. The user pointer is kept,
  // and realCallback receives it unchanged.
  SDL_AudioSpec mine = *desired;
  // Capture devices and devices without a callback are opened as asked.
  if (desired->callback && !iscapture) {
    realCallback = desired->callback;
    mine.callback = callback;
  }
  return real(device, iscapture, &mine, obtained, allowed);
}

static int played(int result) {
  // The result is the channel, or -1 when nothing was started, which leaves no trace in the log.
  if (result >= 0) {
    // Logged before pending is set, so "play" comes ahead of its "mixed".
    note("play");
    atomic_store(&pending, 1);
  }
  return result;
}

int Mix_PlayChannelTimed(int channel, Mix_Chunk* chunk, int loops, int ticks) {
  static int (*real)(int, Mix_Chunk*, int, int);
  if (!real)
    real = dlsym(RTLD_NEXT, "Mix_PlayChannelTimed");
  return played(real(channel, chunk, loops, ticks));
}

int Mix_PlayChannel(int channel, Mix_Chunk* chunk, int loops) {
  static int (*real)(int, Mix_Chunk*, int);
  if (!real)
    real = dlsym(RTLD_NEXT, "Mix_PlayChannel");
  return played(real(channel, chunk, loops));
}
