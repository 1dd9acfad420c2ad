// The yardstick of tools/bench.sh: a plain SDL program that opens a window
// like the game's, draws the given images once, then waits for events,
// redrawing only when the window is exposed and playing SOUND on each left
// button press.
//   raw_sdl dummy|default SOUND IMAGE...
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_mixer.h>
#include <string.h>

static void draw(SDL_Renderer* r, SDL_Texture** tex, int n) {
  SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
  SDL_RenderClear(r);
  for (int i = 0; i < n; ++i)
    if (tex[i])
      SDL_RenderCopy(r, tex[i], NULL, NULL);
  SDL_RenderPresent(r);
}

int main(int argc, char** argv) {
  if (argc < 3)
    return 2;
  if (strcmp(argv[1], "dummy") == 0)
    SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER | SDL_INIT_AUDIO) != 0)
    return 1;
  Mix_Init(MIX_INIT_MP3 | MIX_INIT_OGG);
  Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 512);
  Mix_Chunk* sound = Mix_LoadWAV(argv[2]);
  IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
  SDL_Window* w = SDL_CreateWindow("raw", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 960, 640,
                                   SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  SDL_Renderer* r = SDL_CreateRenderer(w, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  if (!r)
    r = SDL_CreateRenderer(w, -1, SDL_RENDERER_SOFTWARE);
  int n = argc - 3;
  SDL_Texture* tex[64] = {0};
  for (int i = 0; i < n && i < 64; ++i)
    tex[i] = IMG_LoadTexture(r, argv[3 + i]);
  draw(r, tex, n);
  SDL_Event e;
  while (SDL_WaitEvent(&e)) {
    if (e.type == SDL_QUIT)
      break;
    if (e.type == SDL_MOUSEBUTTONDOWN && e.button.button == SDL_BUTTON_LEFT && sound)
      Mix_PlayChannel(-1, sound, 0);
    if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_EXPOSED)
      draw(r, tex, n);
  }
  Mix_CloseAudio();
  SDL_Quit();
  return 0;
}
