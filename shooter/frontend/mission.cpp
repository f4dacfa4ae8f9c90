/*
 * Starts, resumes and ends a mission. StartMission runs the reset helpers below only when
 * GameInitialised is 0. ResetCounters then sets that flag, so a resume from the pause menu skips
 * the helpers and only restarts the frame timer and the one-second timer. PlayerDeath stops play
 * and hands the ship to the autopilot. It then writes the end-of-game report through WriteReport,
 * which replaces HiScore.txt only when the new score beats the stored one.
 */
#include "shooter/frontend/mission.h"

#include <iostream>

#include "shooter/content/equipment.h"
#include "shooter/core/drawing.h"
#include "shooter/frontend/effects.h"
#include "shooter/frontend/report.h"
#include "shooter/frontend/sound.h"
#include "platform/files.h"
#include "shooter/frontend/hud.h"
#include "shooter/frontend/hud_bars.h"

namespace kv::shooter {

static void ResetShip(GameState& s) {
  s.MessageTimer = 0;
  // The lock makes PlayLayer_KeyDown ignore the movement and fire keys while the script flies the
  // ship in.
  s.ShipLocked = kTrue;
  s.MainGunBroken = s.SideGunBroken = s.GeneratorBroken = s.EngineBroken = 0;
  s.ShipX = 2720;
  s.ShipY = 8440;  // below the visible band; the script flies the ship in
  s.MoveKeys = {0, 0, 0, 0};
}

static void FreeTables(GameState& s) {
  for (Shot& shot : s.PlayerShots) shot.Active = 0;
  for (EnemyShot& shot : s.EnemyShots) shot.Active = 0;
  // Only enemy slots kEnemyFirst to kEnemyLast are freed; any other entries of Enemies keep their
  // state.
  for (int i = kEnemyFirst; i <= kEnemyLast; ++i) s.Enemies[static_cast<std::size_t>(i)].Active = 0;
  for (PowerUp& p : s.PowerUps) p.Active = 0;
}

static void FitEquipment(Shooter& g) {
  GameState& s = g.st;
  s.MainGunLevel = 1;
  s.SideGunLevel = 1;
  s.ShieldUp = kTrue;
  s.SpecialReady = kTrue;
  s.ShieldBarFlag = 0;
  s.SpecialBarFlag = 0;
  // Equip slots 2, 3 and 5 index the capacity, rate and speed tables, and each pair of bars is
  // sized to the capacity it shows.
  const auto special = static_cast<std::size_t>(s.Equip[2]);
  const auto shield = static_cast<std::size_t>(s.Equip[3]);
  const auto engine = static_cast<std::size_t>(s.Equip[5]);
  s.SpecialCapacity = kCapacities[special];
  SetBarWidth(g, Bar::SpecialCharge, s.SpecialCapacity);
  SetBarWidth(g, Bar::SpecialRecharge, s.SpecialCapacity);
  s.ShieldCapacity = kCapacities[shield];
  SetBarWidth(g, Bar::ShieldCharge, s.ShieldCapacity);
  SetBarWidth(g, Bar::ShieldRecharge, s.ShieldCapacity);
  s.ShieldRate = kShieldRates[shield];
  s.EngineSpeed = kEngineSpeeds[engine];
  s.EngineRate = kEngineRates[engine];
  // These captions match the gun levels of 1 set above.
  g.hud.Stt_LVL_MG->SetCaption("MG  1.0");
  g.hud.Stt_LVL_SG->SetCaption("SG   1.0");
}

// Each star from its own random numbers, covering the visible part of the playfield.
static void DealStars(Shooter& g) {
  GameState& s = g.st;
  // DetailLevel + 1 stars are dealt, never more than kStarSlots; a detail level of 29 deals 30
  // stars, and any stars above that keep their old values.
  for (int i = 0; i <= s.DetailLevel && i < kStarSlots; ++i) {
    Star& star = s.Stars[static_cast<std::size_t>(i)];
    star.X = ToI16(g.rng.Next() * 4920 + 720);
    star.Y = ToI16(g.rng.Next() * 6480 + 1440);
    star.Speed = ToI16(g.rng.Next() * 40 + 10);
    star.Shade = ToI16(g.rng.Next() * 2 + 1);
  }
}

static void ResetCounters(Shooter& g) {
  GameState& s = g.st;
  // With this flag set, the next StartMission is a resume and skips every reset helper.
  s.GameInitialised = kTrue;
  s.MainGunCooldown = 0;
  s.SideGunCooldown = 0;
  s.FireHeld = 0;
  s.Score = 0;
  s.ShieldHitMark = 0;
  s.DeathFlag = 0;
  g.hud.Wait_label2->Visible = false;
  s.StatsBarMove = s.BannerMove = s.BossBarMove = s.BannerHold = 0;
  s.FrameCount = 0;
  s.Kills = 0;
  s.LastBossDestroyed = 0;
  s.FlashFlag = 0;
  s.BossKillFrames = {0, 0, 0, 0, 0};
  // -1 means that no boss is waiting for a free slot.
  s.WaitingBossSet = -1;
}

static void LoadExplosionSounds(Shooter& g) {
  for (int i = 0; i < 8; ++i) {
    // Voices 0 to 3 get the small explosion and voices 4 to 7 the big one, matching PlaySfx 100
    // and 101.
    g.sound.MPS[static_cast<std::size_t>(i)]->Open(g.ProgramFile(i < 4 ? "\\sound\\splode.wav" : "\\sound\\bplode.wav"));
  }
}

// A new game resets everything; resuming from the pause menu only restarts the timers.
void StartMission(Shooter& g) {
  GameState& s = g.st;
  if (s.GameInitialised == 0) {
    s.FpsSeconds = 0;
    s.FramesTotal = 0;
    ResetHud(g);
    ResetShip(s);
    FreeTables(s);
    FitEquipment(g);
    DealStars(g);
    g.Play_Layer->SetBackColor(0x000000);
    ResetCounters(g);
    LoadExplosionSounds(g);
  }
  // Both counters restart on every start and every resume, so the report's average frame rate
  // covers play since the last start or resume.
  s.FramesTotal = 0;
  s.FpsSeconds = 0;
  g.tmOneFrame->SetEnabled(true);
  g.tmOneSecond->SetEnabled(true);
}

void PlayerDeath(Shooter& g) {
  GameState& s = g.st;
  s.DeathFlag = 1;  // the frame loop flashes the playfield
  const PixelSize ship = PictureSize(g, 0);
  // The explosion is centred on the ship: half of the picture size times 15 is added to each
  // coordinate and rounded half to even, so a width of 20 adds 150.
  AddExplosion(g, static_cast<int>(RoundHalfEven(s.ShipX + ship.w * 15 / 2.0)),
               static_cast<int>(RoundHalfEven(s.ShipY + ship.h * 15 / 2.0)), 1);
  ShowMessage(g, g.def.deathLine, 0, 0);
  PlaySfx(g, 101);
  s.ShipLocked = kTrue;
  s.AutoPilot = kTrue;  // keys ignored
  s.StatsBarMove = 1;
  s.FireHeld = 0;
  s.MoveKeys = {0, 0, 0, 0};
  // The ship is moved only after the explosion position has been taken from it.
  s.ShipX = 0;
  s.ShipY = 0;
  // The report is written before FrameCount changes, so its duration is the number of frames
  // actually played.
  WriteReport(g);
  s.FrameCount = -300;  // the frame loop runs the game-over sequence from here
  // A boss still waiting for a free slot would otherwise fly in during the game-over sequence.
  s.WaitingBossSet = -1;
}

void WriteReport(Shooter& g) {
  GameState& s = g.st;
  const auto file = g.DataFile("HiScore.txt");
  const std::optional<i64> stored = StoredHighScore(file);
  // A zero second count becomes 1 before the report divides by it.
  if (s.FpsSeconds == 0) s.FpsSeconds = 1;
  if (!stored) {
    std::cerr << "korvane: " << file.string() << " cannot be read; it is kept and this game's report is not written\n";
    return;
  }
  // Only a strictly higher score replaces the report; a tie keeps the old one.
  if (*stored >= s.Score) return;
  ReportFacts facts;
  facts.score = s.Score;
  // The equipment names are the captions that SetEquipName left on the equipment labels.
  for (int i = 0; i < 6; ++i) facts.equipment[static_cast<std::size_t>(i)] = g.menus.WBox[static_cast<std::size_t>(i)]->Caption();
  facts.frames = s.FrameCount;
  facts.kills = s.Kills;
  facts.lastBossDestroyed = s.LastBossDestroyed == kTrue;
  facts.framesTotal = s.FramesTotal;
  facts.fpsSeconds = s.FpsSeconds;
  if (auto written = files::WriteFileAtomically(file, FormatReport(facts)); !written.ok()) {
    std::cerr << "korvane: " << written.error() << "; the old report is kept\n";
  }
}

}  // namespace kv::shooter
