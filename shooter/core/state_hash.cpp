/*
 * Folds a shooter window's whole game state into a 64-bit checksum, field by field in declaration
 * order, then adds the random source's state and draw count. Hashing named fields rather than raw
 * memory keeps the padding around the i32 fields out of the sum.
 */
#include "shooter/core/state_hash.h"

namespace kv::shooter {

// A field added to a record must be added here too; the sizes below fail to compile until it is.
static_assert(sizeof(Star) == 8 && sizeof(Shot) == 16 && sizeof(Blast) == 12 && sizeof(Enemy) == 30 &&
              sizeof(EnemyShot) == 20 && sizeof(PowerUp) == 8);
// 1422 = 2 + 4 * 151 * 2 + 3 * 2 + 101 * 2 + 2 * 2, the scalars plus the homing and DriftSide
// arrays, with no padding among them.
static_assert(sizeof(PersistentValues) == 1422 && sizeof(GameState) == 20260);

void AddRecord(StateHash& h, const Star& v) {
  h.Add(v.X); h.Add(v.Y); h.Add(v.Speed); h.Add(v.Shade);
}

void AddRecord(StateHash& h, const Shot& v) {
  h.Add(v.Active); h.Add(v.Frame); h.Add(v.X); h.Add(v.Y); h.Add(v.Motion); h.Add(v.Age); h.Add(v.Damage);
  h.Add(v.Speed);
}

void AddRecord(StateHash& h, const Blast& v) {
  h.Add(v.Active); h.Add(v.Kind); h.Add(v.X); h.Add(v.Y); h.Add(v.Frame); h.Add(v.LastFrame);
}

void AddRecord(StateHash& h, const Enemy& v) {
  h.Add(v.Active); h.Add(v.Sprite); h.Add(v.BulletKind); h.Add(v.Frame); h.Add(v.X); h.Add(v.Y);
  h.Add(v.Age); h.Add(v.Behaviour); h.Add(v.Speed); h.Add(v.HP); h.Add(v.MaxHP); h.Add(v.ScoreValue);
  h.Add(v.DropsPowerUp); h.Add(v.FirePattern); h.Add(v.IsBoss);
}

void AddRecord(StateHash& h, const EnemyShot& v) {
  h.Add(v.Active); h.Add(v.Kind); h.Add(v.OriginX); h.Add(v.OriginY); h.Add(v.X); h.Add(v.Y);
  h.Add(v.Homing); h.Add(v.Slowness); h.Add(v.TargetX); h.Add(v.TargetY);
}

void AddRecord(StateHash& h, const PowerUp& v) {
  h.Add(v.Active); h.Add(v.X); h.Add(v.Y); h.Add(v.Frame);
}

void AddRecord(StateHash& h, const PersistentValues& v) {
  h.Add(v.SpreadWidth); h.Add(v.HomingStartX); h.Add(v.HomingStartY); h.Add(v.HomingTargetX);
  h.Add(v.HomingTargetY); h.Add(v.HomingLifeBase); h.Add(v.SideAlternate); h.Add(v.BurstFrame);
  h.Add(v.DriftSide); h.Add(v.PatrolLeft); h.Add(v.VolleyPick);
}

// The order of the Add calls is part of the checksum; reordering them changes every value, so
// checksums taken before and after such a change no longer match. The tables go to StateHash::Add
// whole, while Persist goes through its own AddRecord overload.
void AddRecord(StateHash& h, const GameState& v) {
  h.Add(v.PlayLayerOn); h.Add(v.FrameCount); h.Add(v.FramesThisSecond); h.Add(v.ShipX); h.Add(v.ShipY);
  h.Add(v.EngineSpeed); h.Add(v.MoveKeys); h.Add(v.FireHeld); h.Add(v.ShipLocked); h.Add(v.AutoPilot);
  h.Add(v.MainGunBroken); h.Add(v.SideGunBroken); h.Add(v.GeneratorBroken); h.Add(v.EngineBroken);
  h.Add(v.EngineRate); h.Add(v.MainGunLevel); h.Add(v.SideGunLevel); h.Add(v.MainGunCooldown);
  h.Add(v.SideGunCooldown); h.Add(v.ShotSlotLimit); h.Add(v.ShieldUp); h.Add(v.SpecialReady);
  h.Add(v.ShieldBarFlag); h.Add(v.SpecialBarFlag); h.Add(v.ShieldCapacity); h.Add(v.SpecialCapacity);
  h.Add(v.ShieldRate); h.Add(v.ShieldRecharge); h.Add(v.SpecialRecharge); h.Add(v.ShieldHitMark);
  h.Add(v.DeathFlag); h.Add(v.FlashFlag); h.Add(v.Score); h.Add(v.Kills); h.Add(v.BossKillFrames);
  h.Add(v.DetailLevel); h.Add(v.Equip); h.Add(v.ShieldHitCost); h.Add(v.MenuLayerOn); h.Add(v.RemapLayerOn);
  h.Add(v.GameLayerOn); h.Add(v.PauseLayerOn); h.Add(v.DelayTicks); h.Add(v.DelayAction);
  h.Add(v.FpsSeconds); h.Add(v.FramesTotal); h.Add(v.BlinkCount); h.Add(v.MenuSel); h.Add(v.MenuFirst);
  h.Add(v.MenuLast); h.Add(v.CursorFirst); h.Add(v.CursorLast); h.Add(v.CursorStep); h.Add(v.KeyCodes);
  h.Add(v.Volumes); h.Add(v.AwaitingKey); h.Add(v.OnEquipRow); h.Add(v.ExplosionVoice);
  h.Add(v.StatsBarMove); h.Add(v.BossBarMove); h.Add(v.BannerMove); h.Add(v.BannerHold);
  h.Add(v.MessagesShown); h.Add(v.MessageTimer); h.Add(v.MessageScrolling); h.Add(v.LastBossDestroyed);
  h.Add(v.GameInitialised); h.Add(v.Stars); h.Add(v.PlayerShots); h.Add(v.Explosions); h.Add(v.EnemyShots);
  h.Add(v.Enemies); h.Add(v.PowerUps); AddRecord(h, v.Persist); h.Add(v.WaitingBossSet);
  h.Add(v.WaitingBossX); h.Add(v.BossHomeX); h.Add(v.BossHomeY);
}
// The draw count is added as well as the generator state, so runs that made different numbers of
// draws give different checksums.
std::uint64_t StateChecksum(const GameState& state, const Random& rng) {
  StateHash h;
  AddRecord(h, state);
  h.Add(rng.State());
  h.Add(rng.Draws());
  return h.value();
}

}  // namespace kv::shooter
