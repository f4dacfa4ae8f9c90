#include "tools/headless/sub_trace.h"

#include "tools/headless/json_line.h"

namespace kv::headless {

using subgame::SubState;

namespace {

// The active slots of a table (numbered from 1), each as the array the fields make of it.
template <class Table, class Active, class Fields>
Json Slots(const Table& table, const Active& active, const Fields& fields) {
  Json slots = Json::array();
  for (int i = 1; i <= Table::kSlots; ++i) {
    if (active(table[i])) slots.push_back(fields(i, table[i]));
  }
  return slots;
}

constexpr auto kActive = [](const auto& slot) { return slot.active; };

}  // namespace

Json FixedNumber(std::int32_t tenThousandths) {
  // A whole value stays an integer, written without a point; any other is the double nearest to
  // it, which is written with the fewest digits that read back as that double: its own four
  // decimals at most, trailing zeros dropped. (From 65536 up the digits found are not always the
  // fewest; no value of the game comes near.)
  if (tenThousandths % subgame::kFixedOne == 0) return tenThousandths / subgame::kFixedOne;
  return static_cast<double>(tenThousandths) / subgame::kFixedOne;
}

void SubFields(Json& j, const subgame::Form1& form, const std::vector<std::string>* sounds) {
  const subgame::SubGame& g = form.game;
  const SubState& s = g.s;
  j["tick"] = g.Ticks();
  j["ship"] = Ints({s.ShipX, s.ShipY});
  j["velocity"] = FixedNumber(s.ShipVelocity);
  j["facing"] = s.Facing;
  j["ammo"] = s.Ammo;
  j["strength"] = s.Strength;
  j["score"] = s.Score;
  j["sunk"] = s.SubsSunk;
  j["afloat"] = s.SubsAfloat;
  j["aloft"] = s.PlanesAloft;
  j["charges"] = Slots(s.Charges, kActive,
                       [](int i, const auto& c) { return Ints({i, c.x, c.y}); });
  j["subs"] = Slots(s.Subs, kActive, [](int i, const auto& m) {
    return Ints({i, m.x, m.y, m.points, m.direction, m.speed, m.sinking});
  });
  j["planes"] = Slots(s.Planes, kActive, [](int i, const auto& p) {
    return Ints({i, p.x, p.y, p.direction, p.bombsLeft, p.armed ? 1 : 0});
  });
  j["bombs"] = Slots(s.Bombs, kActive,
                     [](int i, const auto& b) { return Json::array({i, b.x, b.y, FixedNumber(b.vx)}); });
  j["explosions"] = Slots(s.SubExplosions, kActive,
                          [](int i, const auto& e) { return Ints({i, e.x, e.y, e.frame}); });
  j["signs"] = Slots(s.Signs, [](const auto& sign) { return sign.life > 0; },
                     [](int i, const auto& sign) { return Ints({i, sign.value, sign.x, sign.y, sign.life}); });
  j["boss"] = Ints({s.BossActive ? 1 : 0, s.BossX, s.BossY, s.BossTargetX, s.BossTargetY, s.BossHits, s.BossBurst,
                    s.BossCooldown});
  j["bossbombs"] = Slots(s.BossBombs, kActive,
                         [](int i, const auto& b) { return Ints({i, b.x, b.y}); });
  if (sounds != nullptr) j["sounds"] = *sounds;
  Json hud = Json::array();
  for (int i = 0; i < subgame::kHudLines; ++i) {
    if (!g.HudLine(i).empty()) hud.push_back(std::string(g.HudLine(i)));
  }
  j["hud"] = std::move(hud);
  j["paused"] = s.Paused;
}

std::string SubTraceLine(const subgame::Form1& form, std::int64_t t, const std::vector<std::string>& sounds) {
  Json j;
  j["t"] = t;
  SubFields(j, form, &sounds);
  return JsonLine(j);
}

}  // namespace kv::headless
