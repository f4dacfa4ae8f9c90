#include "platform/sdl/window_manager.h"

#include <SDL_syswm.h>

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

}  // namespace kv::sdl
