// The yardstick of tools/bench.sh: a plain SDL program that opens a window
// like the game's and a mixer at the game's period, draws the given images
// once, then waits for events, redrawing only when the window is exposed,
// playing SOUND on each left button press and streaming MUSIC in a loop. With --animate it
// draws every frame (at the display's refresh) for the first MS, as a moving screen does.
//   raw_sdl [--dummy] [--size WxH] [--sound FILE] [--music FILE] [--animate MS]
//           [--quit-after MS] IMAGE[=X,Y,W,H]...
// An image without a rectangle fills the window; a negative W mirrors it.
#include "engine/backend/sdl/mixer_period.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_mixer.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

enum { kMaxImages = 64 };

typedef struct {
  SDL_Texture* tex;
  int whole; // no rectangle given: the whole window
  SDL_Rect at;
  SDL_RendererFlip flip;
} Image;

static void draw(SDL_Renderer* r, const Image* images, int n) {
  SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
  SDL_RenderClear(r);
  for (int i = 0; i < n; ++i)
    if (images[i].tex)
      SDL_RenderCopyEx(r, images[i].tex, NULL, images[i].whole ? NULL : &images[i].at, 0, NULL,
                       images[i].flip);
  SDL_RenderPresent(r);
}

// FILE or FILE=X,Y,W,H; the last '=' splits, so file names may hold one.
static Image load(SDL_Renderer* r, char* arg) {
  Image im = {0};
  im.whole = 1;
  char* eq = strrchr(arg, '=');
  int x, y, w, h;
  if (eq && sscanf(eq + 1, "%d,%d,%d,%d", &x, &y, &w, &h) == 4) {
    *eq = '\0';
    im.whole = 0;
    im.flip = (w < 0 ? SDL_FLIP_HORIZONTAL : 0) | (h < 0 ? SDL_FLIP_VERTICAL : 0);
    im.at = (SDL_Rect){x, y, abs(w), abs(h)};
  }
  im.tex = IMG_LoadTexture(r, arg);
  if (!im.tex)
    fprintf(stderr, "raw_sdl: %s: %s\n", arg, IMG_GetError());
  return im;
}

int main(int argc, char** argv) {
  const char *soundFile = NULL, *musicFile = NULL;
  Uint32 quitAfter = 0, animate = 0;
  int width = 960, height = 640;
  int first = 1;
  for (; first < argc && strncmp(argv[first], "--", 2) == 0; ++first) {
    const char* opt = argv[first];
    if (strcmp(opt, "--dummy") == 0)
      SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    else if (first + 1 >= argc)
      return 2;
    else if (strcmp(opt, "--sound") == 0)
      soundFile = argv[++first];
    else if (strcmp(opt, "--music") == 0)
      musicFile = argv[++first];
    else if (strcmp(opt, "--quit-after") == 0)
      quitAfter = (Uint32)atol(argv[++first]);
    else if (strcmp(opt, "--animate") == 0)
      animate = (Uint32)atol(argv[++first]);
    else if (strcmp(opt, "--size") == 0) {
      if (sscanf(argv[++first], "%dx%d", &width, &height) != 2)
        return 2;
    }
    else
      return 2;
  }
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER | SDL_INIT_AUDIO) != 0)
    return 1;
  Mix_Init(MIX_INIT_MP3 | MIX_INIT_OGG);
  Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, QUIZ_MIXER_FRAMES);
  Mix_Chunk* sound = soundFile ? Mix_LoadWAV(soundFile) : NULL;
  Mix_Music* music = musicFile ? Mix_LoadMUS(musicFile) : NULL;
  if (music)
    Mix_PlayMusic(music, -1);
  IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
  SDL_Window* w = SDL_CreateWindow("raw", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                   SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  SDL_Renderer* r = SDL_CreateRenderer(w, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  if (!r)
    r = SDL_CreateRenderer(w, -1, SDL_RENDERER_SOFTWARE);
  Image images[kMaxImages];
  int n = 0;
  for (int i = first; i < argc && n < kMaxImages; ++i)
    images[n++] = load(r, argv[i]);
  draw(r, images, n);
  while (SDL_GetTicks() < animate)
    draw(r, images, n); // vsync paces it
  SDL_Event e;
  for (;;) {
    Uint32 now = SDL_GetTicks();
    if (quitAfter && now >= quitAfter)
      break;
    if (!SDL_WaitEventTimeout(&e, quitAfter ? (int)(quitAfter - now) : -1))
      continue;
    if (e.type == SDL_QUIT)
      break;
    if (e.type == SDL_MOUSEBUTTONDOWN && e.button.button == SDL_BUTTON_LEFT && sound)
      Mix_PlayChannel(-1, sound, 0);
    if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_EXPOSED)
      draw(r, images, n);
  }
  Mix_HaltMusic();
  Mix_CloseAudio();
  SDL_Quit();
  return 0;
}
