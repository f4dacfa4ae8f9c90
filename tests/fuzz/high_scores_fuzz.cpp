// data.dat as the submarine game reads it, and the table text shown from it.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "subgame/high_scores.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const kv::subgame::HighScoreTable table = kv::subgame::ParseHighScores(std::span<const std::uint8_t>(data, size));
  for (const auto& entry : table) {
    // Sixteen bytes of Windows-1252 never take more than three bytes each in UTF-8.
    if (entry.name.size() > 48 || entry.date.size() > 48) __builtin_trap();
  }
  const std::string text = kv::subgame::HighScoreText(table);
  if (text.empty()) __builtin_trap();
  return 0;
}
