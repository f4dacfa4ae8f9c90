#pragma once
// Whether a window manager looks after the program's windows: desktops have one, and then
// fullscreen is asked of it, so that panels step aside and it restores the window itself; on a
// bare X server nobody would answer, and the program does it by hand.
#include <SDL.h>

namespace kv::sdl {

bool WindowManagerAnswers(SDL_Window* window);

}  // namespace kv::sdl
