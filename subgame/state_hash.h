#pragma once
// The checksum of the submarine game's whole state and its random numbers.
#include <cstdint>

#include "platform/random.h"
#include "platform/state_hash.h"
#include "subgame/sub_state.h"

namespace kv::subgame {

// Every field of the state, tables slot by slot, then the random source's state.
std::uint64_t StateChecksum(const SubState& state, const Random& rng);

}  // namespace kv::subgame
