#pragma once
// Random input for the submarine game, as a player gives it: the arrows and Space held and let
// go, the high-score window opened and closed again (which pauses the game), Exit now and then;
// back in the launcher, the password and the game's entry open a new game. In some games the
// player is a captain who dodges the bombs and drops charges where a submarine will pass, so
// that games last until the boss comes.
#include <array>
#include <cstdint>

#include "platform/headless/headless_platform.h"
#include "platform/random.h"
#include "shell/program.h"

namespace kv::soak {

class SubPlayer {
 public:
  SubPlayer(headless::HeadlessPlatform& platform, shell::Program& program, Random& random);
  // Queues the next few events from now on; returns the virtual time to run to.
  std::int64_t Next();

 private:
  void Play(const subgame::SubGame& game);
  void Captain(const subgame::SubGame& game);
  void Steer(int vk);
  void Click(const char* name);
  void IntoGame(headless::KeyEvent e);
  void Hold(int vk, bool down);
  void Wait(int loMs, int hiMs);

  headless::HeadlessPlatform& platform_;
  shell::Program& program_;
  Random& random_;
  bool captain_ = false;
  std::int64_t at_ = 0;  // when the next queued event happens
  std::array<bool, 256> held_{};
};

}  // namespace kv::soak
