/*
 * Folds the submarine game's whole state and its random generator into one 64-bit value through
 * StateHash. It adds the scalar fields first, then each table record by record, then the boss
 * fields, and last the generator's state and its count of draws. Each record type has its own
 * AddRecord overload, which adds that record's fields in the order they are declared.
 */
#include "subgame/state_hash.h"

namespace kv::subgame {

namespace {

// A field added to a record must be added here too; the sizes below fail to compile until it is.
static_assert(sizeof(Charge) == 6 && sizeof(Submarine) == 14 && sizeof(Plane) == 14 && sizeof(Bomb) == 12 &&
              sizeof(Explosion) == 8 && sizeof(Sign) == 8 && sizeof(BossBomb) == 6 && sizeof(SubState) == 1808);

void AddRecord(StateHash& h, const Charge& v) {
  h.Add(v.x);
  h.Add(v.y);
  h.Add(v.active);
}

void AddRecord(StateHash& h, const Submarine& v) {
  h.Add(v.x);
  h.Add(v.y);
  h.Add(v.active);
  h.Add(v.points);
  h.Add(v.direction);
  h.Add(v.speed);
  h.Add(v.sinking);
}

void AddRecord(StateHash& h, const Plane& v) {
  h.Add(v.x);
  h.Add(v.y);
  h.Add(v.active);
  h.Add(v.direction);
  h.Add(v.speed);
  h.Add(v.bombsLeft);
  h.Add(v.armed);
}

void AddRecord(StateHash& h, const Bomb& v) {
  h.Add(v.x);
  h.Add(v.y);
  h.Add(v.active);
  h.Add(v.vx);
}

void AddRecord(StateHash& h, const Explosion& v) {
  h.Add(v.x);
  h.Add(v.y);
  h.Add(v.active);
  h.Add(v.frame);
}

void AddRecord(StateHash& h, const Sign& v) {
  h.Add(v.value);
  h.Add(v.x);
  h.Add(v.y);
  h.Add(v.life);
}

void AddRecord(StateHash& h, const BossBomb& v) {
  h.Add(v.x);
  h.Add(v.y);
  h.Add(v.active);
}

template <class T, int N>
void AddTable(StateHash& h, const Slots<T, N>& table) {
  // Records() includes the unused slot 0, so each table adds N + 1 records: 31 for the charges and
  // 71 for the boss bombs.
  for (const T& record : table.Records()) AddRecord(h, record);
}

}  // namespace

std::uint64_t StateChecksum(const SubState& s, const Random& rng) {
  StateHash h;
  h.Add(s.ShipX);
  h.Add(s.ShipY);
  h.Add(s.ShipVelocity);
  h.Add(s.Facing);
  h.Add(s.Ammo);
  h.Add(s.Strength);
  h.Add(s.Score);
  h.Add(s.SubsSunk);
  h.Add(s.LastFireTime);
  h.Add(s.Paused);
  h.Add(s.IgnoreKeysOnce);
  h.Add(s.SubJustSunk);
  h.Add(s.ChargesInFlight);
  h.Add(s.SubsAfloat);
  h.Add(s.PlanesAloft);
  h.Add(s.BombsInFlight);
  AddTable(h, s.Charges);
  AddTable(h, s.Subs);
  AddTable(h, s.Planes);
  AddTable(h, s.Bombs);
  AddTable(h, s.SubExplosions);
  AddTable(h, s.Signs);
  AddTable(h, s.BossBombs);
  h.Add(s.BossActive);
  h.Add(s.BossX);
  h.Add(s.BossY);
  h.Add(s.BossTargetX);
  h.Add(s.BossTargetY);
  h.Add(s.BossHits);
  h.Add(s.BossBurst);
  h.Add(s.BossCooldown);
  // The generator's state and its count of draws both go in, so two runs with equal objects but a
  // different number of draws give the hash different input.
  h.Add(rng.State());
  h.Add(rng.Draws());
  return h.value();
}

}  // namespace kv::subgame
