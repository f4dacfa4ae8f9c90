#include "platform/sdl/gamepad.h"

#include <algorithm>

namespace kv::sdl {

namespace {

int KeyOf(PadButton button, const ui::PadKeys& keys) {
  switch (button) {
    case PadButton::Up: return keys.up;
    case PadButton::Down: return keys.down;
    case PadButton::Left: return keys.left;
    case PadButton::Right: return keys.right;
    case PadButton::A: return keys.a;
    case PadButton::B: return keys.b;
    case PadButton::X: return keys.x;
    case PadButton::Start: return keys.start;
  }
  return 0;
}

// A code a window could never be sent presses nothing (a hand-edited key file may hold one).
int Usable(int vk) { return vk > 0 && vk < 256 ? vk : 0; }

// Whether one direction of an axis is held after a reading of how far it leans that way.
bool Leaning(bool wasOn, int lean) { return wasOn ? lean >= kReleaseBelow : lean > kPressBeyond; }

}  // namespace

void PadMapper::Button(int pad, PadButton button, bool down, const ui::PadKeys& keys) {
  // The buttons' holds come first, in the buttons' order.
  static_assert(kButtonStart == static_cast<int>(PadButton::Start));
  Pad& p = PadOf(pad);
  Set(p.holds[static_cast<std::size_t>(button)], down, KeyOf(button, keys));
}

void PadMapper::Axis(int pad, PadAxis axis, int value, const ui::PadKeys& keys) {
  Pad& p = PadOf(pad);
  const bool across = axis == PadAxis::LeftX;
  Hold& back = p.holds[across ? kStickLeft : kStickUp];
  Hold& forth = p.holds[across ? kStickRight : kStickDown];
  // A stick flung from one side to the other lets go of the first before it presses the second.
  Set(back, Leaning(back.on, -value), across ? keys.left : keys.up);
  Set(forth, Leaning(forth.on, value), across ? keys.right : keys.down);
}

void PadMapper::Removed(int pad) {
  const auto it = std::find_if(pads_.begin(), pads_.end(), [pad](const Pad& p) { return p.id == pad; });
  if (it == pads_.end()) return;
  Pad gone = *it;
  pads_.erase(it);
  for (Hold& hold : gone.holds) Set(hold, false, 0);
}

PadMapper::Pad& PadMapper::PadOf(int id) {
  for (Pad& p : pads_) {
    if (p.id == id) return p;
  }
  pads_.push_back(Pad{id, {}});
  return pads_.back();
}

void PadMapper::Set(Hold& hold, bool on, int vk) {
  if (hold.on == on) return;
  hold.on = on;
  if (on) {
    hold.vk = Usable(vk);
    if (hold.vk != 0 && holders_[static_cast<std::size_t>(hold.vk)]++ == 0) sink_(hold.vk, true);
    return;
  }
  const int pressed = hold.vk;
  hold.vk = 0;
  if (pressed != 0 && --holders_[static_cast<std::size_t>(pressed)] == 0) sink_(pressed, false);
}

}  // namespace kv::sdl
