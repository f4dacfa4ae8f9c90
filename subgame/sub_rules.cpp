// The rules of one tick: the ship, the charges and bombs, the submarines and planes, explosions
// and score signs.
#include <algorithm>
#include "subgame/sub_game.h"

namespace kv::subgame {

namespace {

constexpr int kMaxAmmo = 7;
constexpr int kFireGapMs = 300;
constexpr Fixed4 kTopSpeed = 6 * kFixedOne;
constexpr int kShipRightmost = 340;
constexpr int kChargeBottom = 360;
constexpr int kBombBottom = 117;

// A fixed value times n / d, rounded to a ten-thousandth, halves to even.
Fixed4 Scaled(Fixed4 v, int n, int d) { return static_cast<Fixed4>(RoundHalfEvenRatio(static_cast<i64>(v) * n, d)); }

// A pixel position moved by a fixed amount, rounded to the nearest pixel, halves to even.
i16 MovedBy(int pos, Fixed4 by) {
  // Example: pos 200 moved by -15900 is 198.41, which gives 198.
  return Wrap16(RoundHalfEvenRatio(static_cast<i64>(pos) * kFixedOne + by, kFixedOne));
}

// The first inactive slot of a table, or its last slot when none is free.
template <class Table>
int FreeSlotOrLast(const Table& table) {
  for (int slot = 1; slot <= Table::kSlots; ++slot) {
    if (!table[slot].active) return slot;
  }
  // A full table has its last slot overwritten rather than the new object dropped.
  return Table::kSlots;
}

}  // namespace

std::string_view SoundName(SubSound s) {
  switch (s) {
    case SubSound::Explo: return "explo";
    case SubSound::Hit: return "hit";
    case SubSound::Boss: return "boss";
    case SubSound::BossFire: return "BossFire";
  }
  // Reached only for a value outside the four named sounds.
  return {};
}

void SubGame::PlaySound(SubSound sound) {
  if (auto play = hooks_.playSound) play(sound);
}

void SubGame::Reseed() { rng.Reseed(hooks_.seedValue ? hooks_.seedValue() : 0); }

// Steps 4 to 15 of a pass of the loop.
void SubGame::Tick() {
  ++ticks_;
  // ammoCounter_ runs from 0 to 40, so Addammo comes every 41st tick. The spawn counter runs from
  // 0 to 15, so spawns are tried every 16th tick.
  if (ammoCounter_ == 40) {
    Addammo();
    ammoCounter_ = 0;
  } else {
    ++ammoCounter_;
  }
  if (spawnCounter_ == 15) {
    SpawnSub();
    SpawnPlane();
    spawnCounter_ = 0;
  } else {
    ++spawnCounter_;
  }
  DoKeys();
  CheckBossSpawn();
  MoveShots();
  MoveSubs();
  BossTick();
  MovePlanes();
  AgeExplosions();
  DropBombs();
  MoveSigns();
  // Painting last leaves Pic2 showing this tick's positions, which the next tick's hit tests read
  // through Solid.
  PaintBoard();
}

void SubGame::Addammo() {
  if (s.Ammo != kMaxAmmo) s.Ammo = Wrap16(s.Ammo + 1);
}

void SubGame::DoKeys() {
  // Start resets the state with IgnoreKeysOnce set, so the first tick after it reads no keys.
  if (s.IgnoreKeysOnce) {
    s.IgnoreKeysOnce = false;
    return;
  }
  const auto held = [this](int vk) { return hooks_.keyHeld && hooks_.keyHeld(vk); };
  if (held(kVkLeft)) {
    // From rest, or when moving left slower than 1, the speed jumps to -1.5 and then grows 6% a
    // tick: -15000 becomes -15900, then -16854, until the clamp at -6.
    if (s.ShipVelocity >= -kFixedOne) s.ShipVelocity = -15000;
    s.ShipVelocity = Scaled(s.ShipVelocity, 106, 100);
    s.Facing = 1;
  } else if (held(kVkRight)) {
    if (s.ShipVelocity <= kFixedOne) s.ShipVelocity = 15000;
    s.ShipVelocity = Scaled(s.ShipVelocity, 106, 100);
    s.Facing = 2;
  } else {
    // With no arrow held, the speed shrinks to 10/11 each tick: 60000 becomes 54545.
    s.ShipVelocity = Scaled(s.ShipVelocity, 10, 11);
  }
  // Firing comes before the move, so the charge leaves from the ship's position before this tick's
  // step.
  if (held(kVkSpace)) FireCharge();
  s.ShipVelocity = std::clamp(s.ShipVelocity, -kTopSpeed, kTopSpeed);
  s.ShipX = std::clamp<i16>(MovedBy(s.ShipX, s.ShipVelocity), 0, kShipRightmost);
}

void SubGame::FireCharge() {
  const std::int64_t now = hooks_.clock ? hooks_.clock() : 0;
  // The design's clock counts from the machine's start, so the very first drop is never held back.
  const bool rested = s.LastFireTime == 0 || now - s.LastFireTime >= kFireGapMs;
  // A drop needs 300 ms since the last one, ammo left, and fewer than 30 charges falling.
  if (!rested || s.Ammo <= 0 || s.ChargesInFlight >= Slots<Charge, 30>::kSlots) return;
  s.LastFireTime = now;
  s.Ammo = Wrap16(s.Ammo - 1);
  s.ChargesInFlight = Wrap16(s.ChargesInFlight + 1);
  Charge& c = s.Charges[FreeSlotOrLast(s.Charges)];
  // The charge starts 30 px right of the ship's x, at the ship's bottom edge.
  c = Charge{Wrap16(s.ShipX + 30), Wrap16(s.ShipY + kShipHeight), true};
}

// d = 2 enters from the right, moving left (direction 1); d = 1 from the left at leftEdge.
void SubGame::EnterFromASide(i16& x, i16& direction, int leftEdge) {
  if (WholePart(2 * Rnd() + 1) == 2) {
    x = 402;
    direction = 1;
  } else {
    x = static_cast<i16>(leftEdge);
    direction = 2;
  }
}

void SubGame::SpawnSub() {
  // No submarine spawns while the boss is present or while all 30 are counted afloat.
  if (s.SubsAfloat == Slots<Submarine, 30>::kSlots || s.BossActive) return;
  Reseed();
  // The test tightens as the sea fills: with none afloat it is Rnd * 130 < 32, and with 20 afloat
  // it is < 12.
  if (!(Rnd() * 130 < 32 - s.SubsAfloat)) return;
  s.SubsAfloat = Wrap16(s.SubsAfloat + 1);
  Submarine& sub = s.Subs[FreeSlotOrLast(s.Subs)];
  sub = Submarine{};
  sub.active = true;
  EnterFromASide(sub.x, sub.direction, -38);
  sub.y = static_cast<i16>(WholePart(Rnd() * 200 + 130));
  Reseed();
  const int r = WholePart(Rnd() * 100 + 1);
  // An r of 80 or more gives speed 3, 50 to 79 gives speed 2, and anything lower gives 1. For
  // example, y 200 at speed 2 is worth 200 * 2 * 2 / 8 = 100 points.
  sub.speed = r >= 80 ? 3 : r >= 50 ? 2 : 1;
  // y / 8 * 2 * speed, rounded: deeper and faster submarines are worth more.
  sub.points = Wrap16(RoundHalfEvenRatio(static_cast<i64>(sub.y) * 2 * sub.speed, 8));
}

void SubGame::SpawnPlane() {
  if (s.PlanesAloft == Slots<Plane, 10>::kSlots) return;
  Reseed();
  // Unlike submarines, planes face one fixed test, Rnd * 130 < 20, however many are aloft below
  // ten.
  if (!(Rnd() * 130 < 20)) return;
  s.PlanesAloft = Wrap16(s.PlanesAloft + 1);
  Plane& p = s.Planes[FreeSlotOrLast(s.Planes)];
  p = Plane{};
  p.active = true;
  EnterFromASide(p.x, p.direction, -31);
  p.y = static_cast<i16>(WholePart(Rnd() * 35 + 5));
  p.speed = 4;
}

// Each slot moves its charge and then its bomb.
void SubGame::MoveShots() {
  for (int slot = 1; slot <= Slots<Charge, 30>::kSlots; ++slot) {
    if (s.Charges[slot].active) {
      Charge& c = s.Charges[slot];
      // A step of 1.8 px from a whole y always rounds to 2, so a charge falls 2 px a tick.
      c.y = MovedBy(c.y, 18000);
      CheckChargeHit(slot);
      // CheckChargeHit may already have cleared the slot, so active is read again. A charge
      // reaching y 360 without a hit simply vanishes.
      if (s.Charges[slot].active && s.Charges[slot].y >= kChargeBottom) RemoveCharge(slot);
    }
    if (s.Bombs[slot].active) {
      Bomb& b = s.Bombs[slot];
      // vx loses a tenth each tick (40000, 36000, 32400), so a bomb drifts less and less sideways
      // while it falls 2 px a tick.
      b.vx -= Scaled(b.vx, 1, 10);
      b.x = MovedBy(b.x, b.vx);
      b.y = Wrap16(b.y + 2);
      CheckBombHit(slot);
      if (s.Bombs[slot].active && s.Bombs[slot].y >= kBombBottom) RemoveBomb(slot);
    }
  }
}

void SubGame::RemoveCharge(int slot) {
  s.Charges.Clear(slot);
  s.ChargesInFlight = Wrap16(s.ChargesInFlight - 1);
}

void SubGame::RemoveBomb(int slot) {
  s.Bombs.Clear(slot);
  s.BombsInFlight = Wrap16(s.BombsInFlight - 1);
}

void SubGame::CheckChargeHit(int slot) {
  const Charge c = s.Charges[slot];
  struct Point {
    int x, y;
  };
  // The corners are tested in order (top-left, top-right, bottom-right, bottom-left), and the
  // first solid one is the point used for the boss and submarine tests.
  const std::array<Point, 4> corners{{{c.x, c.y},
                                      {c.x + kChargeSize, c.y},
                                      {c.x + kChargeSize, c.y + kChargeSize},
                                      {c.x, c.y + kChargeSize}}};
  std::array<bool, 4> hits{};
  for (std::size_t i = 0; i < corners.size(); ++i) hits[i] = Solid(corners[i].x, corners[i].y);
  const auto first = std::find(hits.begin(), hits.end(), true);
  if (first == hits.end()) return;
  const Point p = corners[static_cast<std::size_t>(first - hits.begin())];
  if (s.BossActive && p.x >= s.BossX && p.x <= s.BossX + kBossWidth && p.y >= s.BossY &&
      p.y <= s.BossY + kBossHeight) {
    HitBoss();
  }
  // Every submarine whose box holds the point sinks, so overlapping ones go down together. SinkSub
  // ignores inactive slots.
  for (int sub = 1; sub <= Slots<Submarine, 30>::kSlots; ++sub) {
    const Submarine& m = s.Subs[sub];
    if (p.x >= m.x && p.x <= m.x + kSubWidth && p.y >= m.y && p.y <= m.y + kSubHeight) SinkSub(sub);
  }
  AddSubExplosion(c.x, c.y);
  RemoveCharge(slot);
}

void SubGame::CheckBombHit(int slot) {
  const Bomb& b = s.Bombs[slot];
  // Any silhouette in the collision layer stops a bomb and costs one point of strength.
  if (!Solid(b.x, b.y)) return;
  s.Strength = Wrap16(s.Strength - 1);
  RemoveBomb(slot);
  PlaySound(SubSound::Hit);
  // Strength below 1 ends the game, and GameOver then holds it at 0.
  if (s.Strength < 1) GameOver();
}

void SubGame::SinkSub(int slot) {
  Submarine& m = s.Subs[slot];
  if (!m.active) return;
  s.Score = Add32(s.Score, m.points);
  AddSign(m.points, m.x, m.y);
  s.SubsSunk = Wrap16(s.SubsSunk + 1);
  s.SubsAfloat = Wrap16(s.SubsAfloat - 1);
  // Points are zeroed only after the score and the sign have used them.
  m.points = 0;
  m.speed = 0;
  m.sinking = 1;
  s.SubJustSunk = true;
}

void SubGame::MoveSubs() {
  for (int slot = 1; slot <= Slots<Submarine, 30>::kSlots; ++slot) {
    Submarine& m = s.Subs[slot];
    if (!m.active) continue;
    // A sinking sub drops 3 px a tick while sinking counts 1 to 9, and its slot is cleared on the
    // ninth tick, 27 px below where it was hit. SinkSub has already lowered SubsAfloat.
    if (m.sinking != 0) {
      m.y = Wrap16(m.y + 3);
      if (m.sinking == 9) {
        s.Subs.Clear(slot);
        continue;
      }
      ++m.sinking;
    } else {
      m.x = Wrap16(m.direction == 1 ? m.x - m.speed : m.x + m.speed);
    }
    // Moving past -38 on the left or 402 on the right frees the slot and lowers the afloat count.
    if (m.x < -38 || m.x > 402) {
      s.SubsAfloat = Wrap16(s.SubsAfloat - 1);
      s.Subs.Clear(slot);
    }
  }
}

void SubGame::MovePlanes() {
  for (int slot = 1; slot <= Slots<Plane, 10>::kSlots; ++slot) {
    Plane& p = s.Planes[slot];
    if (!p.active) continue;
    // Planes move a fixed 4 px a tick in their direction.
    p.x = Wrap16(p.direction == 1 ? p.x - 4 : p.x + 4);
    if (p.x < -31 || p.x > 402) {
      s.PlanesAloft = Wrap16(s.PlanesAloft - 1);
      s.Planes.Clear(slot);
    }
  }
}

void SubGame::DropBombs() {
  for (int slot = 1; slot <= Slots<Plane, 10>::kSlots; ++slot) {
    Plane& p = s.Planes[slot];
    // A plane is given bombs only once: when it is active, not yet armed, and its x lies strictly
    // between ShipX and ShipX + 60, it gets WholePart(Rnd * 7 + 3) bombs and is marked armed.
    if (p.bombsLeft <= 0) {
      const bool overShip = s.ShipX < p.x && p.x < s.ShipX + kShipWidth;
      if (!p.active || p.armed || !overShip) continue;
      Reseed();
      p.bombsLeft = static_cast<i16>(WholePart(Rnd() * 7 + 3));
      p.armed = true;
    }
    // After that it drops one bomb a tick until bombsLeft reaches 0, wherever the ship is. A full
    // bomb table ends the loop, so no later plane drops a bomb this tick.
    if (s.BombsInFlight == Slots<Bomb, 30>::kSlots) return;
    s.BombsInFlight = Wrap16(s.BombsInFlight + 1);
    p.bombsLeft = Wrap16(p.bombsLeft - 1);
    Bomb& b = s.Bombs[FreeSlotOrLast(s.Bombs)];
    b.active = true;
    // Bombs start at 4 px a tick sideways in the plane's direction. They are released 20 px in
    // from a left-moving plane's x, 4 px in from a right-moving one's, and 14 px below the plane's
    // top.
    b.vx = p.direction == 2 ? 4 * kFixedOne : -4 * kFixedOne;
    b.x = Wrap16(p.direction == 1 ? p.x + 20 : p.x + 4);
    b.y = Wrap16(p.y + 14);
  }
}

void SubGame::AddSubExplosion(int x, int y) {
  PlaySound(SubSound::Explo);
  Explosion& e = s.SubExplosions[FreeSlotOrLast(s.SubExplosions)];
  // The explosion image sits 30 px left of and 25 px above the point, starting at frame 0.
  e = Explosion{Wrap16(x - 30), Wrap16(y - 25), true, 0};
}

void SubGame::AgeExplosions() {
  for (int slot = 1; slot <= Slots<Explosion, 10>::kSlots; ++slot) {
    Explosion& e = s.SubExplosions[slot];
    if (!e.active) continue;
    // Each tick adds a frame until it passes 10, and the slot is then cleared.
    if (e.frame > 10) {
      s.SubExplosions.Clear(slot);
    } else {
      ++e.frame;
    }
  }
}

void SubGame::AddSign(int value, int x, int y) {
  for (int slot = 1; slot <= Slots<Sign, 10>::kSlots; ++slot) {
    Sign& sign = s.Signs[slot];
    // A sign takes the first slot with no life left; when all ten are in use, the value is not
    // shown.
    if (sign.life != 0) continue;
    // The sign starts 10 px right of the point with 100 ticks of life.
    sign = Sign{Wrap16(value), Wrap16(x + 10), Wrap16(y), 100};
    return;
  }
}

// The sign rises a pixel a tick and wobbles by about two pixels; Mod keeps the sign of x, so one
// left of x = 0 runs away to the left instead.
void SubGame::MoveSigns() {
  for (int slot = 1; slot <= Slots<Sign, 10>::kSlots; ++slot) {
    Sign& sign = s.Signs[slot];
    if (sign.life > 0) {
      --sign.life;
      sign.y = Wrap16(sign.y - 1);
      if (Mod(sign.x, 5) == 2) sign.x = Wrap16(sign.x + 1);
      // Example: x 10 runs 8, 9, 11, 10 and round again, since x' = x + Mod(x, 5) - 2. A remainder
      // of 2 is first nudged to 3, so no step stands still.
      sign.x = Wrap16(Mod(sign.x, 5) + sign.x - 2);
    } else {
      // A slot with no life left is zeroed whole.
      sign = Sign{};
    }
  }
}

// A second call in the same tick (two hits at once) only keeps the strength at 0: one box, one
// way back to the launcher.
void SubGame::GameOver() {
  s.Paused = true;
  s.Strength = 0;
  if (over_) return;
  over_ = true;
  if (auto over = hooks_.gameOver) over();
}

}  // namespace kv::subgame
