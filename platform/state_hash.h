#pragma once
// A 64-bit checksum of a game's whole state: each field added by value, at its declared width,
// little-endian, in a fixed order, so that padding, the compiler and its optimisation level
// never change it. Replays store it to tell that a game played back exactly as it was played.
#include <array>
#include <cstdint>
#include <type_traits>

namespace kv {

class StateHash {
 public:
  template <class T>
    requires std::is_integral_v<T>
  void Add(T value) {
    using U = std::make_unsigned_t<std::conditional_t<std::is_same_v<T, bool>, std::uint8_t, T>>;
    auto bits = static_cast<U>(value);
    for (std::size_t i = 0; i < sizeof(T); ++i) {
      Byte(static_cast<std::uint8_t>(bits & 0xFF));
      bits = static_cast<U>(bits >> 4 >> 4);  // two shifts: a one-byte type cannot shift by 8
    }
  }
  // A table: its records in order, each through the Add of its own type.
  template <class T, std::size_t N>
  void Add(const std::array<T, N>& table) {
    for (const T& record : table) {
      if constexpr (std::is_integral_v<T>) {
        Add(record);
      } else {
        AddRecord(*this, record);
      }
    }
  }
  std::uint64_t value() const { return h_; }

 private:
  // FNV-1a, a byte at a time.
  void Byte(std::uint8_t b) { h_ = (h_ ^ b) * 0x100000001B3ULL; }
  std::uint64_t h_ = 0xCBF29CE484222325ULL;
};

}  // namespace kv
