#pragma once
// The submarine game's state: the ship, the counters and the fixed tables of objects, all
// indexed from slot 1. Positions are whole pixels of the 400 x 360 playfield, y growing
// downwards.
#include <array>
#include <cassert>
#include <cstdint>

#include "platform/numbers.h"

namespace kv::subgame {

inline constexpr int kFieldWidth = 400;
inline constexpr int kFieldHeight = 360;
inline constexpr int kLayerWidth = 404;
inline constexpr int kLayerHeight = 364;

// Values with four decimals, held as whole ten-thousandths so that every result can be rounded
// exactly: 1.5 is 15000.
using Fixed4 = std::int32_t;
inline constexpr Fixed4 kFixedOne = 10000;

// A fixed-size table whose slots run from 1 to N; an inactive slot holds zeros.
template <class T, int N>
class Slots {
 public:
  static constexpr int kSlots = N;
  T& operator[](int slot) {
    assert(slot >= 1 && slot <= N);
    return records_[static_cast<std::size_t>(slot)];
  }
  const T& operator[](int slot) const {
    assert(slot >= 1 && slot <= N);
    return records_[static_cast<std::size_t>(slot)];
  }
  void Clear(int slot) { (*this)[slot] = T{}; }
  // Every record, the unused slot 0 first; for checksums.
  const std::array<T, N + 1>& Records() const { return records_; }
  void ClearAll() { records_.fill(T{}); }
  bool operator==(const Slots&) const = default;

 private:
  std::array<T, N + 1> records_{};  // slot 0 is never used
};

struct Charge {
  i16 x = 0;
  i16 y = 0;
  bool active = false;

  bool operator==(const Charge&) const = default;
};

struct Submarine {
  i16 x = 0;
  i16 y = 0;
  bool active = false;
  i16 points = 0;
  i16 direction = 0;  // 1 moving left, 2 moving right
  i16 speed = 0;      // 1..3
  i16 sinking = 0;    // 0 afloat, 1..9 ticks of sinking

  bool operator==(const Submarine&) const = default;
};

struct Plane {
  i16 x = 0;
  i16 y = 0;
  bool active = false;
  i16 direction = 0;  // 1 moving left, 2 moving right
  i16 speed = 0;
  i16 bombsLeft = 0;
  bool armed = false;

  bool operator==(const Plane&) const = default;
};

struct Bomb {
  i16 x = 0;
  i16 y = 0;
  bool active = false;
  Fixed4 vx = 0;

  bool operator==(const Bomb&) const = default;
};

struct Explosion {
  i16 x = 0;
  i16 y = 0;
  bool active = false;
  i16 frame = 0;  // 0..11

  bool operator==(const Explosion&) const = default;
};

struct Sign {
  i16 value = 0;
  i16 x = 0;
  i16 y = 0;
  std::uint8_t life = 0;  // 0: the slot is free

  bool operator==(const Sign&) const = default;
};

struct BossBomb {
  i16 x = 0;
  i16 y = 0;
  bool active = false;

  bool operator==(const BossBomb&) const = default;
};

struct SubState {
  i16 ShipX = 200;
  i16 ShipY = 80;
  Fixed4 ShipVelocity = 0;
  std::uint8_t Facing = 1;  // 1 facing left, 2 facing right
  i16 Ammo = 7;
  i16 Strength = 20;
  i32 Score = 0;
  i16 SubsSunk = 0;
  std::int64_t LastFireTime = 0;
  bool Paused = false;
  bool IgnoreKeysOnce = true;
  bool SubJustSunk = false;
  i16 ChargesInFlight = 0;
  i16 SubsAfloat = 0;
  i16 PlanesAloft = 0;
  i16 BombsInFlight = 0;

  Slots<Charge, 30> Charges;
  Slots<Submarine, 30> Subs;
  Slots<Plane, 10> Planes;
  Slots<Bomb, 30> Bombs;
  Slots<Explosion, 10> SubExplosions;
  Slots<Sign, 10> Signs;
  Slots<BossBomb, 70> BossBombs;

  bool BossActive = false;
  i16 BossX = 0;
  i16 BossY = 0;
  i16 BossTargetX = 0;
  i16 BossTargetY = 0;
  i16 BossHits = 0;
  std::uint8_t BossBurst = 0;
  std::uint8_t BossCooldown = 0;

  bool operator==(const SubState&) const = default;
};

// Sizes the rules use.
inline constexpr int kShipWidth = 60;  // the box boss bombs hit
inline constexpr int kShipHeight = 43;
inline constexpr int kChargeSize = 6;
inline constexpr int kSubWidth = 36;
inline constexpr int kSubHeight = 10;
inline constexpr int kBossWidth = 70;
inline constexpr int kBossHeight = 34;

}  // namespace kv::subgame
