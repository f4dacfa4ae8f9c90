#include "platform/sdl/window_manager.h"

#include <SDL_syswm.h>

#include <cstdio>
#include <cstdlib>

#if defined(SDL_VIDEO_DRIVER_X11) && !defined(__EMSCRIPTEN__)
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#endif

namespace kv::sdl {

namespace {

#if defined(SDL_VIDEO_DRIVER_X11) && !defined(__EMSCRIPTEN__)
// The window named by a window's _NET_SUPPORTING_WM_CHECK, or none.
Window CheckWindow(Display* display, Window of, Atom check) {
  Atom type = None;
  int format = 0;
  unsigned long items = 0;
  unsigned long left = 0;
  unsigned char* data = nullptr;
  Window found = None;
  if (XGetWindowProperty(display, of, check, 0, 1, False, XA_WINDOW, &type, &format, &items, &left, &data) == Success &&
      type == XA_WINDOW && format == 32 && items == 1 && data != nullptr) {
    found = *reinterpret_cast<Window*>(data);
  }
  if (data != nullptr) XFree(data);
  return found;
}

// A manager that follows the desktop's conventions names a window of its own on the root window,
// and that window names itself; a stale name left by one that has gone does not.
bool X11ManagerAnswers(Display* display) {
  const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", True);
  if (check == None) return false;
  const Window named = CheckWindow(display, DefaultRootWindow(display), check);
  return named != None && CheckWindow(display, named, check) == named;
}

// Xlib keeps one error handler for the whole process and hands it no context of ours: the one
// that was there before is kept here, to pass the other errors on to.
struct ErrorHandlers {
  XErrorHandler earlier = nullptr;
};
ErrorHandlers& Handlers() {
  static ErrorHandlers handlers;
  return handlers;
}

int PassGoneWindows(Display* display, XErrorEvent* error) {
  if (error->error_code == BadWindow) {
    std::fprintf(stderr, "korvane: the X server no longer knew window 0x%lx (request %d): going on\n",
                 error->resourceid, static_cast<int>(error->request_code));
    return 0;
  }
  if (Handlers().earlier != nullptr) return Handlers().earlier(display, error);
  // As Xlib's own handler does.
  char text[256] = {};
  XGetErrorText(display, error->error_code, text, sizeof text);
  std::fprintf(stderr, "X Error of failed request: %s\n", text);
  std::exit(1);
}
#endif

}  // namespace

bool WindowManagerAnswers(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (SDL_GetWindowWMInfo(window, &info) != SDL_TRUE) return true;
#if defined(SDL_VIDEO_DRIVER_X11) && !defined(__EMSCRIPTEN__)
  if (info.subsystem == SDL_SYSWM_X11) return X11ManagerAnswers(info.info.x11.display);
#endif
  return true;  // other window systems always have one
}

void LetGoneWindowErrorsPass() {
#if defined(SDL_VIDEO_DRIVER_X11) && !defined(__EMSCRIPTEN__)
  if (SDL_strcmp(SDL_GetCurrentVideoDriver() != nullptr ? SDL_GetCurrentVideoDriver() : "", "x11") != 0) return;
  // SDL puts its own back when its video shuts down: each start of it asks again.
  const XErrorHandler previous = XSetErrorHandler(&PassGoneWindows);
  if (previous != &PassGoneWindows) Handlers().earlier = previous;
#endif
}

}  // namespace kv::sdl
