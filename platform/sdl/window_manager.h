#pragma once
// Whether a window manager looks after the program's windows: desktops have one, and then
// fullscreen is asked of it, so that panels step aside and it restores the window itself; on a
// bare X server nobody would answer, and the program does it by hand.
#include <SDL.h>

namespace kv::sdl {

bool WindowManagerAnswers(SDL_Window* window);

// On X, a window the program has closed may still be named by a request on its way, SDL's own
// wake-up message from another thread among them; Xlib's answer to the error the server then
// gives would end the program. From here on such an error (BadWindow) is let pass with a line on
// stderr, and every other error goes to the handler that was there. Each time SDL's video is up.
void LetGoneWindowErrorsPass();

}  // namespace kv::sdl
