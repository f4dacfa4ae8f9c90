#pragma once
// One game window on screen: an SDL window showing the window's client picture scaled up,
// nearest neighbour, letterboxed when the player resizes it.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/image.h"
#include "platform/render/fingerprint.h"
#include "platform/render/render.h"
#include "platform/sdl/placement.h"
#include "platform/sdl/sdl_handles.h"
#include "platform/sdl/x11_present.h"
#include "platform/ui.h"

namespace kv::sdl {

// The largest whole factor at which a client area of the given size still fits the usable
// desktop with room for the window's frame; 1 at the least.
int InitialScale(int clientWidth, int clientHeight, int usableWidth, int usableHeight);

// Whether SDL_RENDER_DRIVER asks for SDL's software renderer.
bool SoftwareRendererAsked();

// In the page, the one canvas every window draws into: its SDL window and renderer, shared by
// the windows while any of them lives. Natively each window has its own, and this stays empty.
struct SharedCanvas {
  std::weak_ptr<SDL_Window> window;
  std::weak_ptr<SDL_Renderer> renderer;
};

class ScreenWindow {
 public:
  // Creates the SDL window, hidden, shown at the given factor and centred on the given display;
  // or says why SDL could not.
  static Result<std::unique_ptr<ScreenWindow>> Create(ui::Window& model, SharedCanvas& canvas, int scale,
                                                      int display = 0);

  ui::Window& Model() const { return *model_; }
  bool Shows(const ui::Window& w) const { return model_ == &w; }
  SDL_Window* Sdl() const { return window_.get(); }
  Uint32 Id() const { return SDL_GetWindowID(window_.get()); }

  // Shows the model's picture; the model may be a new window at the address of an old one.
  void Show(ui::Window& model);
  // Natively the SDL window closes (Sdl() is null) until Reopen opens it where it stood.
  void Hide();
  // Opens the SDL window again, hidden, if it was closed; false (and a line on stderr) if SDL
  // could not.
  bool Reopen();
  bool Shown() const { return shown_; }

  // Follows the model's caption and client size; only for a shown window.
  void Sync(std::string_view captionNote = {});
  // Paints the model and puts the picture on screen (through X: hands it over, to be sent).
  void Present(const render::Fonts& fonts);
  // Sends the picture handed over to X; true if there was one.
  bool SendPresent();
  // A mouse position in window pixels as client pixels of the model.
  void ToClient(int wx, int wy, int& x, int& y) const;
  // Where the picture stands in the window now, in window pixels.
  Placement Place() const;
  // The factor the window is shown at: the largest whole one its size holds.
  int WholeFactor() const;
  // Fills the screen it is on, or goes back to its window.
  void SetFullscreen(bool on);
#ifdef __EMSCRIPTEN__
  // The page has one canvas, which every window draws into: makes it this window's, in size
  // and caption, when this window comes on top.
  void TakeCanvas();
#endif

  bool dirty = true;  // the screen must be redrawn whether or not the picture changed
  const ui::Element* pressedOn = nullptr;  // what the left button went down on, for the click
  std::uint64_t shownPrint = 0;  // fingerprint of the picture last presented
  std::uint64_t shownAs = 0;     // the platform's count of shown windows when it last showed this one
  const Image* LastFrame() const { return presented_ ? &frame_ : nullptr; }
  // How many presents so far waited for the display server to finish the picture before.
  long ServerWaits() const;

 private:
  ScreenWindow(ui::Window& model, std::shared_ptr<SDL_Window> window, std::shared_ptr<SDL_Renderer> renderer,
               int scale);
  bool Resize(int width, int height);
  // Draws with this renderer (none: the window's picture goes to X by the program's own hand).
  void UseRenderer(std::shared_ptr<SDL_Renderer> renderer);
#ifndef __EMSCRIPTEN__
  // Shows the pictures through this, where there is one, instead of a renderer.
  void TakeX11(std::unique_ptr<X11Presenter> x11);
  // Puts the part of the picture just drawn (or all of it) into the X server's shared buffer, at
  // the window's size, and hands it over.
  void PutOnX11(const Placement& p, const Placement& part, bool partial, int outW, int outH);
#endif
  // Notes the size of the window manager's frame left of and above the picture, when known.
  void KeepFrameSize();

  ui::Window* model_;
  // Shared only in the browser, where all windows are the one canvas.
  std::shared_ptr<SDL_Window> window_;
  std::shared_ptr<SDL_Renderer> renderer_;
  TextureHandle texture_;
#ifndef __EMSCRIPTEN__
  std::unique_ptr<X11Presenter> x11_;
#endif
  int scale_;
  int width_ = 0;  // client size the texture was made for
  int height_ = 0;
  std::string caption_;  // as last given to SDL
  std::string note_;     // shown after it
  Image frame_;
  render::DamageTracker damage_;
  bool keepsPicture_ = false;  // the renderer draws into a picture that outlives each present
  bool shown_ = false;
  bool presented_ = false;
  bool fullscreen_ = false;
  SDL_Rect windowed_{};  // where the window stood before it filled the screen
  bool resizedWhileFull_ = false;  // windowed_ holds a new size to go back to
#ifndef __EMSCRIPTEN__
  bool byManager_ = false;         // the window manager's fullscreen state is in use
  bool wasMaximised_ = false;      // the window was maximised when it filled the screen
#endif
  SDL_Rect place_{};               // where the window stood when it was hidden
  bool maximised_ = false;         // it was maximised when it was hidden
  int frameLeft_ = 0;              // the window manager's frame left of the window, last known
  int frameTop_ = 0;               // and above it
};

}  // namespace kv::sdl
