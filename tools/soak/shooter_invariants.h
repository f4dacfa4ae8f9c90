#pragma once
// The rules a shooter window keeps: after every frame tick (its tables, counters, bars and
// drawing) and at any moment (its layers and menus).
#include <vector>

#include "shooter/frontend/shooter.h"
#include "tools/soak/findings.h"

namespace kv::soak {

// What the previous frame tick of the same window left, for the rules that compare two ticks.
struct ShooterHistory {
  bool seen = false;
  i32 frameCount = 0;
  i32 score = 0;
  i16 kills = 0;
};

// Each appends one finding per broken invariant. The tick check runs after every frame tick that
// ran on the playfield and then remembers that tick; the window check runs between input events,
// whichever layer has the keyboard.
void CheckShooterTick(const shooter::Shooter& g, ShooterHistory& history, std::vector<Finding>& out);
void CheckShooterWindow(const shooter::Shooter& g, std::vector<Finding>& out);

}  // namespace kv::soak
