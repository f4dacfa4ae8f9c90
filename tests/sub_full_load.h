#pragma once
// The submarine game at full load, for the allocation test and the benchmark.
#include "subgame/sub_state.h"

namespace kv::testing {

// Every slot of every table in use, spread over the field, and the boss present.
inline subgame::SubState FullSubState() {
  using namespace kv::subgame;
  SubState s;
  s.Strength = 30000;
  for (int i = 1; i <= 30; ++i) {
    s.Charges[i] = Charge{static_cast<i16>(13 * i), static_cast<i16>(130 + 7 * i), true};
    s.Subs[i] = Submarine{static_cast<i16>(12 * i), static_cast<i16>(140 + 6 * i), true, 40, static_cast<i16>(1 + i % 2),
                          static_cast<i16>(1 + i % 3), static_cast<i16>(i % 4 == 0 ? 3 : 0)};
    s.Bombs[i] = Bomb{static_cast<i16>(11 * i), static_cast<i16>(40 + 2 * i), true, 20000};
  }
  for (int i = 1; i <= 10; ++i) {
    s.Planes[i] = Plane{static_cast<i16>(35 * i), static_cast<i16>(5 + 3 * i), true, static_cast<i16>(1 + i % 2), 4, 3,
                        true};
    s.SubExplosions[i] = Explosion{static_cast<i16>(30 * i), static_cast<i16>(150 + 10 * i), true,
                                   static_cast<i16>(i % 11)};
    s.Signs[i] = Sign{static_cast<i16>(100 * i), static_cast<i16>(30 * i), static_cast<i16>(200 + 5 * i), 50};
  }
  for (int i = 1; i <= 70; ++i) s.BossBombs[i] = BossBomb{static_cast<i16>(5 * i), static_cast<i16>(200 + i), true};
  s.ChargesInFlight = 30;
  s.SubsAfloat = 30;
  s.PlanesAloft = 10;
  s.BombsInFlight = 30;
  s.BossActive = true;
  s.BossX = 150;
  s.BossY = 250;
  s.BossTargetX = 180;
  s.BossTargetY = 280;
  s.BossHits = 15;
  s.IgnoreKeysOnce = false;
  return s;
}

}  // namespace kv::testing
