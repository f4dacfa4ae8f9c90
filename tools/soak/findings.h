#pragma once
// What an invariant check found: the invariant's name and the values that broke it.
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace kv::soak {

struct Finding {
  std::string_view invariant;
  std::string values;
};

// The values that broke a rule, or nothing when it holds.
using Verdict = std::optional<std::string>;

// "slot=3 X=-20 Y=400": the names and values a failure line shows.
inline std::string Values(std::initializer_list<std::pair<std::string_view, long long>> named) {
  std::string out;
  for (const auto& [name, value] : named) {
    if (!out.empty()) out += ' ';
    out.append(name);
    out += '=';
    out += std::to_string(value);
  }
  return out;
}

inline bool Within(long long v, long long lo, long long hi) { return v >= lo && v <= hi; }

}  // namespace kv::soak
