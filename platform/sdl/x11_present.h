#pragma once
// On X, with the software renderer, the picture goes to the window through memory shared with
// the X server, and the program does not wait while the server copies it: it draws the next
// picture into that memory only once the server has said it is done with the last. SDL's own
// path waits for the server at every frame, so a display server short of processor time (a
// build running beside the game) held up the game's loop with it.
#include <SDL.h>

#include <memory>

#include "platform/sdl/placement.h"

namespace kv::sdl {

class X11Presenter {
 public:
  // One for the window, its buffer as large as the window; or null where the window is not on X,
  // the server cannot share memory with the program (a remote display, another container) or
  // its pixels are not 32-bit 0x00RRGGBB.
  static std::unique_ptr<X11Presenter> For(SDL_Window* window);
  ~X11Presenter();
  X11Presenter(const X11Presenter&) = delete;
  X11Presenter& operator=(const X11Presenter&) = delete;

  // Whether the buffer has this size, and so still holds the picture last drawn into it.
  bool Holds(int width, int height) const;
  // The buffer to draw into, at the given size (made anew when the size changed), once the
  // server is done with the picture before; pixels null where no buffer could be made.
  PixelTarget Draw(int width, int height);
  // Hands an area of the buffer to the server, to be shown at the same place in the window; it
  // goes on its way at the next Send.
  void Put(const Placement& area);
  // Sends what was handed over; true if there was something. The server, woken, may take the
  // processor from the program there and then, so the program sends once its pass is done.
  bool Send();
  // How many pictures had to wait for the server to finish the one before.
  long Waits() const { return waits_; }

 private:
  struct Connection;
  struct Buffer;
  X11Presenter(std::unique_ptr<Connection> connection);
  bool ServerDone();
  void AwaitServer();

  std::unique_ptr<Connection> connection_;
  std::unique_ptr<Buffer> buffer_;
  unsigned long putRequest_ = 0;  // the last put's request number, until the server is done
  bool putPending_ = false;
  bool unsent_ = false;
  long waits_ = 0;
};

}  // namespace kv::sdl
