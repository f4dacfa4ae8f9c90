#include "tools/soak/sub_invariants.h"

#include <string_view>

namespace kv::soak {

namespace {

using namespace kv::subgame;

struct SubView {
  const SubGame& game;
  const SubHistory& before;
};

struct SubInvariant {
  std::string_view name;
  Verdict (*check)(const SubView&);
};

// How many slots of a table are in use.
template <class Table, class InUse>
int Count(const Table& table, InUse inUse) {
  int n = 0;
  for (int slot = 1; slot <= Table::kSlots; ++slot) n += inUse(table[slot]) ? 1 : 0;
  return n;
}

bool IsEmpty(const Charge& c) { return c.x == 0 && c.y == 0; }
bool IsEmpty(const Submarine& m) {
  return m.x == 0 && m.y == 0 && m.points == 0 && m.direction == 0 && m.speed == 0 && m.sinking == 0;
}
bool IsEmpty(const Plane& p) {
  return p.x == 0 && p.y == 0 && p.direction == 0 && p.speed == 0 && p.bombsLeft == 0 && !p.armed;
}
bool IsEmpty(const Bomb& b) { return b.x == 0 && b.y == 0 && b.vx == 0; }
bool IsEmpty(const Explosion& e) { return e.x == 0 && e.y == 0 && e.frame == 0; }
bool IsEmpty(const BossBomb& b) { return b.x == 0 && b.y == 0; }

// An inactive slot holds zeros; an active one passes `good`. Reports the first slot that fails.
template <class Table, class Good>
Verdict EverySlot(const Table& table, Good good) {
  for (int slot = 1; slot <= Table::kSlots; ++slot) {
    const auto& r = table[slot];
    if (r.active ? !good(r) : !IsEmpty(r)) {
      return Values({{"slot", slot}, {"active", r.active ? 1 : 0}, {"x", r.x}, {"y", r.y}});
    }
  }
  return std::nullopt;
}

Verdict Ammo(const SubView& v) {
  if (Within(v.game.s.Ammo, 0, 7)) return std::nullopt;
  return Values({{"Ammo", v.game.s.Ammo}});
}

Verdict Ship(const SubView& v) {
  const SubState& s = v.game.s;
  if (Within(s.ShipX, 0, 340) && s.ShipY == 80 && Within(s.Facing, 1, 2)) return std::nullopt;
  return Values({{"ShipX", s.ShipX}, {"ShipY", s.ShipY}, {"Facing", s.Facing}});
}

Verdict Velocity(const SubView& v) {
  if (Within(v.game.s.ShipVelocity, -6 * kFixedOne, 6 * kFixedOne)) return std::nullopt;
  return Values({{"ShipVelocity", v.game.s.ShipVelocity}});
}

// Strength runs out only with the game over, which pauses the game for good.
Verdict Strength(const SubView& v) {
  const SubState& s = v.game.s;
  if (v.game.Over() ? s.Paused : s.Strength >= 1) return std::nullopt;
  return Values({{"Strength", s.Strength}, {"over", v.game.Over() ? 1 : 0}, {"paused", s.Paused ? 1 : 0}});
}

Verdict Charges(const SubView& v) {
  const SubState& s = v.game.s;
  const int active = Count(s.Charges, [](const Charge& c) { return c.active; });
  if (s.ChargesInFlight != active) return Values({{"ChargesInFlight", s.ChargesInFlight}, {"active", active}});
  // Dropped from the ship's bottom (y 123), gone at the sea floor.
  return EverySlot(s.Charges, [](const Charge& c) { return Within(c.x, 30, 370) && Within(c.y, 123, 359); });
}

Verdict Bombs(const SubView& v) {
  const SubState& s = v.game.s;
  const int active = Count(s.Bombs, [](const Bomb& b) { return b.active; });
  if (s.BombsInFlight != active) return Values({{"BombsInFlight", s.BombsInFlight}, {"active", active}});
  // Dropped 14 pixels below a plane, gone at the surface.
  return EverySlot(s.Bombs, [](const Bomb& b) {
    return Within(b.y, 19, 116) && Within(b.vx, -4 * kFixedOne, 4 * kFixedOne);
  });
}

Verdict Planes(const SubView& v) {
  const SubState& s = v.game.s;
  const int active = Count(s.Planes, [](const Plane& p) { return p.active; });
  if (s.PlanesAloft != active) return Values({{"PlanesAloft", s.PlanesAloft}, {"active", active}});
  return EverySlot(s.Planes, [](const Plane& p) {
    return Within(p.x, -31, 402) && Within(p.y, 5, 39) && Within(p.direction, 1, 2) && p.speed == 4 &&
           Within(p.bombsLeft, 0, 9);
  });
}

// A sunk submarine hit again counts as sunk again, so the count afloat may fall behind the table;
// it never passes the table's size.
Verdict Subs(const SubView& v) {
  const SubState& s = v.game.s;
  if (s.SubsAfloat > Slots<Submarine, 30>::kSlots) return Values({{"SubsAfloat", s.SubsAfloat}});
  return EverySlot(s.Subs, [](const Submarine& m) {
    if (!Within(m.direction, 1, 2) || !Within(m.sinking, 0, 9)) return false;
    if (m.sinking != 0) return m.speed == 0 && m.points == 0;
    return Within(m.speed, 1, 3) && Within(m.x, -38, 402) && Within(m.y, 130, 329);
  });
}

Verdict Explosions(const SubView& v) {
  return EverySlot(v.game.s.SubExplosions, [](const Explosion& e) { return Within(e.frame, 0, 11); });
}

// A sign lives 100 ticks and shows the points a sinking earned. (The tick its life runs out it
// keeps its last values; the next one clears it.)
Verdict Signs(const SubView& v) {
  const auto& signs = v.game.s.Signs;
  for (int slot = 1; slot <= Slots<Sign, 10>::kSlots; ++slot) {
    const Sign& sign = signs[slot];
    if (sign.life > 100 || (sign.life > 0 && sign.value < 0)) {
      return Values({{"slot", slot}, {"life", sign.life}, {"value", sign.value}, {"x", sign.x}, {"y", sign.y}});
    }
  }
  return std::nullopt;
}

// Present, the boss has 1 to 15 hits left and keeps to its depths; gone, it leaves no position.
Verdict Boss(const SubView& v) {
  const SubState& s = v.game.s;
  const bool ok = s.BossActive ? Within(s.BossHits, 1, 15) && Within(s.BossX, -70, 400) && Within(s.BossY, 130, 329)
                               : s.BossX == 0 && s.BossY == 0 && s.BossTargetX == 0 && s.BossTargetY == 0;
  if (ok && s.BossBurst <= 24 && s.BossCooldown <= 25) return std::nullopt;
  return Values({{"active", s.BossActive ? 1 : 0}, {"hits", s.BossHits}, {"x", s.BossX}, {"y", s.BossY},
                 {"targetX", s.BossTargetX}, {"targetY", s.BossTargetY}, {"burst", s.BossBurst},
                 {"cooldown", s.BossCooldown}});
}

// Fired just below the boss, gone at the surface.
Verdict BossBombs(const SubView& v) {
  return EverySlot(v.game.s.BossBombs,
                   [](const BossBomb& b) { return Within(b.y, 118, 332) && Within(b.x, -53, 455); });
}

Verdict TickCounter(const SubView& v) {
  if (v.game.Ticks() == (v.before.seen ? v.before.ticks + 1 : 1)) return std::nullopt;
  return Values({{"ticks", v.game.Ticks()}, {"before", v.before.ticks}});
}

Verdict Score(const SubView& v) {
  const SubState& s = v.game.s;
  if (!v.before.seen || (s.Score >= v.before.score && s.SubsSunk >= v.before.sunk)) return std::nullopt;
  return Values(
      {{"Score", s.Score}, {"before", v.before.score}, {"SubsSunk", s.SubsSunk}, {"sunkBefore", v.before.sunk}});
}

constexpr SubInvariant kInvariants[] = {
    {"ammo", Ammo},
    {"ship", Ship},
    {"velocity", Velocity},
    {"strength", Strength},
    {"charges", Charges},
    {"bombs", Bombs},
    {"planes", Planes},
    {"subs", Subs},
    {"explosions", Explosions},
    {"signs", Signs},
    {"boss", Boss},
    {"boss-bombs", BossBombs},
    {"tick-counter", TickCounter},
    {"score", Score},
};

}  // namespace

void CheckSubTick(const SubGame& game, SubHistory& history, std::vector<Finding>& out) {
  const SubView view{game, history};
  for (const SubInvariant& inv : kInvariants) {
    if (Verdict broken = inv.check(view)) out.push_back({inv.name, std::move(*broken)});
  }
  history = {true, game.Ticks(), game.s.Score, game.s.SubsSunk};
}

}  // namespace kv::soak
