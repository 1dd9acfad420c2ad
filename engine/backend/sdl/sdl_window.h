#pragma once
// The desktop conventions of the game's window, apart from the main loop so
// the loop and scripted runs hand their key presses to the same code.

#include <SDL.h>

#include <filesystem>
#include <optional>
#include <string>

namespace engine::sdl {

// F11 and Alt+Enter switch desktop fullscreen, Escape leaves it; Ctrl+Q asks
// to quit exactly as the close button does (an SDL_QUIT event). Every other
// key and event is left alone. True when fullscreen was switched, so the frame wants drawing again.
bool handleDesktopKeys(SDL_Window* window, const SDL_Event& ev);

bool isFullscreen(SDL_Window* window);
void setFullscreen(SDL_Window* window, bool on);

// The key-down event of a named press as the keyboard sends it: "F11",
// "alt+return", "ctrl+q" (modifiers ctrl, alt, shift before the key, any case).
// No value for a name SDL does not know.
std::optional<SDL_Event> keyDownEvent(const std::string& name, Uint32 windowId);

// Sets the window's icon from a picture; false (and no icon) when the file is
// missing or cannot be read.
bool setWindowIcon(SDL_Window* window, const std::filesystem::path& picture);

} // namespace engine::sdl
