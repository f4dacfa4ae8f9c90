#pragma once
// Random input for a shooter window, as a restless player gives it: walks through the title,
// equipment and options menus, flies missions with the keys custom.cfg sets up, pauses and goes
// on, and now and then leaves the game. It decides from what the window shows (the layer, the
// selection, the keys in use), so a run is as repeatable as its seed. A player who leaves the
// steering and the fire key to the headless runner's bot only pauses, fires the special weapon
// and hits stray keys during a mission.
#include <array>
#include <cstdint>

#include "platform/headless/headless_platform.h"
#include "platform/random.h"
#include "shooter/frontend/shooter.h"

namespace kv::soak {

class ShooterPlayer {
 public:
  ShooterPlayer(headless::HeadlessPlatform& platform, shooter::Shooter& game, Random& random, bool botSteers)
      : platform_(platform), game_(game), random_(random), botSteers_(botSteers) {}
  // Queues the next few events from now on; returns the virtual time to run to.
  std::int64_t Next();

 private:
  void Title();
  void Options();
  void Equipment();
  void Fly();
  void Pause();
  // A key pressed and let go; a pause before the next.
  void Tap(int vk, int shift = 0);
  void Hold(int vk, bool down);
  void Wait(int loMs, int hiMs);
  // Up and Down from the selection to `item` of the menu first..last, then Enter.
  void Choose(int item);
  void WalkTo(int item);
  bool MenuReady(int first) const;

  headless::HeadlessPlatform& platform_;
  shooter::Shooter& game_;
  Random& random_;
  bool botSteers_;
  std::int64_t at_ = 0;    // when the next queued event happens
  int planned_ = 0;         // the menu selection once the queued keys have arrived
  std::array<bool, 256> held_{};
};

}  // namespace kv::soak
