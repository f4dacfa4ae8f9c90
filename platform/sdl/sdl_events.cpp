// The player's input as SDL reports it, handed to the windows' handlers (or, while a replay
// plays, to whoever took the player's input).
#include "platform/sdl/sdl_platform.h"

#include <cstdio>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include "platform/sdl/keymap.h"
#include "platform/sdl/latin1.h"
#include "platform/sdl/pads.h"
#include "platform/sdl/screen_window.h"
#include "platform/widgets.h"

#ifdef __EMSCRIPTEN__
// The page's on-screen controls, for a player by touch. Their buttons are those of a pad that is
// not there: queued as a pad's events, they reach the window on top as its pad keys, exactly as a
// plugged-in controller's do. Characters and keys typed on the device's own keyboard are queued
// as a keyboard's. (Called by the page between the program's steps: they only queue events.)
namespace {
constexpr SDL_JoystickID kTouchPad = 0x4B56;

void QueueKey(SDL_Keycode key, SDL_Scancode scan, bool down) {
  SDL_Event e{};
  e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
  e.key.windowID = SDL_GetWindowID(SDL_GetKeyboardFocus());
  e.key.keysym.sym = key;
  e.key.keysym.scancode = scan;
  SDL_PushEvent(&e);
}
}  // namespace

extern "C" EMSCRIPTEN_KEEPALIVE void korvane_touch_button(int button, int down) {
  SDL_Event e{};
  e.type = down != 0 ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
  e.cbutton.which = kTouchPad;
  e.cbutton.button = static_cast<Uint8>(button);
  e.cbutton.state = down != 0 ? SDL_PRESSED : SDL_RELEASED;
  SDL_PushEvent(&e);
}

// A character typed (a Latin-1 code), or Backspace (8) and Enter (13) as keys.
extern "C" EMSCRIPTEN_KEEPALIVE void korvane_touch_typed(int code) {
  if (code == 8 || code == 13) {
    const SDL_Keycode key = code == 8 ? SDLK_BACKSPACE : SDLK_RETURN;
    const SDL_Scancode scan = code == 8 ? SDL_SCANCODE_BACKSPACE : SDL_SCANCODE_RETURN;
    QueueKey(key, scan, true);
    QueueKey(key, scan, false);
    return;
  }
  if (code < 32 || code > 255) return;
  SDL_Event e{};
  e.type = SDL_TEXTINPUT;
  e.text.windowID = SDL_GetWindowID(SDL_GetKeyboardFocus());
  // As UTF-8, the way SDL hands typed text over.
  if (code < 0x80) {
    e.text.text[0] = static_cast<char>(code);
  } else {
    e.text.text[0] = static_cast<char>(0xC0 | (code >> 6));
    e.text.text[1] = static_cast<char>(0x80 | (code & 0x3F));
  }
  SDL_PushEvent(&e);
}
#endif

