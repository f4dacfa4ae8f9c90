#pragma once
// The game's number rules, in one place:
//  - 16-bit integers wrap on overflow (32767 + 1 is -32768) and never trap;
//  - 32-bit integers likewise, where a value is declared 32-bit;
//  - a real number becomes an integer by rounding to the nearest, halves to the even neighbour,
//    unless a rule takes its whole part;
//  - Mod keeps the sign of the dividend (-9 Mod 10 is -9);
//  - flags hold -1 for true and 0 for false.
#include <cmath>
#include <limits>
#include <cstdint>

namespace kv {

using i16 = std::int16_t;
using i32 = std::int32_t;
using i64 = std::int64_t;

inline constexpr i16 kTrue = -1;
inline constexpr i16 kFalse = 0;

constexpr i16 Flag(bool b) { return b ? kTrue : kFalse; }

// Narrowing conversions to a signed type are modular since C++20, so these never invoke UB.
constexpr i16 Wrap16(i64 v) { return static_cast<i16>(static_cast<std::uint16_t>(static_cast<std::uint64_t>(v))); }
constexpr i32 Wrap32(i64 v) { return static_cast<i32>(static_cast<std::uint32_t>(static_cast<std::uint64_t>(v))); }

// 32-bit additions go through 64 bits so that an overflow wraps instead of being undefined.
constexpr i32 Add32(i32 a, i64 b) { return Wrap32(static_cast<i64>(a) + b); }

// Rounds to the nearest integer, a half going to the even neighbour: 2.5 -> 2, 3.5 -> 4, -2.5 -> -2.
inline i64 RoundHalfEven(double v) {
  const double f = std::floor(v);
  const double diff = v - f;
  i64 r = static_cast<i64>(f);
  if (diff > 0.5) {
    ++r;
  } else if (diff == 0.5) {
    if (r % 2 != 0) ++r;
  }
  return r;
}

// The exact quotient n / d (d not 0) rounded half to even, without a detour through a double
// that could miss an exact half: 891 / 2 gives 446, 889 / 2 gives 444.
constexpr i64 RoundHalfEvenRatio(i64 n, i64 d) {
  if (d < 0) {
    n = -n;
    d = -d;
  }
  i64 q = n / d;
  i64 r = n % d;
  if (r < 0) {  // floor division
    --q;
    r += d;
  }
  if (2 * r > d || (2 * r == d && q % 2 != 0)) ++q;
  return q;
}

// The whole part of a real: the largest integer not above it (-0.5 gives -1).
inline i64 WholePart(double v) { return static_cast<i64>(std::floor(v)); }

// A real stored into a 16-bit field: rounded half to even, then wrapped.
inline i16 ToI16(double v) { return Wrap16(RoundHalfEven(v)); }
inline i32 ToI32(double v) { return Wrap32(RoundHalfEven(v)); }

// Mod as the game uses it: the result has the sign of the dividend. Integer operands only.
constexpr i64 Mod(i64 a, i64 b) { return a % b; }

// Clock arithmetic held to the 64-bit range instead of wrapping: a time read from a stranger's
// file, however large, stays the latest time there is.
constexpr i64 SaturatingAdd(i64 a, i64 b) {
  i64 sum = 0;
  if (__builtin_add_overflow(a, b, &sum)) return b > 0 ? std::numeric_limits<i64>::max() : std::numeric_limits<i64>::min();
  return sum;
}
constexpr i64 SaturatingMul(i64 a, i64 b) {
  i64 product = 0;
  if (__builtin_mul_overflow(a, b, &product)) {
    return (a < 0) != (b < 0) ? std::numeric_limits<i64>::min() : std::numeric_limits<i64>::max();
  }
  return product;
}

}  // namespace kv
