#pragma once
// The two program-wide stores the game keeps in hidden labels of the submarine game's
// high-score window: the shield-hit cost both shooters read when their window is created
// ("394", or "1" once the no-death password was given), and the extra game's no-second-weapon
// flag ("x" or "ok"). The program owns one of these for its whole run and hands it to every
// window that reads or writes them.
#include <string>

namespace kv::shell {

struct ProgramStores {
  std::string LabelX = "394";
  std::string nowep = "x";
};

}  // namespace kv::shell
