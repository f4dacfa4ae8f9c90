#include "platform/sdl/screen_window.h"

#include "platform/sdl/window_manager.h"

#include <algorithm>
#include <cstdio>

namespace kv::sdl {

namespace {
// Room left for the title bar and borders the window manager adds.
constexpr int kFrameWidth = 32;
constexpr int kFrameHeight = 64;
}  // namespace

int InitialScale(int clientWidth, int clientHeight, int usableWidth, int usableHeight) {
  if (clientWidth <= 0 || clientHeight <= 0) return 1;
  const int byWidth = (usableWidth - kFrameWidth) / clientWidth;
  const int byHeight = (usableHeight - kFrameHeight) / clientHeight;
  return std::max(1, std::min(byWidth, byHeight));
}

namespace {
struct SdlWindowAndRenderer {
  WindowHandle window;
  RendererHandle renderer;  // none where the picture goes to X by the program's own hand
#ifndef __EMSCRIPTEN__
  std::unique_ptr<X11Presenter> x11;
#endif
};

// A hidden SDL window of the given place and size, with what draws into it, or why SDL could not.
Result<SdlWindowAndRenderer> OpenSdlWindow(const std::string& caption, int x, int y, int w, int h) {
  using R = Result<SdlWindowAndRenderer>;
  WindowHandle window(SDL_CreateWindow(caption.c_str(), x, y, w, h, SDL_WINDOW_RESIZABLE | SDL_WINDOW_HIDDEN));
  if (window == nullptr) return R::Error(std::string("cannot open a window: ") + SDL_GetError());
#ifdef __EMSCRIPTEN__
  // The page draws the picture with the canvas's own 2D drawing: a browser without a graphics
  // card (or with it switched off) emulates WebGL on the processor at several times the cost.
  RendererHandle renderer(SDL_CreateRenderer(window.get(), -1, SDL_RENDERER_SOFTWARE));
#else
  // Drawing in software on X, the program hands the picture to the server itself, so as not to
  // wait for it; SDL's renderer where that cannot be.
  if (SoftwareRendererAsked()) {
    if (auto x11 = X11Presenter::For(window.get()); x11 != nullptr) {
      return SdlWindowAndRenderer{std::move(window), nullptr, std::move(x11)};
    }
  }
  RendererHandle renderer(SDL_CreateRenderer(window.get(), -1, 0));
#endif
  if (renderer == nullptr) return R::Error(std::string("cannot draw in a window: ") + SDL_GetError());
  SdlWindowAndRenderer opened;
  opened.window = std::move(window);
  opened.renderer = std::move(renderer);
  return opened;
}
}  // namespace

bool SoftwareRendererAsked() {
  const char* driver = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
  return driver != nullptr && SDL_strcasecmp(driver, "software") == 0;
}

Result<std::unique_ptr<ScreenWindow>> ScreenWindow::Create(ui::Window& model, [[maybe_unused]] SharedCanvas& canvas,
                                                           int scale, int display) {
  using R = Result<std::unique_ptr<ScreenWindow>>;
  const int width = std::max(model.ClientWidthPx(), 1);
  const int height = std::max(model.ClientHeightPx(), 1);
#ifdef __EMSCRIPTEN__
  std::shared_ptr<SDL_Window> window = canvas.window.lock();
  std::shared_ptr<SDL_Renderer> renderer = canvas.renderer.lock();
  if (window == nullptr || renderer == nullptr) {
#endif
    auto opened = OpenSdlWindow(model.Caption(), SDL_WINDOWPOS_CENTERED_DISPLAY(display),
                                SDL_WINDOWPOS_CENTERED_DISPLAY(display), width * scale, height * scale);
    if (!opened.ok()) return R::Error(opened.error());
#ifdef __EMSCRIPTEN__
    window = std::shared_ptr<SDL_Window>(opened.value().window.release(), WindowDeleter{});
    renderer = std::shared_ptr<SDL_Renderer>(opened.value().renderer.release(), RendererDeleter{});
    canvas.window = window;
    canvas.renderer = renderer;
  }
#else
  std::shared_ptr<SDL_Window> window(opened.value().window.release(), WindowDeleter{});
  std::shared_ptr<SDL_Renderer> renderer(opened.value().renderer.release(), RendererDeleter{});
#endif
  std::unique_ptr<ScreenWindow> screen(new ScreenWindow(model, std::move(window), std::move(renderer), scale));
#ifndef __EMSCRIPTEN__
  screen->TakeX11(std::move(opened.value().x11));
#endif
  if (!screen->Resize(width, height)) return R::Error(std::string("cannot draw in a window: ") + SDL_GetError());
  return screen;
}

ScreenWindow::ScreenWindow(ui::Window& model, std::shared_ptr<SDL_Window> window,
                           std::shared_ptr<SDL_Renderer> renderer, int scale)
    : model_(&model),
      window_(std::move(window)),
      renderer_(std::move(renderer)),
      scale_(scale),
      caption_(model.Caption()) {
  UseRenderer(renderer_);
}

void ScreenWindow::UseRenderer(std::shared_ptr<SDL_Renderer> renderer) {
  renderer_ = std::move(renderer);
  SDL_RendererInfo info{};
  // The software renderer draws straight into the window's own picture, which keeps what it
  // showed; other renderers may hand back any buffer after a present.
  keepsPicture_ = renderer_ != nullptr && SDL_GetRendererInfo(renderer_.get(), &info) == 0 &&
                  (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

#ifndef __EMSCRIPTEN__
void ScreenWindow::TakeX11(std::unique_ptr<X11Presenter> x11) {
  x11_ = std::move(x11);
  // Its buffer keeps the picture from one present to the next.
  if (x11_ != nullptr) keepsPicture_ = true;
}
#endif

bool ScreenWindow::Resize(int width, int height) {
  if (renderer_ == nullptr) {
    width_ = width;
    height_ = height;
    return true;
  }
  // Nearest-neighbour scaling keeps the pixels square and sharp.
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "0");
  texture_.reset(SDL_CreateTexture(renderer_.get(), SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, width,
                                   height));
  if (texture_ == nullptr) return false;
  SDL_SetTextureBlendMode(texture_.get(), SDL_BLENDMODE_NONE);
  width_ = width;
  height_ = height;
  return true;
}

void ScreenWindow::Show(ui::Window& model) {
  model_ = &model;
  if (window_ == nullptr) return;
  if (texture_ == nullptr) Resize(width_, height_);
  Sync();
#ifdef __EMSCRIPTEN__
  TakeCanvas();
#endif
  SDL_ShowWindow(window_.get());
  if (maximised_) SDL_MaximizeWindow(window_.get());
  maximised_ = false;
  SDL_RaiseWindow(window_.get());
  shown_ = true;
  dirty = true;
}

void ScreenWindow::Hide() {
  // In the page the canvas stays: the window below takes it over.
#ifndef __EMSCRIPTEN__
  // The window itself goes, and with it the system's copy of its picture, as large as the
  // window: only its place and size are kept, and it is opened there again when it shows.
  if (window_ != nullptr) {
    if (fullscreen_) {
      place_ = windowed_;
      maximised_ = wasMaximised_;
    } else {
      SDL_GetWindowPosition(window_.get(), &place_.x, &place_.y);
      SDL_GetWindowSize(window_.get(), &place_.w, &place_.h);
      maximised_ = (SDL_GetWindowFlags(window_.get()) & SDL_WINDOW_MAXIMIZED) != 0;
      KeepFrameSize();
    }
    fullscreen_ = false;
    texture_.reset();
    renderer_.reset();
    x11_.reset();
    window_.reset();
  }
#endif
  shown_ = false;
  // A hidden window keeps no pictures: they are drawn anew when it shows.
  texture_.reset();
  frame_ = Image{};
  presented_ = false;
}

void ScreenWindow::KeepFrameSize() {
  int top = 0;
  int left = 0;
  if (SDL_GetWindowBordersSize(window_.get(), &top, &left, nullptr, nullptr) == 0) {
    frameLeft_ = left;
    frameTop_ = top;
  }
}

bool ScreenWindow::Reopen() {
  if (window_ != nullptr) return true;
  // A window manager puts the corner of its frame where a new window asks to be, so the window
  // asks for the frame's place to see its picture come back where it stood.
  auto opened = OpenSdlWindow(caption_ + note_, place_.x - frameLeft_, place_.y - frameTop_, place_.w, place_.h);
  if (!opened.ok()) {
    std::fprintf(stderr, "%s\n", opened.error().c_str());
    return false;
  }
  window_ = std::shared_ptr<SDL_Window>(opened.value().window.release(), WindowDeleter{});
  UseRenderer(std::shared_ptr<SDL_Renderer>(opened.value().renderer.release(), RendererDeleter{}));
#ifndef __EMSCRIPTEN__
  TakeX11(std::move(opened.value().x11));
#endif
  return true;
}

#ifdef __EMSCRIPTEN__
void ScreenWindow::TakeCanvas() {
  SDL_SetWindowTitle(window_.get(), (caption_ + note_).c_str());
  if (!fullscreen_) SDL_SetWindowSize(window_.get(), width_ * scale_, height_ * scale_);
  // A texture keeps no picture another window drew over.
  dirty = true;
}
#endif

void ScreenWindow::Sync(std::string_view captionNote) {
  if (model_->Caption() != caption_ || captionNote != note_) {
    caption_ = model_->Caption();
    note_.assign(captionNote);
    const std::string shown = caption_ + note_;
    SDL_SetWindowTitle(window_.get(), shown.c_str());
  }
  const int width = std::max(model_->ClientWidthPx(), 1);
  const int height = std::max(model_->ClientHeightPx(), 1);
  if (width == width_ && height == height_) return;
  // A new client size keeps the program's factor.
  if (!Resize(width, height)) return;
  if (fullscreen_) {
    // The screen stays filled; the new size is for when it goes back to a window.
    windowed_.w = width * scale_;
    windowed_.h = height * scale_;
    resizedWhileFull_ = true;
  } else {
    SDL_SetWindowSize(window_.get(), width * scale_, height * scale_);
  }
  dirty = true;
}

Placement ScreenWindow::Place() const {
  int w = 0;
  int h = 0;
  SDL_GetWindowSize(window_.get(), &w, &h);
  return PlacePicture(width_, height_, w, h);
}

int ScreenWindow::WholeFactor() const {
  int w = 0;
  int h = 0;
  SDL_GetWindowSize(window_.get(), &w, &h);
  return std::max(1, std::min(w / std::max(width_, 1), h / std::max(height_, 1)));
}

// Covering the whole display it is on, and back to exactly where it was. Under a window manager
// through its own fullscreen state, so that the desktop's panels step aside and the manager puts
// the window back itself; on a bare X server, where nobody answers that, borderless by hand.
void ScreenWindow::SetFullscreen(bool on) {
  // A hidden window has none: it takes the platform's state when it shows.
  if (on == fullscreen_ || window_ == nullptr) return;
  SDL_Window* w = window_.get();
#ifdef __EMSCRIPTEN__
  // In the page, the browser's own full screen, shared by all windows like the canvas.
  SDL_SetWindowFullscreen(w, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
#else
  if (on) {
    SDL_GetWindowPosition(w, &windowed_.x, &windowed_.y);
    SDL_GetWindowSize(w, &windowed_.w, &windowed_.h);
    KeepFrameSize();
    resizedWhileFull_ = false;
    byManager_ = WindowManagerAnswers(w);
    wasMaximised_ = (SDL_GetWindowFlags(w) & SDL_WINDOW_MAXIMIZED) != 0;
  }
  if (byManager_) {
    SDL_SetWindowFullscreen(w, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    // A new client size while the screen was filled is taken when it goes back to a window; a
    // window that was maximised is maximised again (the fullscreen state replaced that one).
    if (!on && resizedWhileFull_) SDL_SetWindowSize(w, windowed_.w, windowed_.h);
    if (!on && wasMaximised_) SDL_MaximizeWindow(w);
  } else if (on) {
    SDL_Rect screen{};
    const int display = std::max(SDL_GetWindowDisplayIndex(w), 0);
    if (SDL_GetDisplayBounds(display, &screen) != 0) return;
    SDL_SetWindowBordered(w, SDL_FALSE);
    SDL_SetWindowPosition(w, screen.x, screen.y);
    SDL_SetWindowSize(w, screen.w, screen.h);
    SDL_RaiseWindow(w);
  } else {
    SDL_SetWindowBordered(w, SDL_TRUE);
    SDL_SetWindowSize(w, windowed_.w, windowed_.h);
    SDL_SetWindowPosition(w, windowed_.x, windowed_.y);
  }
#endif
  fullscreen_ = on;
  dirty = true;
}

bool ScreenWindow::SendPresent() {
#ifndef __EMSCRIPTEN__
  if (x11_ != nullptr) return x11_->Send();
#endif
  return false;
}

long ScreenWindow::ServerWaits() const {
#ifndef __EMSCRIPTEN__
  if (x11_ != nullptr) return x11_->Waits();
#endif
  return 0;
}

void ScreenWindow::ToClient(int wx, int wy, int& x, int& y) const { WindowToPicture(Place(), width_, height_, wx, wy, x, y); }

void ScreenWindow::Present(const render::Fonts& fonts) {
  const render::Rect damaged = damage_.Update(*model_);
  int outW = 0;
  int outH = 0;
  if (renderer_ != nullptr) {
    SDL_GetRendererOutputSize(renderer_.get(), &outW, &outH);
  } else {
    SDL_GetWindowSize(window_.get(), &outW, &outH);
  }
  // A window with no area shows nothing (the page's canvas, laid out or torn down, may have
  // none for a moment); it is drawn whole once it has one again.
  if (outW <= 0 || outH <= 0) {
    dirty = true;
    return;
  }
  const Placement p = PlacePicture(width_, height_, outW, outH);
  // Only a whole factor maps every picture pixel to the same square of screen pixels, so that a
  // part of the picture can be redrawn alone without a seam.
  const bool wholeFactor = p.width % width_ == 0 && p.width / width_ == p.height / height_ && p.height % height_ == 0;
  bool partial = !dirty && presented_ && keepsPicture_ && wholeFactor && frame_.width == width_ &&
                 frame_.height == height_ && model_->ClientWidthPx() == width_ && model_->ClientHeightPx() == height_;
#ifndef __EMSCRIPTEN__
  // A buffer made anew for a new window size holds nothing yet.
  partial = partial && (x11_ == nullptr || x11_->Holds(outW, outH));
#endif
  Placement part{0, 0, width_, height_};
  if (partial) {
    if (damaged.Empty()) return;
    render::RenderWindowArea(*model_, fonts, frame_, damaged.left, damaged.top, damaged.right, damaged.bottom);
    part = {damaged.left, damaged.top, damaged.right - damaged.left, damaged.bottom - damaged.top};
  } else {
    render::RenderWindow(*model_, fonts, frame_);
  }
  dirty = false;
  if (frame_.width != width_ || frame_.height != height_) return;
  presented_ = true;
#ifndef __EMSCRIPTEN__
  if (x11_ != nullptr) {
    PutOnX11(p, part, partial, outW, outH);
    return;
  }
#endif
  const SDL_Rect src{part.x, part.y, part.width, part.height};
  const std::size_t first = static_cast<std::size_t>(part.y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(part.x);
  SDL_UpdateTexture(texture_.get(), &src, frame_.pixels.data() + first, width_ * static_cast<int>(sizeof(std::uint32_t)));
  const int k = std::max(1, p.width / width_);
  const SDL_Rect dst = partial ? SDL_Rect{p.x + part.x * k, p.y + part.y * k, part.width * k, part.height * k}
                               : SDL_Rect{p.x, p.y, p.width, p.height};
  // The bars beside a picture that does not fill the window are black.
  if (!partial && (p.width != outW || p.height != outH)) {
    SDL_SetRenderDrawColor(renderer_.get(), 0, 0, 0, SDL_ALPHA_OPAQUE);
    SDL_RenderClear(renderer_.get());
  }
  SDL_RenderCopy(renderer_.get(), texture_.get(), &src, &dst);
  SDL_RenderPresent(renderer_.get());
}

#ifndef __EMSCRIPTEN__
void ScreenWindow::PutOnX11(const Placement& p, const Placement& part, bool partial, int outW, int outH) {
  const PixelTarget target = x11_->Draw(outW, outH);
  if (target.pixels == nullptr) {
    // No shared buffer of this size could be made: SDL's renderer shows the pictures from now on.
    x11_.reset();
    UseRenderer(std::shared_ptr<SDL_Renderer>(SDL_CreateRenderer(window_.get(), -1, 0), RendererDeleter{}));
    if (renderer_ != nullptr) Resize(width_, height_);
    presented_ = false;
    dirty = true;
    return;
  }
  // The bars beside a picture that does not fill the window are black.
  if (!partial && (p.width != outW || p.height != outH)) {
    for (int y = 0; y < target.height; ++y) std::fill_n(target.pixels + y * target.stride, target.width, 0u);
  }
  ScalePicture(frame_, p, render::Rect{part.x, part.y, part.x + part.width, part.y + part.height}, target);
  const int k = std::max(1, p.width / width_);
  x11_->Put(partial ? Placement{p.x + part.x * k, p.y + part.y * k, part.width * k, part.height * k}
                    : Placement{0, 0, outW, outH});
}
#endif

}  // namespace kv::sdl
