#pragma once
// The headless runner's lines for the submarine game: one per tick, and its fields in the final
// object.
#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "subgame/game_window.h"

namespace kv::headless {

// The tick line; sounds are the names played during the tick.
std::string SubTraceLine(const subgame::Form1& form, std::int64_t t, const std::vector<std::string>& sounds);
// Adds the game's fields in the order of its tick lines, without the time; the sounds only when given.
void SubFields(nlohmann::ordered_json& j, const subgame::Form1& form, const std::vector<std::string>* sounds = nullptr);
// A fixed value with four decimals as a JSON number, written with as few as it needs: 1.59, -6,
// 0.0001 (below 65536 in size).
nlohmann::ordered_json FixedNumber(std::int32_t tenThousandths);

}  // namespace kv::headless
