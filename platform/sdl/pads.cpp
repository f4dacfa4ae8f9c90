/*
 * Keeps the open SDL game controllers and routes their events. Device events open or close a
 * controller. Button and axis events go to a PadMapper, with the focused window's keys fetched
 * from keysNow at that moment. Controllers are matched by joystick instance id, which button, axis
 * and removal events carry, while opening takes a device index.
 */
#include "platform/sdl/pads.h"

#include <algorithm>
#include <optional>

namespace kv::sdl {

namespace {

// Only these eight buttons map to keys. Any other gives nothing, and Handle still consumes the
// event.
std::optional<PadButton> ButtonOf(Uint8 button) {
  switch (button) {
    case SDL_CONTROLLER_BUTTON_DPAD_UP: return PadButton::Up;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return PadButton::Down;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return PadButton::Left;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return PadButton::Right;
    case SDL_CONTROLLER_BUTTON_A: return PadButton::A;
    case SDL_CONTROLLER_BUTTON_B: return PadButton::B;
    case SDL_CONTROLLER_BUTTON_X: return PadButton::X;
    case SDL_CONTROLLER_BUTTON_START: return PadButton::Start;
    default: return std::nullopt;
  }
}

std::optional<PadAxis> AxisOf(Uint8 axis) {
  switch (axis) {
    case SDL_CONTROLLER_AXIS_LEFTX: return PadAxis::LeftX;
    case SDL_CONTROLLER_AXIS_LEFTY: return PadAxis::LeftY;
    default: return std::nullopt;
  }
}

SDL_JoystickID IdOf(const GameControllerHandle& c) {
  return SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c.get()));
}

}  // namespace

Pads::Pads(std::unique_ptr<Subsystem> subsystem, PadMapper::KeySink sink, std::function<ui::PadKeys()> keysNow)
    : subsystem_(std::move(subsystem)), mapper_(std::move(sink)), keysNow_(std::move(keysNow)) {
  if (!subsystem_->ok()) return;
  // SDL also announces these, but a pad already in hand should not wait for that.
  for (int i = 0; i < SDL_NumJoysticks(); ++i) Open(i);
}

Pads::~Pads() = default;

bool Pads::Handle(const SDL_Event& e) {
  switch (e.type) {
    case SDL_CONTROLLERDEVICEADDED: Open(e.cdevice.which); return true;
    case SDL_CONTROLLERDEVICEREMOVED: Close(e.cdevice.which); return true;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
      if (const auto button = ButtonOf(e.cbutton.button)) {
        mapper_.Button(e.cbutton.which, *button, e.type == SDL_CONTROLLERBUTTONDOWN, keysNow_());
      }
      return true;
    case SDL_CONTROLLERAXISMOTION:
      if (const auto axis = AxisOf(e.caxis.axis)) mapper_.Axis(e.caxis.which, *axis, e.caxis.value, keysNow_());
      return true;
    default: return false;
  }
}

void Pads::Open(int deviceIndex) {
  if (!SDL_IsGameController(deviceIndex)) return;
  const SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(deviceIndex);
  // An already-open instance is skipped, since the constructor's scan and SDL's added event can
  // both report the same pad.
  if (std::any_of(open_.begin(), open_.end(), [id](const auto& c) { return IdOf(c) == id; })) return;
  GameControllerHandle c(SDL_GameControllerOpen(deviceIndex));
  if (c) open_.push_back(std::move(c));
}

void Pads::Close(SDL_JoystickID id) {
  // The mapper releases the pad's held keys before its handle is closed. A removal for an unknown
  // id finds nothing to release or erase.
  mapper_.Removed(id);
  std::erase_if(open_, [id](const auto& c) { return IdOf(c) == id; });
}

}  // namespace kv::sdl