namespace kv::sdl {

namespace {
constexpr int kVkEnter = 13;
constexpr int kVkF11 = 122;
constexpr int kVkF12 = 123;
}  // namespace

void SdlPlatform::Dispatch(const SDL_Event& e) {
  if (pads_->Handle(e)) return;
  switch (e.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP: OnKey(e.key); break;
    case SDL_TEXTINPUT: OnText(e.text); break;
    case SDL_WINDOWEVENT: OnWindowEvent(e.window); break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: OnMouseButton(e.button); break;
    case SDL_MOUSEMOTION: OnMouseMotion(e.motion); break;
    case SDL_QUIT: Quit(); break;
    default: break;
  }
}

void SdlPlatform::OnKey(const SDL_KeyboardEvent& e) {
  const int vk = VirtualKey(e.keysym.sym, e.keysym.scancode);
  if (ValidKey(vk) && ComfortKey(e, vk, ShownById(e.windowID))) return;
  DeliverKey(e.windowID, vk, e.type == SDL_KEYDOWN, ShiftState(e.keysym.mod), e.repeat != 0);
}

void SdlPlatform::DeliverKey(std::uint32_t windowId, int vk, bool down, int shift, bool repeat) {
  if (!ValidKey(vk)) return;
  if (auto grab = grabInput) {
    if (!repeat) grab(down ? PlayerInput::KeyDown : PlayerInput::KeyUp, vk);
    return;
  }
  keyDown_[static_cast<std::size_t>(vk)] = down;
  if (down) keyLatch_[static_cast<std::size_t>(vk)] = true;
  ScreenWindow* s = ShownById(windowId);
  if (s == nullptr) return;
  // Handlers are copied before the call: one may replace itself, or hide its window.
  if (!down) {
    if (auto handler = s->Model().OnKeyUp) handler(vk, shift);
    return;
  }
  if (auto handler = s->Model().OnKeyDown) handler(vk, shift);
  const int ch = KeyPressOfKeyDown(vk);
  s = ShownById(windowId);
  if (ch != 0 && s != nullptr) {
    if (auto handler = s->Model().OnKeyPress) handler(ch);
  }
}

bool SdlPlatform::ComfortKey(const SDL_KeyboardEvent& e, int vk, ScreenWindow* s) {
  const auto k = static_cast<std::size_t>(vk);
  if (e.type == SDL_KEYUP) {
    const bool held = comfortHeld_[k];
    comfortHeld_[k] = false;
    return held;
  }
  const bool altEnter = vk == kVkEnter && (e.keysym.mod & KMOD_ALT) != 0;
  if (vk != kVkF11 && vk != kVkF12 && !altEnter) return false;
  comfortHeld_[k] = true;
  if (e.repeat != 0) return true;
  if (vk == kVkF12) {
    if (s == nullptr || screenshots_.empty()) return true;
    auto saved = SaveScreenshot(s->Model());
    if (saved.ok()) {
      std::fprintf(stderr, "korvane: screenshot saved as %s\n", saved.value().string().c_str());
    } else {
      std::fprintf(stderr, "korvane: no screenshot: %s\n", saved.error().c_str());
    }
    return true;
  }
  SetFullscreen(!fullscreen_);
  return true;
}

void SdlPlatform::OnText(const SDL_TextInputEvent& e) {
  if (grabInput) return;
  for (const int ch : Latin1FromUtf8(e.text)) {
    ScreenWindow* s = ShownById(e.windowID);
    if (s == nullptr) break;
    if (auto handler = s->Model().OnKeyPress) handler(ch);
  }
}

void SdlPlatform::OnWindowEvent(const SDL_WindowEvent& e) {
  ScreenWindow* s = ShownById(e.windowID);
  if (s == nullptr) return;
  switch (e.event) {
    case SDL_WINDOWEVENT_CLOSE:
      if (auto grab = grabInput) {
        grab(PlayerInput::Close, 0);
      } else if (auto handler = s->Model().OnCloseRequest) {
        handler();
      } else {
        Quit();
      }
      break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
      // Key-ups sent elsewhere never arrive; a key held while leaving must not stay down.
      keyDown_.fill(false);
      break;
    case SDL_WINDOWEVENT_SIZE_CHANGED:
#ifndef __EMSCRIPTEN__
      // A window the player made larger or smaller sets the factor the windows keep from then on.
      // (In the page only the program sizes the canvas, each window at its own factor.)
      if (!fullscreen_ && (SDL_GetWindowFlags(s->Sdl()) & SDL_WINDOW_MAXIMIZED) == 0) scale_ = s->WholeFactor();
#endif
      s->dirty = true;
      break;
    case SDL_WINDOWEVENT_EXPOSED:
    case SDL_WINDOWEVENT_RESTORED:
      s->dirty = true;
      break;
    default: break;
  }
}

void SdlPlatform::OnMouseButton(const SDL_MouseButtonEvent& e) {
  if (e.button != SDL_BUTTON_LEFT || grabInput) return;
  ScreenWindow* s = ShownById(e.windowID);
  if (s == nullptr) return;
  int x = 0;
  int y = 0;
  s->ToClient(e.x, e.y, x, y);
  ui::Window& w = s->Model();
  const bool inside = x >= 0 && y >= 0 && x < w.ClientWidthPx() && y < w.ClientHeightPx();
  if (e.type == SDL_MOUSEBUTTONDOWN) {
    s->pressedOn = inside ? ui::ElementUnder(w, x, y) : nullptr;
#ifdef __EMSCRIPTEN__
    // A text box tapped: the page opens the device's keyboard, whose typing comes back as keys.
    if (e.which == SDL_TOUCH_MOUSEID && s->pressedOn != nullptr && s->pressedOn->kind() == ui::Element::Kind::TextBox) {
      EM_ASM({ if (Module.korvaneOpenKeyboard) Module.korvaneOpenKeyboard(); });
    }
#endif
    if (!inside) return;
    if (auto handler = w.OnMouseDown) handler(x, y);
    return;
  }
  // The release ends a press wherever the pointer went (SDL keeps reporting to the window that
  // saw the press); it is a click only inside the client area, on what the press was on.
  const bool sameElement = inside && s->pressedOn != nullptr && ui::ElementUnder(w, x, y) == s->pressedOn;
  s->pressedOn = nullptr;
  if (auto handler = w.OnMouseUp) handler(x, y);
  // The release may have hidden the window.
  s = ShownById(e.windowID);
  if (!sameElement || s == nullptr) return;
  if (auto handler = s->Model().OnClick) handler(x, y);
}

void SdlPlatform::OnMouseMotion(const SDL_MouseMotionEvent& e) {
  if ((e.state & SDL_BUTTON_LMASK) == 0 || grabInput) return;
  ScreenWindow* s = ShownById(e.windowID);
  if (s == nullptr) return;
  auto handler = s->Model().OnMouseMove;
  if (!handler) return;
  int x = 0;
  int y = 0;
  s->ToClient(e.x, e.y, x, y);
  handler(x, y);
}

}  // namespace kv::sdl
