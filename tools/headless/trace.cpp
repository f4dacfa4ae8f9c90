/*
 * Turns a shooter window's state into JSON lines. TraceLine gives one line per frame tick, built
 * from the game state, the HUD controls' sizes and captions, the active slots of each table, and
 * the tick's sound lists. ShooterFields adds the layer, menu and settings fields that both this
 * file's FinalObject and the shell runner's final object use, and FinalObject adds the time and
 * nowep around them.
 */
#include "tools/headless/trace.h"

#include <span>
#include <string>

#include "tools/headless/json_line.h"

namespace kv::headless {

using shooter::GameState;
using shooter::Shooter;

namespace {

// The active slots of a table, each as an array of numbers led by its index.
template <class Table, class Fields>
Json ActiveSlots(const Table& table, const Fields& fields) {
  Json slots = Json::array();
  // Slots are indexed from 0, and a slot counts as active when its Active field is nonzero; each
  // one is written as an array led by its index.
  for (std::size_t i = 0; i < table.size(); ++i) {
    if (table[i].Active != 0) slots.push_back(fields(static_cast<long long>(i), table[i]));
  }
  return slots;
}

template <class Strings>
Json FirstStrings(const Strings& strings, int count) {
  Json array = Json::array();
  // Only the first count strings are taken, so count must not exceed the table's size; a wavCount
  // of 2 gives two names.
  for (int i = 0; i < count; ++i) array.push_back(std::string(strings[static_cast<std::size_t>(i)]));
  return array;
}

}  // namespace

std::string TraceLine(const Shooter& g, std::int64_t t) {
  const GameState& s = g.st;
  const shooter::Hud& h = g.hud;
  Json j;
  j["t"] = t;
  j["frame"] = s.FrameCount;
  j["fps_frames"] = s.FramesThisSecond;
  j["score"] = s.Score;
  j["kills"] = s.Kills;
  j["ship"] = Ints({s.ShipX, s.ShipY});
  j["locked"] = s.ShipLocked;
  j["autopilot"] = s.AutoPilot;
  j["movekeys"] = IntArray(s.MoveKeys);
  j["fire"] = s.FireHeld;
  j["mg"] = s.MainGunLevel;
  j["sg"] = s.SideGunLevel;
  j["cool"] = Ints({s.MainGunCooldown, s.SideGunCooldown});
  j["broken"] = Ints({s.MainGunBroken, s.SideGunBroken, s.EngineBroken, s.GeneratorBroken});
  // The gauges are the widths of the HUD's bar controls, so the trace shows what is drawn rather
  // than the state behind it.
  j["gauges"] = Ints({h.Stt_MGUN_R->Width, h.Stt_SGUN_R->Width, h.Stt_ENG_R->Width, h.Stt_PWR_R->Width});
  j["shield"] = Ints({h.BAR_SHD_C->Width, h.BAR_SHD_R->Width, s.ShieldUp, s.ShieldBarFlag});
  j["special"] = Ints({h.BAR_SPE_C->Width, h.BAR_SPE_R->Width, s.SpecialReady, s.SpecialBarFlag});
  j["bosskills"] = IntArray(s.BossKillFrames);
  j["deathflag"] = s.DeathFlag;
  j["flashflag"] = s.FlashFlag;
  j["hitmark"] = s.ShieldHitMark;
  j["stars"] = g.tick.starsMoved;
  j["pshots"] = ActiveSlots(s.PlayerShots, [](long long i, const auto& p) {
    return Ints({i, p.Frame, p.X, p.Y, p.Motion, p.Age, p.Damage, p.Speed});
  });
  j["enemies"] = ActiveSlots(s.Enemies, [](long long i, const auto& e) {
    return Ints({i, e.Sprite, e.X, e.Y, e.HP, e.Age, e.Behaviour, e.Frame, e.Speed, e.IsBoss});
  });
  j["eshots"] = ActiveSlots(s.EnemyShots, [](long long i, const auto& e) {
    return Ints({i, e.Kind, e.X, e.Y, e.TargetX, e.TargetY, e.Slowness});
  });
  j["blasts"] = ActiveSlots(s.Explosions, [](long long i, const auto& b) {
    return Ints({i, b.Kind, b.X, b.Y, b.Frame, b.LastFrame});
  });
  j["powerups"] = ActiveSlots(s.PowerUps, [](long long i, const auto& p) { return Ints({i, p.X, p.Y, p.Frame}); });
  Json log = Json::array();
  // The log is BufferText 0 to 4, index 6 is the score text and index 7 is the banner's caption;
  // index 5 is not traced.
  for (int i = 0; i < 5; ++i) log.push_back(h.BufferText[static_cast<std::size_t>(i)]->Caption());
  j["log"] = std::move(log);
  j["scoretext"] = h.BufferText[6]->Caption();
  j["bossname"] = h.Boss_Name->Caption();
  j["bossbar"] = h.Boss_Bar_Top->Width;
  // Visible is written as -1 and hidden as 0.
  j["statsbar"] = Ints({h.Stats_Bar->Top, h.Stats_Bar->Visible ? -1 : 0});
  j["bosspanel"] = h.BossBar->Top;
  j["banner"] = Json::array({h.Bufferbox[6]->Top, h.BufferText[7]->Caption()});
  // Only the first sfxCount entries of the tick's array are written, and span::first requires that
  // count to be no more than the array's size.
  j["sfx"] = IntArray(std::span(g.tick.sfx).first(static_cast<std::size_t>(g.tick.sfxCount)));
  j["wav"] = FirstStrings(g.tick.wav, g.tick.wavCount);
  j["music"] = FirstStrings(g.tick.music, g.tick.musicCount);
  return JsonLine(j);
}

void ShooterFields(Json& j, const Shooter& g) {
  const GameState& s = g.st;
  j["caption"] = g.window.Caption();
  j["layers"] = Json{{"menu", s.MenuLayerOn},
                     {"remap", s.RemapLayerOn},
                     {"game", s.GameLayerOn},
                     {"play", s.PlayLayerOn},
                     {"pause", s.PauseLayerOn}};
  Json captions = Json::array();
  for (const ui::Label* l : g.menus.menu) captions.push_back(l->Caption());
  j["menu"] = Json{{"first", s.MenuFirst}, {"last", s.MenuLast}, {"sel", s.MenuSel}, {"captions", std::move(captions)}};
  j["equip"] = IntArray(s.Equip);
  Json wbox = Json::array();
  for (const ui::Label* l : g.menus.WBox) wbox.push_back(l->Caption());
  j["wbox"] = std::move(wbox);
  j["keys"] = IntArray(s.KeyCodes);
  j["volumes"] = IntArray(s.Volumes);
  j["gameinit"] = s.GameInitialised;
  j["quit"] = g.quit;
}

std::string FinalObject(const Shooter& g, std::int64_t t) {
  Json j;
  j["t"] = t;
  ShooterFields(j, g);
  // A null nowep pointer is written as an empty string.
  j["nowep"] = g.settings.nowep != nullptr ? *g.settings.nowep : std::string();
  return JsonLine(j);
}

}  // namespace kv::headless
