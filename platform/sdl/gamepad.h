#pragma once
// Game controllers as keys: what a pad's buttons and left stick press in a window. Free of SDL
// types so that the rules can be tried without a device.
#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/ui.h"

namespace kv::sdl {

enum class PadButton : std::uint8_t { Up, Down, Left, Right, A, B, X, Start };
enum class PadAxis : std::uint8_t { LeftX, LeftY };

// A stick direction goes down beyond kPressBeyond of its 32767 and comes up again only below
// kReleaseBelow, so that a stick resting near the edge of the dead zone does not chatter.
inline constexpr int kPressBeyond = 16000;
inline constexpr int kReleaseBelow = 12000;

class PadMapper {
 public:
  using KeySink = std::function<void(int vk, bool down)>;
  explicit PadMapper(KeySink sink) : sink_(std::move(sink)) {}

  // Each input comes with the keys of the window it goes to. What a button or stick direction
  // pressed is what it releases, whatever the window's keys are by then.
  void Button(int pad, PadButton button, bool down, const ui::PadKeys& keys);
  // Negative is left or up, as SDL gives it.
  void Axis(int pad, PadAxis axis, int value, const ui::PadKeys& keys);
  // The pad is gone: whatever it held comes up.
  void Removed(int pad);

 private:
  // Everything on a pad that can hold a key: its buttons, then each direction of the stick.
  enum Source : std::uint8_t {
    kDpadUp, kDpadDown, kDpadLeft, kDpadRight, kButtonA, kButtonB, kButtonX, kButtonStart,
    kStickLeft, kStickRight, kStickUp, kStickDown, kSourceCount
  };
  struct Hold {
    bool on = false;
    int vk = 0;  // the key it pressed, 0 for none
  };
  struct Pad {
    int id = 0;
    std::array<Hold, kSourceCount> holds{};
  };

  Pad& PadOf(int id);
  void Set(Hold& hold, bool on, int vk);

  KeySink sink_;
  std::vector<Pad> pads_;
  // How many sources, on all pads, hold each key: it comes up when the last one lets go.
  std::array<int, 256> holders_{};
};

}  // namespace kv::sdl
