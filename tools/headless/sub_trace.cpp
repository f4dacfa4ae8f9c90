#include "tools/headless/sub_trace.h"

#include <cstdlib>

#include "tools/headless/json.h"

namespace kv::headless {

using subgame::SubState;

std::string FixedNumber(std::int32_t tenThousandths) {
  const long long v = tenThousandths;
  std::string out = v < 0 ? "-" : "";
  const long long magnitude = std::llabs(v);
  out += std::to_string(magnitude / subgame::kFixedOne);
  long long fraction = magnitude % subgame::kFixedOne;
  if (fraction != 0) {
    std::string digits = std::to_string(fraction + subgame::kFixedOne).substr(1);
    while (digits.back() == '0') digits.pop_back();
    out += '.';
    out += digits;
  }
  return out;
}

void SubFields(Json& j, const subgame::Form1& form, const std::vector<std::string>* sounds) {
  const subgame::SubGame& g = form.game;
  const SubState& s = g.s;
  j.Key("tick").Int(g.Ticks());
  j.Key("ship").Ints({s.ShipX, s.ShipY});
  j.Key("velocity").Number(FixedNumber(s.ShipVelocity));
  j.Key("facing").Int(s.Facing);
  j.Key("ammo").Int(s.Ammo);
  j.Key("strength").Int(s.Strength);
  j.Key("score").Int(s.Score);
  j.Key("sunk").Int(s.SubsSunk);
  j.Key("afloat").Int(s.SubsAfloat);
  j.Key("aloft").Int(s.PlanesAloft);
  j.Key("charges").Open('[');
  for (int i = 1; i <= decltype(s.Charges)::kSlots; ++i) {
    if (s.Charges[i].active) j.Ints({i, s.Charges[i].x, s.Charges[i].y});
  }
  j.Close(']');
  j.Key("subs").Open('[');
  for (int i = 1; i <= decltype(s.Subs)::kSlots; ++i) {
    const auto& m = s.Subs[i];
    if (m.active) j.Ints({i, m.x, m.y, m.points, m.direction, m.speed, m.sinking});
  }
  j.Close(']');
  j.Key("planes").Open('[');
  for (int i = 1; i <= decltype(s.Planes)::kSlots; ++i) {
    const auto& p = s.Planes[i];
    if (p.active) j.Ints({i, p.x, p.y, p.direction, p.bombsLeft, p.armed ? 1 : 0});
  }
  j.Close(']');
  j.Key("bombs").Open('[');
  for (int i = 1; i <= decltype(s.Bombs)::kSlots; ++i) {
    const auto& b = s.Bombs[i];
    if (!b.active) continue;
    j.Open('[').Int(i).Int(b.x).Int(b.y).Number(FixedNumber(b.vx)).Close(']');
  }
  j.Close(']');
  j.Key("explosions").Open('[');
  for (int i = 1; i <= decltype(s.SubExplosions)::kSlots; ++i) {
    const auto& e = s.SubExplosions[i];
    if (e.active) j.Ints({i, e.x, e.y, e.frame});
  }
  j.Close(']');
  j.Key("signs").Open('[');
  for (int i = 1; i <= decltype(s.Signs)::kSlots; ++i) {
    const auto& sign = s.Signs[i];
    if (sign.life > 0) j.Ints({i, sign.value, sign.x, sign.y, sign.life});
  }
  j.Close(']');
  j.Key("boss").Ints({s.BossActive ? 1 : 0, s.BossX, s.BossY, s.BossTargetX, s.BossTargetY, s.BossHits, s.BossBurst,
                      s.BossCooldown});
  j.Key("bossbombs").Open('[');
  for (int i = 1; i <= decltype(s.BossBombs)::kSlots; ++i) {
    const auto& b = s.BossBombs[i];
    if (b.active) j.Ints({i, b.x, b.y});
  }
  j.Close(']');
  if (sounds != nullptr) {
    j.Key("sounds").Open('[');
    for (const std::string& name : *sounds) j.Str(name);
    j.Close(']');
  }
  j.Key("hud").Open('[');
  for (int i = 0; i < subgame::kHudLines; ++i) {
    if (!g.HudLine(i).empty()) j.Str(g.HudLine(i));
  }
  j.Close(']');
  j.Key("paused").Bool(s.Paused);
}

std::string SubTraceLine(const subgame::Form1& form, std::int64_t t, const std::vector<std::string>& sounds) {
  Json j;
  j.Open('{');
  j.Key("t").Int(t);
  SubFields(j, form, &sounds);
  j.Close('}');
  return j.Take();
}

}  // namespace kv::headless
