// The game-state checksums that replays store: every field counts, padding never does.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <new>
#include <vector>

#include "shooter/core/state_hash.h"
#include "subgame/state_hash.h"

namespace kv {
namespace {

// Flipping the lowest bit of any byte that belongs to a field (the record then compares unequal)
// changes the checksum; flipping a padding byte (the record still compares equal) does not.
// Returns the number of padding bytes met.
template <class T>
int EveryFieldCounts(const std::function<std::uint64_t(const T&, const Random&)>& checksum) {
  auto state = std::make_unique<T>();
  state->~T();
  std::memset(static_cast<void*>(state.get()), 0xA5, sizeof(T));
  new (state.get()) T;
  const T original = *state;
  auto* bytes = reinterpret_cast<unsigned char*>(state.get());
  const Random rng(7);
  const std::uint64_t base = checksum(*state, rng);
  int padding = 0;
  for (std::size_t i = 0; i < sizeof(T); ++i) {
    bytes[i] ^= 0x01;
    const bool field = !(*state == original);
    const std::uint64_t changed = checksum(*state, rng);
    bytes[i] ^= 0x01;
    if (field) {
      EXPECT_NE(changed, base) << "byte " << i << " of a field is left out of the checksum";
    } else {
      EXPECT_EQ(changed, base) << "padding byte " << i << " changes the checksum";
      ++padding;
    }
  }
  return padding;
}

TEST(StateChecksum, EveryFieldOfTheShootersStateCountsAndNoPadding) {
  const int padding = EveryFieldCounts<shooter::GameState>(
      [](const shooter::GameState& s, const Random& r) { return shooter::StateChecksum(s, r); });
  EXPECT_GT(padding, 0);  // an i32 after an i16 leaves a gap the test must have met
}

TEST(StateChecksum, EveryFieldOfTheSubmarineGamesStateCountsAndNoPadding) {
  const int padding = EveryFieldCounts<subgame::SubState>(
      [](const subgame::SubState& s, const Random& r) { return subgame::StateChecksum(s, r); });
  EXPECT_GT(padding, 0);
}

TEST(StateChecksum, TheRandomSourceCounts) {
  const subgame::SubState s;
  Random a(1);
  Random b(1);
  EXPECT_EQ(subgame::StateChecksum(s, a), subgame::StateChecksum(s, b));
  b.Next();
  EXPECT_NE(subgame::StateChecksum(s, a), subgame::StateChecksum(s, b));
  EXPECT_NE(shooter::StateChecksum(shooter::GameState{}, a), shooter::StateChecksum(shooter::GameState{}, b));
}

// Fixed values, so that a change of the checksum itself shows: replays on disk depend on it.
TEST(StateChecksum, IsTheSameOnEveryBuild) {
  const Random rng(1);
  EXPECT_EQ(subgame::StateChecksum(subgame::SubState{}, rng), 0x487063553e113d65u);
  EXPECT_EQ(shooter::StateChecksum(shooter::GameState{}, rng), 0xfa2680a5156b2fbeu);
}

}  // namespace
}  // namespace kv
