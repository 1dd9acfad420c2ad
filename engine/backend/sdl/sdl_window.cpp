/*
 * Maps key-down events to window actions and builds the same kind of event from a text name.
 * Fullscreen changes are applied at once, while a quit request goes through SDL's event queue and
 * takes effect when that queue is read. No state is kept here: whether the window is fullscreen is
 * read back from its SDL flags for each decision.
 */
#include "engine/backend/sdl/sdl_window.h"

#include "engine/backend/sdl/sdl_assets.h"

#include <cctype>
#include <iostream>
#include <sstream>
#include <vector>

namespace engine::sdl {

namespace {

bool fullscreenKey(const SDL_Keysym& k) {
  const bool ctrlOrGui = k.mod & (KMOD_CTRL | KMOD_GUI);
  if (k.sym == SDLK_F11)
    return !ctrlOrGui && !(k.mod & KMOD_ALT);
  if (k.sym == SDLK_RETURN || k.sym == SDLK_KP_ENTER)
    return (k.mod & KMOD_ALT) && !ctrlOrGui;
  return false;
}

// Plain Escape, as desktop users press it to get out of fullscreen.
bool leaveKey(const SDL_Keysym& k) {
  return k.sym == SDLK_ESCAPE && !(k.mod & (KMOD_CTRL | KMOD_ALT | KMOD_GUI));
}

bool quitKey(const SDL_Keysym& k) {
  return k.sym == SDLK_q && (k.mod & KMOD_CTRL) && !(k.mod & (KMOD_ALT | KMOD_GUI));
}

} // namespace

bool handleDesktopKeys(SDL_Window* window, const SDL_Event& ev) {
  // A held key repeats; one press switches once.
  if (ev.type != SDL_KEYDOWN || ev.key.repeat)
    return false;
  if (fullscreenKey(ev.key.keysym)) {
    setFullscreen(window, !isFullscreen(window));
    return true;
  }
  // Escape in a windowed window falls through and returns false, so the caller can still give it
  // another meaning.
  if (leaveKey(ev.key.keysym) && isFullscreen(window)) {
    setFullscreen(window, false);
    return true;
  }
  if (quitKey(ev.key.keysym)) {
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    quit.quit.timestamp = SDL_GetTicks();
    SDL_PushEvent(&quit);
  }
  return false;
}

bool isFullscreen(SDL_Window* window) {
  // SDL_WINDOW_FULLSCREEN_DESKTOP is more than one bit and includes the plain fullscreen bit, so
  // the whole mask is compared; a non-zero test would also accept exclusive fullscreen.
  return (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP) ==
         SDL_WINDOW_FULLSCREEN_DESKTOP;
}

void setFullscreen(SDL_Window* window, bool on) {
  if (SDL_SetWindowFullscreen(window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0)
    std::cerr << "cannot switch fullscreen: " << SDL_GetError() << "\n";
}

std::optional<SDL_Event> keyDownEvent(const std::string& name, Uint32 windowId) {
  std::vector<std::string> words;
  std::istringstream in(name);
  // The last word is the key and those before it are modifiers: "Alt+Return" becomes "alt" and
  // "return".
  for (std::string w; std::getline(in, w, '+');) {
    for (char& c : w)
      c = char(std::tolower((unsigned char)c));
    words.push_back(w);
  }
  // An empty name gives no words, and back() needs at least one.
  if (words.empty())
    return std::nullopt;
  const std::string key = words.back();
  words.pop_back();
  Uint16 mod = KMOD_NONE;
  for (const auto& m : words) {
    // The left-hand bit is enough, because the key tests above mask with KMOD_CTRL and KMOD_ALT,
    // which cover both sides.
    if (m == "ctrl")
      mod |= KMOD_LCTRL;
    else if (m == "alt")
      mod |= KMOD_LALT;
    else if (m == "shift")
      mod |= KMOD_LSHIFT;
    else
      return std::nullopt;
  }
  SDL_Keycode sym = key.empty() ? SDLK_UNKNOWN : SDL_GetKeyFromName(key.c_str());
  if (sym == SDLK_UNKNOWN)
    return std::nullopt;
  SDL_Event ev{};
  ev.type = SDL_KEYDOWN;
  ev.key.timestamp = SDL_GetTicks();
  ev.key.windowID = windowId;
  ev.key.state = SDL_PRESSED;
  ev.key.keysym.sym = sym;
  ev.key.keysym.scancode = SDL_GetScancodeFromKey(sym);
  ev.key.keysym.mod = mod;
  return ev;
}

bool setWindowIcon(SDL_Window* window, const std::filesystem::path& picture) {
  std::string problem;
  SDL_Surface* icon = loadPicture(picture.string(), problem);
  if (!icon)
    return false;
  // SDL keeps its own copy of the icon, so the surface is freed right after.
  SDL_SetWindowIcon(window, icon);
  SDL_FreeSurface(icon);
  return true;
}

} // namespace engine::sdl
