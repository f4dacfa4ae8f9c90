// The boss submarine: it comes after every twentieth sinking, shadows the ship from below and
// fires pairs of rising bombs; fifteen hits destroy it.
#include "subgame/sub_game.h"

namespace kv::subgame {

namespace {

constexpr int kBossHitPoints = 15;
constexpr int kSurface = 117;

// Two pixels towards the target, then the last pixel of an odd distance.
i16 StepTowards(i16 pos, i16 target) {
  int p = pos;
  if (p != target) p += target > p ? 2 : -2;
  if (p + 1 == target) ++p;
  if (p - 1 == target) --p;
  return Wrap16(p);
}

}  // namespace

void SubGame::CheckBossSpawn() {
  if (Mod(s.SubsSunk, 20) == 0 && s.SubJustSunk && !s.BossActive) {
    SpawnBoss();
    s.SubJustSunk = false;
  }
}

// The burst and the cooldown carry over from an earlier boss.
void SubGame::SpawnBoss() {
  s.BossActive = true;
  s.BossX = WholePart(2 * Rnd()) == 0 ? -kBossWidth : kFieldWidth;
  s.BossY = static_cast<i16>(WholePart(Rnd() * 200 + 130));
  s.BossTargetY = static_cast<i16>(WholePart(Rnd() * 200 + 130));
  s.BossTargetX = s.ShipX;
  s.BossHits = kBossHitPoints;
  PlaySound(SubSound::Boss);
}

// The boss's bombs keep rising after it is gone.
void SubGame::BossTick() {
  MoveBossBombs();
  if (!s.BossActive) return;
  BossRetarget();
  BossFireControl();
  s.BossX = StepTowards(s.BossX, s.BossTargetX);
  s.BossY = StepTowards(s.BossY, s.BossTargetY);
}

void SubGame::BossRetarget() {
  if (s.BossY == s.BossTargetY) s.BossTargetY = static_cast<i16>(WholePart(Rnd() * 200 + 130));
  if (s.BossX == s.BossTargetX) s.BossTargetX = Wrap16(WholePart(Rnd() * 40) + (s.ShipX - 20) + 1);
}

void SubGame::BossFireControl() {
  if (s.BossBurst != 0) {
    BossFireStep();
  } else if (s.BossCooldown != 0) {
    --s.BossCooldown;
  } else if (s.ShipX - 10 < s.BossX && s.BossX <= s.ShipX + 70) {
    s.BossBurst = static_cast<std::uint8_t>(WholePart(Rnd() * 15) + 10);
    s.BossCooldown = 25;
  }
}

void SubGame::BossFireStep() {
  if (s.BossBurst % 4 == 0) {
    FireBossBomb(s.BossX + 17);
    FireBossBomb(s.BossX + 55);
    PlaySound(SubSound::BossFire);
  }
  --s.BossBurst;
}

// Into the first free slot; with none free the bomb is not fired.
void SubGame::FireBossBomb(int x) {
  for (int slot = 1; slot <= Slots<BossBomb, 70>::kSlots; ++slot) {
    BossBomb& b = s.BossBombs[slot];
    if (b.active) continue;
    b = BossBomb{Wrap16(x), Wrap16(s.BossY + 1 + WholePart(Rnd() * 3)), true};
    return;
  }
}

void SubGame::MoveBossBombs() {
  for (int slot = 1; slot <= Slots<BossBomb, 70>::kSlots; ++slot) {
    BossBomb& b = s.BossBombs[slot];
    if (!b.active) continue;
    b.y = Wrap16(b.y - 3);
    if (b.x >= s.ShipX && b.x <= s.ShipX + kShipWidth && b.y >= s.ShipY && b.y <= s.ShipY + kShipHeight) {
      AddSubExplosion(b.x, b.y);
      s.Strength = Wrap16(s.Strength - 1);
      if (s.Strength < 1) GameOver();
      RemoveBossBomb(slot);
      continue;
    }
    if (b.y <= kSurface) RemoveBossBomb(slot);
  }
}

void SubGame::HitBoss() {
  if (s.BossHits > 1) {
    s.BossHits = Wrap16(s.BossHits - 1);
    return;
  }
  s.Strength = Wrap16(s.Strength + 5);
  s.Score = Add32(s.Score, 1000);
  AddSign(1000, s.BossX + 20, s.BossY);
  AddSubExplosion(s.BossX + 30, s.BossY + 5);
  AddSubExplosion(s.BossX + 60, s.BossY);
  s.BossActive = false;
  s.BossX = 0;
  s.BossY = 0;
  s.BossTargetX = 0;
  s.BossTargetY = 0;
}

}  // namespace kv::subgame
