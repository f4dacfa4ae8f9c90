#pragma once
// The game controllers plugged in: opened as SDL finds them, at start and when plugged in later,
// closed when pulled out, and their buttons and left stick turned into keys.
#include <functional>
#include <memory>
#include <vector>

#include <SDL.h>

#include "platform/sdl/gamepad.h"
#include "platform/sdl/sdl_handles.h"
#include "platform/ui.h"

namespace kv::sdl {

struct GameControllerDeleter {
  void operator()(SDL_GameController* c) const { SDL_GameControllerClose(c); }
};
using GameControllerHandle = std::unique_ptr<SDL_GameController, GameControllerDeleter>;

class Pads {
 public:
  // The subsystem may have failed to start: then there are simply no pads. keysNow gives the keys
  // of the window that input goes to at that moment; the keys pressed and released go to sink.
  Pads(std::unique_ptr<Subsystem> subsystem, PadMapper::KeySink sink, std::function<ui::PadKeys()> keysNow);
  ~Pads();
  Pads(const Pads&) = delete;
  Pads& operator=(const Pads&) = delete;

  // Takes a controller event; false for any other.
  bool Handle(const SDL_Event& e);

 private:
  void Open(int deviceIndex);
  void Close(SDL_JoystickID id);

  std::unique_ptr<Subsystem> subsystem_;  // outlives every controller opened under it
  std::vector<GameControllerHandle> open_;
  PadMapper mapper_;
  std::function<ui::PadKeys()> keysNow_;
};

}  // namespace kv::sdl
