#pragma once
// The rules the submarine game keeps after every pass of its loop.
#include <vector>

#include "subgame/sub_game.h"
#include "tools/soak/findings.h"

namespace kv::soak {

// What the previous tick of the same game left, for the rules that compare two ticks.
struct SubHistory {
  bool seen = false;
  int ticks = 0;
  i32 score = 0;
  i16 sunk = 0;
};

// Appends one finding per broken invariant, then remembers this tick.
void CheckSubTick(const subgame::SubGame& game, SubHistory& history, std::vector<Finding>& out);

}  // namespace kv::soak
