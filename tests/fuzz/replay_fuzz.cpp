// Replay files as the program and korvane-headless read them. Nearly every changed byte fails the
// sum check before the lines are read, so each input is read twice: as it is, and with its own
// sum line (when it ends in one) replaced by the right one, which takes it to the lines.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

#include "shell/replay.h"
#include "shooter/content/game_definition.h"

namespace {

constexpr std::int64_t kLatestMs = 2'592'000'000;
constexpr int kFarthestPx = 2 * 800;

// Whatever was read must be a replay the program can play and write back as it was read.
void Check(std::string_view bytes) {
  const auto parsed = kv::shell::ParseReplay(std::string(bytes));
  if (!parsed.ok()) {
    if (parsed.error().empty() || parsed.error().find('\n') != std::string::npos) __builtin_trap();
    return;
  }
  const kv::shell::Replay& r = parsed.value();
  // What the game can hold: times within thirty days, a choice each slot has, positions a
  // window's size past its edges at most (far from overflowing the games' arithmetic).
  if (r.start < r.setup.created || r.end < r.start || r.end > kLatestMs) __builtin_trap();
  for (std::size_t slot = 0; slot < r.setup.equip.size(); ++slot) {
    if (r.setup.equip[slot] < 0 || r.setup.equip[slot] > kv::shooter::kEquipHighest[slot]) __builtin_trap();
  }
  std::int64_t last = r.setup.created;
  for (const kv::shell::InputRecord& e : r.events) {
    if (e.window < 0 || e.window > 1 || e.t < last || e.t > r.end) __builtin_trap();
    if (e.a < -kFarthestPx || e.a > kFarthestPx || e.b < -kFarthestPx || e.b > kFarthestPx) __builtin_trap();
    last = e.t;
  }
  const std::string text = kv::shell::FormatReplay(r);
  const auto again = kv::shell::ParseReplay(text);
  if (!again.ok() || kv::shell::FormatReplay(again.value()) != text) __builtin_trap();
}

std::string WithRightSum(std::string_view bytes) {
  if (bytes.size() >= 2 && bytes.back() == '\n') {
    const auto lineEnd = bytes.rfind('\n', bytes.size() - 2);
    const std::size_t lastLine = lineEnd == std::string_view::npos ? 0 : lineEnd + 1;
    if (bytes.substr(lastLine).starts_with("sum ")) bytes = bytes.substr(0, lastLine);
  }
  std::string body(bytes);
  if (!body.empty() && body.back() != '\n') body += '\n';
  char sum[24];
  std::snprintf(sum, sizeof sum, "sum %016llx\n", static_cast<unsigned long long>(kv::shell::ReplaySum(body)));
  return body + sum;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  Check(bytes);
  Check(WithRightSum(bytes));
  return 0;
}
