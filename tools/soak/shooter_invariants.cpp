#include "tools/soak/shooter_invariants.h"

#include <algorithm>
#include <array>
#include <span>
#include <string_view>

#include "shooter/content/enemy_catalogue.h"
#include "shooter/content/equipment.h"
#include "shooter/content/explosion_kinds.h"
#include "shooter/content/spawn_sets.h"
#include "shooter/content/weapon_tables.h"
#include "shooter/frontend/hud_bars.h"

namespace kv::soak {

namespace {

using namespace kv::shooter;

struct ShooterView {
  const Shooter& game;
  const ShooterHistory& before;
};

struct ShooterInvariant {
  std::string_view name;
  Verdict (*check)(const ShooterView&);
};

// The playfield surface: 6375 x 8655 twips, 425 x 577 pixels.
constexpr int kFieldWidthTwips = 6375;
constexpr int kFieldHeightTwips = 8655;

bool IsFlag(i16 v) { return v == 0 || v == kTrue; }

struct Named {
  std::string_view name;
  long long value;
  long long lo, hi;
};

// The first value outside its range, as "name=value allowed=lo..hi".
Verdict FirstOutOfRange(std::initializer_list<Named> values) {
  for (const Named& n : values) {
    if (!Within(n.value, n.lo, n.hi)) {
      return std::string(n.name) + "=" + std::to_string(n.value) + " allowed=" + std::to_string(n.lo) + ".." +
             std::to_string(n.hi);
    }
  }
  return std::nullopt;
}

int PicturesIn(const Shooter& g, int list) { return (*g.def.lists)[static_cast<std::size_t>(list)].count; }
PixelSize SizeOf(const Shooter& g, int list) { return (*g.def.lists)[static_cast<std::size_t>(list)].size; }

bool EquipmentValid(const GameState& s) {
  for (std::size_t i = 0; i < s.Equip.size(); ++i) {
    if (!Within(s.Equip[i], 0, kEquipHighest[i])) return false;
  }
  return true;
}

// --- tables -------------------------------------------------------------------------------

bool KnownMotion(i16 m) {
  constexpr std::array<i16, 8> kMotions{7, 8, 9, 72, 73, 79, 92, 93};
  return std::find(kMotions.begin(), kMotions.end(), m) != kMotions.end();
}

// Every shot that outlived its move is on the field; its picture is one its weapon's list holds
// (a special slot may also hold a field's growing frame, up to 21); a scatter shot (motion 79)
// flies by its slot's homing entries, which only the first 151 slots have.
Verdict PlayerShots(const ShooterView& v) {
  const GameState& s = v.game.st;
  if (!EquipmentValid(s)) return std::nullopt;  // reported by "equipment"
  for (int i = 0; i < kPlayerShotSlots; ++i) {
    const Shot& shot = s.PlayerShots[static_cast<std::size_t>(i)];
    if (!IsFlag(shot.Active)) return Values({{"slot", i}, {"Active", shot.Active}});
    if (shot.Active != kTrue) continue;
    int frames = 21;
    if (i <= kMainGunLast) frames = PicturesIn(v.game, kMainGunList[static_cast<std::size_t>(s.Equip[0])]);
    else if (i <= kSideGunLast) frames = PicturesIn(v.game, kSideGunList[static_cast<std::size_t>(s.Equip[1])]);
    const bool onField = Within(shot.X, 720, 5655) && shot.Y > 1200 && shot.Y < kFieldHeightTwips;
    const bool homing = shot.Motion != 79 || i < static_cast<int>(s.Persist.HomingStartX.size());
    if (!KnownMotion(shot.Motion) || !onField || !homing || !Within(shot.Frame, 1, frames)) {
      return Values({{"slot", i}, {"Frame", shot.Frame}, {"frames", frames}, {"X", shot.X}, {"Y", shot.Y},
                     {"Motion", shot.Motion}});
    }
  }
  return std::nullopt;
}

bool IsEnemyKind(int sprite) {
  return std::any_of(kEnemyKinds.begin(), kEnemyKinds.end(),
                     [sprite](const EnemyKind& k) { return k.sprite == sprite; });
}

bool IsBossBehaviour(int b) {
  return b == kBossPatrol || b == kBossSway || b == kBossDiamond || b == kBossGuard || b == kBossSquare;
}

bool IsBehaviour(int b) {
  return IsBossBehaviour(b) || b == kStraightDown || b == kBurstDown || b == kVeerRight || b == kVeerLeft ||
         b == kBraking || b == kSlideRight || b == kSlideLeft || b == kAsteroid;
}

Verdict EnemyRecord(int slot, const Enemy& e) {
  return Values({{"slot", slot}, {"Active", e.Active}, {"Sprite", e.Sprite}, {"Frame", e.Frame}, {"HP", e.HP},
                 {"MaxHP", e.MaxHP}, {"Behaviour", e.Behaviour}, {"IsBoss", e.IsBoss}});
}

// Slot 0 stays empty; a live enemy is a known kind with a picture of its list, hit points left
// and a boss flag that matches its program.
Verdict Enemies(const ShooterView& v) {
  const GameState& s = v.game.st;
  if (s.Enemies[0].Active != 0) return EnemyRecord(0, s.Enemies[0]);
  for (int i = kEnemyFirst; i <= kEnemyLast; ++i) {
    const Enemy& e = s.Enemies[static_cast<std::size_t>(i)];
    if (!IsFlag(e.Active) || !IsFlag(e.IsBoss)) return EnemyRecord(i, e);
    if (e.Active != kTrue) continue;
    if (!IsEnemyKind(e.Sprite) || !Within(e.Frame, 1, PicturesIn(v.game, e.Sprite)) || !Within(e.HP, 1, e.MaxHP) ||
        !IsBehaviour(e.Behaviour) || (e.IsBoss == kTrue) != IsBossBehaviour(e.Behaviour)) {
      return EnemyRecord(i, e);
    }
  }
  return std::nullopt;
}

// An enemy that has moved lies inside the bounds that remove it; one of age 0 has just entered
// (or a boss just came back home) and has not moved yet.
Verdict EnemyPositions(const ShooterView& v) {
  const GameState& s = v.game.st;
  for (int i = kEnemyFirst; i <= kEnemyLast; ++i) {
    const Enemy& e = s.Enemies[static_cast<std::size_t>(i)];
    if (e.Active != kTrue || e.Age == 0 || !IsEnemyKind(e.Sprite)) continue;
    const PixelSize size = SizeOf(v.game, e.Sprite);
    if (e.X <= 0 || e.X + size.w * 15 >= 6360 || e.Y < 0 || e.Y + size.h * 15 >= 8640) {
      return Values({{"slot", i}, {"X", e.X}, {"Y", e.Y}, {"w", size.w}, {"h", size.h}, {"Age", e.Age}});
    }
  }
  return std::nullopt;
}

Verdict EnemyShots(const ShooterView& v) {
  const GameState& s = v.game.st;
  for (int i = 0; i < kEnemyShotSlots; ++i) {
    const EnemyShot& shot = s.EnemyShots[static_cast<std::size_t>(i)];
    if (!IsFlag(shot.Active)) return Values({{"slot", i}, {"Active", shot.Active}});
    if (shot.Active != kTrue) continue;
    // The kinds enemies carry: the pellets and fireballs, and the asteroids' unused 0..4.
    const bool kind = Within(shot.Kind, 0, 4) || FindBulletKind(shot.Kind) != nullptr;
    if (!kind || shot.Homing != 1 || shot.Slowness < 1 || !Within(shot.X, 560, 5760) || !Within(shot.Y, 1280, 8040)) {
      return Values({{"slot", i}, {"Kind", shot.Kind}, {"X", shot.X}, {"Y", shot.Y}, {"Homing", shot.Homing},
                     {"Slowness", shot.Slowness}});
    }
  }
  return std::nullopt;
}

const ExplosionKind* FindExplosionKind(int kind) {
  for (const ExplosionKind& k : kExplosionKinds) {
    if (k.kind == kind) return &k;
  }
  return nullptr;
}

// A blast is a known animation short of its last frame, its corner moved onto the field.
Verdict Explosions(const ShooterView& v) {
  const GameState& s = v.game.st;
  for (int i = 0; i < kExplosionSlots; ++i) {
    const Blast& b = s.Explosions[static_cast<std::size_t>(i)];
    if (!IsFlag(b.Active)) return Values({{"slot", i}, {"Active", b.Active}});
    if (b.Active != kTrue) continue;
    const ExplosionKind* kind = FindExplosionKind(b.Kind);
    if (kind == nullptr || b.LastFrame != kind->lastFrame || !Within(b.Frame, 1, b.LastFrame - 1) || b.X < 0 ||
        b.Y < 0) {
      return Values({{"slot", i}, {"Kind", b.Kind}, {"Frame", b.Frame}, {"LastFrame", b.LastFrame}, {"X", b.X},
                     {"Y", b.Y}});
    }
  }
  return std::nullopt;
}

Verdict PowerUps(const ShooterView& v) {
  const GameState& s = v.game.st;
  for (int i = 0; i < kPowerUpSlots; ++i) {
    const PowerUp& p = s.PowerUps[static_cast<std::size_t>(i)];
    if (!IsFlag(p.Active)) return Values({{"slot", i}, {"Active", p.Active}});
    if (p.Active != kTrue) continue;
    if (!Within(p.Frame, 1, 15) || !Within(p.X, 0, kFieldWidthTwips - 1) || !Within(p.Y, 0, kFieldHeightTwips - 1)) {
      return Values({{"slot", i}, {"Frame", p.Frame}, {"X", p.X}, {"Y", p.Y}});
    }
  }
  return std::nullopt;
}

// The stars in use (as many as the detail level asks) fall through the visible band.
Verdict Stars(const ShooterView& v) {
  const GameState& s = v.game.st;
  for (int i = 0; i <= s.DetailLevel && i < kStarSlots; ++i) {
    const Star& star = s.Stars[static_cast<std::size_t>(i)];
    if (!Within(star.X, 720, 5640) || !Within(star.Y, 1440, 7920) || !Within(star.Speed, 10, 60) ||
        !Within(star.Shade, 1, 3)) {
      return Values({{"slot", i}, {"X", star.X}, {"Y", star.Y}, {"Speed", star.Speed}, {"Shade", star.Shade}});
    }
  }
  return std::nullopt;
}

// --- the ship and its counters --------------------------------------------------------------

// Steered, flown in or parked it stays in its band; the pilot's death puts it at the corner.
Verdict Ship(const ShooterView& v) {
  const GameState& s = v.game.st;
  const bool dead = s.ShipX == 0 && s.ShipY == 0;
  if (dead || (Within(s.ShipX, 720, 4920) && Within(s.ShipY, 1440, 8440))) return std::nullopt;
  return Values({{"ShipX", s.ShipX}, {"ShipY", s.ShipY}});
}

Verdict Flags(const ShooterView& v) {
  const GameState& s = v.game.st;
  const std::initializer_list<std::pair<std::string_view, i16>> flags{
      {"ShipLocked", s.ShipLocked},         {"AutoPilot", s.AutoPilot},         {"FireHeld", s.FireHeld},
      {"MoveKeys[0]", s.MoveKeys[0]},       {"MoveKeys[1]", s.MoveKeys[1]},     {"MoveKeys[2]", s.MoveKeys[2]},
      {"MoveKeys[3]", s.MoveKeys[3]},       {"MainGunBroken", s.MainGunBroken}, {"SideGunBroken", s.SideGunBroken},
      {"GeneratorBroken", s.GeneratorBroken}, {"EngineBroken", s.EngineBroken}, {"ShieldUp", s.ShieldUp},
      {"SpecialReady", s.SpecialReady},     {"ShieldBarFlag", s.ShieldBarFlag}, {"SpecialBarFlag", s.SpecialBarFlag},
      {"MessagesShown", s.MessagesShown},   {"MessageScrolling", s.MessageScrolling},
      {"LastBossDestroyed", s.LastBossDestroyed}, {"GameInitialised", s.GameInitialised}};
  for (const auto& [name, value] : flags) {
    if (!IsFlag(value)) return Values({{name, value}});
  }
  return std::nullopt;
}

// Levels as the power-ups cap them; cooldowns as the guns set them, one tick already counted off.
Verdict Guns(const ShooterView& v) {
  const GameState& s = v.game.st;
  return FirstOutOfRange({{"MainGunLevel", s.MainGunLevel, 1, 10},
                          {"SideGunLevel", s.SideGunLevel, 1, 5},
                          {"MainGunCooldown", s.MainGunCooldown, 0, 7},
                          {"SideGunCooldown", s.SideGunCooldown, 0, 13},
                          {"ShotSlotLimit", s.ShotSlotLimit, 0, 150}});
}

Verdict Sequences(const ShooterView& v) {
  const GameState& s = v.game.st;
  return FirstOutOfRange({{"DeathFlag", s.DeathFlag, 0, 3},
                          {"FlashFlag", s.FlashFlag, 0, 5},
                          {"ShieldHitMark", s.ShieldHitMark, 0, 7},
                          {"StatsBarMove", s.StatsBarMove, 0, 2},
                          {"BossBarMove", s.BossBarMove, 0, 2},
                          {"BannerMove", s.BannerMove, 0, 2},
                          {"MessageTimer", s.MessageTimer, 0, 29},
                          {"FramesThisSecond", s.FramesThisSecond, 0, 32767}});
}

Verdict Equipment(const ShooterView& v) {
  const GameState& s = v.game.st;
  for (std::size_t i = 0; i < s.Equip.size(); ++i) {
    if (!Within(s.Equip[i], 0, kEquipHighest[i])) {
      return Values({{"slot", static_cast<long long>(i)}, {"Equip", s.Equip[i]}, {"highest", kEquipHighest[i]}});
    }
  }
  return std::nullopt;
}

// The mission's numbers are those of the equipment it was started with.
Verdict FittedEquipment(const ShooterView& v) {
  const GameState& s = v.game.st;
  if (!EquipmentValid(s)) return std::nullopt;
  const auto special = static_cast<std::size_t>(s.Equip[2]);
  const auto shield = static_cast<std::size_t>(s.Equip[3]);
  const auto engine = static_cast<std::size_t>(s.Equip[5]);
  if (s.SpecialCapacity == kCapacities[special] && s.ShieldCapacity == kCapacities[shield] &&
      s.ShieldRate == kShieldRates[shield] && s.EngineSpeed == kEngineSpeeds[engine] &&
      s.EngineRate == kEngineRates[engine]) {
    return std::nullopt;
  }
  return Values({{"SpecialCapacity", s.SpecialCapacity}, {"ShieldCapacity", s.ShieldCapacity},
                 {"ShieldRate", s.ShieldRate}, {"EngineSpeed", s.EngineSpeed}, {"EngineRate", s.EngineRate}});
}

Verdict WaitingBoss(const ShooterView& v) {
  const i16 set = v.game.st.WaitingBossSet;
  const bool boss = Within(set, 0, kSetCount - 1) && kSpawnSets[static_cast<std::size_t>(set)].boss;
  if (set == -1 || boss) return std::nullopt;
  return Values({{"WaitingBossSet", set}});
}

// --- the head-up display --------------------------------------------------------------------

struct BarView {
  std::string_view name;
  Bar bar;
  const ui::Element* element;
  int full;
};

std::array<BarView, 8> BarsOf(const Shooter& g) {
  const Hud& h = g.hud;
  const GameState& s = g.st;
  return {{{"BAR_SHD_C", Bar::ShieldCharge, h.BAR_SHD_C, s.ShieldCapacity},
           {"BAR_SHD_R", Bar::ShieldRecharge, h.BAR_SHD_R, s.ShieldCapacity},
           {"BAR_SPE_C", Bar::SpecialCharge, h.BAR_SPE_C, s.SpecialCapacity},
           {"BAR_SPE_R", Bar::SpecialRecharge, h.BAR_SPE_R, s.SpecialCapacity},
           {"Stt_MGUN_R", Bar::MainGunGauge, h.Stt_MGUN_R, kGaugeFull},
           {"Stt_SGUN_R", Bar::SideGunGauge, h.Stt_SGUN_R, kGaugeFull},
           {"Stt_ENG_R", Bar::EngineGauge, h.Stt_ENG_R, kGaugeFull},
           {"Stt_PWR_R", Bar::GeneratorGauge, h.Stt_PWR_R, kGaugeFull}}};
}

// Each bar holds 0 up to its capacity and shows it in whole pixels, or exactly when full.
Verdict BarWidths(const ShooterView& v) {
  for (const BarView& b : BarsOf(v.game)) {
    const int exact = BarWidth(v.game, b.bar);
    const int shown = exact >= b.full ? exact : exact / ui::kTwipsPerPixel * ui::kTwipsPerPixel;
    if (!Within(exact, 0, b.full) || b.element->Width != shown) {
      return std::string(b.name) + " " + Values({{"twips", exact}, {"full", b.full}, {"Width", b.element->Width}});
    }
  }
  return std::nullopt;
}

// A part is broken exactly while its gauge is short of full.
Verdict RepairGauges(const ShooterView& v) {
  const GameState& s = v.game.st;
  const std::array<i16, 4> broken{s.MainGunBroken, s.SideGunBroken, s.EngineBroken, s.GeneratorBroken};
  const auto bars = BarsOf(v.game);
  for (std::size_t i = 0; i < broken.size(); ++i) {
    const BarView& gauge = bars[i + 4];  // the gauges follow the four charge bars
    const int width = BarWidth(v.game, gauge.bar);
    if ((broken[i] == kTrue) != (width < kGaugeFull)) {
      return std::string(gauge.name) + " " + Values({{"broken", broken[i]}, {"twips", width}});
    }
  }
  return std::nullopt;
}

// The shield is up while its charge is above the 15-twip stub it drops to; untouched since its
// last recharge, both its bars are full.
Verdict ShieldState(const ShooterView& v) {
  const GameState& s = v.game.st;
  const int charge = BarWidth(v.game, Bar::ShieldCharge);
  const int recharge = BarWidth(v.game, Bar::ShieldRecharge);
  const bool consistent = charge >= 15 && (s.ShieldUp == kTrue) == (charge > 15) &&
                          (s.ShieldBarFlag != 0 || (charge == s.ShieldCapacity && recharge == s.ShieldCapacity));
  if (consistent) return std::nullopt;
  return Values({{"ShieldUp", s.ShieldUp}, {"ShieldBarFlag", s.ShieldBarFlag}, {"charge", charge},
                 {"recharge", recharge}, {"capacity", s.ShieldCapacity}});
}

// The special weapon is ready with a full charge bar, or recharging with an empty one.
Verdict SpecialState(const ShooterView& v) {
  const GameState& s = v.game.st;
  const int charge = BarWidth(v.game, Bar::SpecialCharge);
  const int recharge = BarWidth(v.game, Bar::SpecialRecharge);
  const bool ready = s.SpecialReady == kTrue;
  const bool consistent = ready == (s.SpecialBarFlag == 0) && charge == (ready ? s.SpecialCapacity : 0) &&
                          (!ready || recharge == s.SpecialCapacity);
  if (consistent) return std::nullopt;
  return Values({{"SpecialReady", s.SpecialReady}, {"SpecialBarFlag", s.SpecialBarFlag}, {"charge", charge},
                 {"recharge", recharge}, {"capacity", s.SpecialCapacity}});
}

Verdict BossBar(const ShooterView& v) {
  const int top = v.game.hud.Boss_Bar_Top->Width;
  const int bottom = v.game.hud.Boss_Bar_Bottom->Width;
  if (Within(top, 0, bottom)) return std::nullopt;
  return Values({{"Boss_Bar_Top", top}, {"Boss_Bar_Bottom", bottom}});
}

// --- from one tick to the next --------------------------------------------------------------

// One tick a tick; a death (-300) or the victory (-400) sets the clock back, and a new mission
// starts it at 1.
Verdict FrameCounter(const ShooterView& v) {
  const i32 now = v.game.st.FrameCount;
  if (!v.before.seen || now == v.before.frameCount + 1 || now == -300 || now == -400 || now == 1) return std::nullopt;
  return Values({{"FrameCount", now}, {"before", v.before.frameCount}});
}

// Within a mission score and kills only grow.
Verdict ScoreAndKills(const ShooterView& v) {
  const GameState& s = v.game.st;
  if (!v.before.seen || s.FrameCount == 1 || (s.Score >= v.before.score && s.Kills >= v.before.kills)) {
    return std::nullopt;
  }
  return Values({{"Score", s.Score}, {"before", v.before.score}, {"Kills", s.Kills}, {"killsBefore", v.before.kills}});
}

// --- drawing --------------------------------------------------------------------------------

// The playfield's drawing this tick: stars inside the surface, pictures that at least touch it
// (the surface clips the rest), and nothing lost for want of room.
Verdict Drawing(const ShooterView& v) {
  const ui::Surface& layer = *v.game.Play_Layer;
  const int w = layer.Width / ui::kTwipsPerPixel;
  const int h = layer.Height / ui::kTwipsPerPixel;
  if (layer.DroppedCommands() != 0) return Values({{"dropped", static_cast<long long>(layer.DroppedCommands())}});
  const auto commands = layer.Commands();
  for (std::size_t i = 0; i < commands.size(); ++i) {
    const ui::DrawCommand& c = commands[i];
    const auto at = [&](long long pw, long long ph) {
      return Values({{"command", static_cast<long long>(i)}, {"op", static_cast<int>(c.op)}, {"x", c.x}, {"y", c.y},
                     {"w", pw}, {"h", ph}, {"surfaceW", w}, {"surfaceH", h}});
    };
    if (c.op == ui::DrawCommand::Op::Pixel) {
      if (!Within(c.x, 0, w - 1) || !Within(c.y, 0, h - 1)) return at(1, 1);
    } else if (c.op == ui::DrawCommand::Op::Picture && c.image != nullptr) {
      if (c.x >= w || c.y >= h || c.x + c.image->width <= 0 || c.y + c.image->height <= 0) {
        return at(c.image->width, c.image->height);
      }
    } else {
      return at(0, 0);
    }
  }
  return std::nullopt;
}

// --- the window, at any moment --------------------------------------------------------------

// Exactly one layer is on, and it holds the keyboard.
Verdict Layers(const ShooterView& v) {
  const GameState& s = v.game.st;
  const std::array<i16, 5> on{s.MenuLayerOn, s.RemapLayerOn, s.GameLayerOn, s.PlayLayerOn, s.PauseLayerOn};
  const auto count = std::count(on.begin(), on.end(), kTrue);
  const bool flags = std::all_of(on.begin(), on.end(), IsFlag);
  const bool focus = Within(v.game.focusLayer, kTitleLayer, kPauseLayer) &&
                     on[static_cast<std::size_t>(v.game.focusLayer - 1)] == kTrue;
  if (flags && count == 1 && focus) return std::nullopt;
  return Values({{"MenuLayerOn", on[0]}, {"RemapLayerOn", on[1]}, {"GameLayerOn", on[2]}, {"PlayLayerOn", on[3]},
                 {"PauseLayerOn", on[4]}, {"focusLayer", v.game.focusLayer}});
}

// The selection lies in one of the menus, with that menu's cursor bars; a key is awaited only on
// a key row of the options.
Verdict Menu(const ShooterView& v) {
  const GameState& s = v.game.st;
  struct Shape {
    int first, last, cursorFirst, cursorLast;
  };
  // Before the first menu is set up everything is 0.
  constexpr std::array<Shape, 5> kMenus{
      {{0, 0, 0, 0}, {0, 2, 2, 8}, {9, 18, 6, 11}, {19, 26, 12, 17}, {27, 29, 18, 23}}};
  const bool known = std::any_of(kMenus.begin(), kMenus.end(), [&s](const Shape& m) {
    return m.first == s.MenuFirst && m.last == s.MenuLast && m.cursorFirst == s.CursorFirst &&
           m.cursorLast == s.CursorLast;
  });
  const bool awaiting = s.AwaitingKey == 0 || (s.AwaitingKey == kTrue && Within(s.MenuSel, 9, 14) &&
                                               v.game.focusLayer == kOptionsLayer);
  if (known && awaiting && Within(s.MenuSel, s.MenuFirst, s.MenuLast)) return std::nullopt;
  return Values({{"MenuSel", s.MenuSel}, {"MenuFirst", s.MenuFirst}, {"MenuLast", s.MenuLast},
                 {"CursorFirst", s.CursorFirst}, {"CursorLast", s.CursorLast}, {"AwaitingKey", s.AwaitingKey}});
}

// The window runs as the settings dialog set it up.
Verdict Settings(const ShooterView& v) {
  const GameState& s = v.game.st;
  constexpr std::array<i16, 3> kStars{50, 400, 1000};
  const int option = v.game.settings.detailOption;
  const bool detail = Within(option, 0, 2) && s.DetailLevel == kStars[static_cast<std::size_t>(option)];
  if (detail && v.game.tmOneFrame->Interval() == v.game.settings.periodMs && Within(s.Volumes[0], 0, 100) &&
      Within(s.Volumes[1], 0, 100)) {
    return std::nullopt;
  }
  return Values({{"DetailLevel", s.DetailLevel}, {"detailOption", option},
                 {"frameInterval", v.game.tmOneFrame->Interval()}, {"periodMs", v.game.settings.periodMs},
                 {"Volumes[0]", s.Volumes[0]}, {"Volumes[1]", s.Volumes[1]}});
}

constexpr ShooterInvariant kTickInvariants[] = {
    {"player-shots", PlayerShots},
    {"enemies", Enemies},
    {"enemy-positions", EnemyPositions},
    {"enemy-shots", EnemyShots},
    {"explosions", Explosions},
    {"power-ups", PowerUps},
    {"stars", Stars},
    {"ship", Ship},
    {"flags", Flags},
    {"guns", Guns},
    {"sequences", Sequences},
    {"equipment", Equipment},
    {"fitted-equipment", FittedEquipment},
    {"waiting-boss", WaitingBoss},
    {"bar-widths", BarWidths},
    {"repair-gauges", RepairGauges},
    {"shield-state", ShieldState},
    {"special-state", SpecialState},
    {"boss-bar", BossBar},
    {"frame-counter", FrameCounter},
    {"score", ScoreAndKills},
    {"drawing", Drawing},
};

constexpr ShooterInvariant kWindowInvariants[] = {
    {"layers", Layers},
    {"menu", Menu},
    {"settings", Settings},
    {"equipment", Equipment},
};

void RunTable(std::span<const ShooterInvariant> table, const ShooterView& view, std::vector<Finding>& out) {
  for (const ShooterInvariant& inv : table) {
    if (Verdict broken = inv.check(view)) out.push_back({inv.name, std::move(*broken)});
  }
}

}  // namespace

void CheckShooterTick(const Shooter& g, ShooterHistory& history, std::vector<Finding>& out) {
  RunTable(kTickInvariants, {g, history}, out);
  history = {true, g.st.FrameCount, g.st.Score, g.st.Kills};
}

void CheckShooterWindow(const Shooter& g, std::vector<Finding>& out) {
  const ShooterHistory none;
  RunTable(kWindowInvariants, {g, none}, out);
}

}  // namespace kv::soak
