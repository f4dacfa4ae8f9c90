#pragma once
// The checksum of a shooter window's whole game state and its random numbers.
#include <cstdint>

#include "platform/random.h"
#include "platform/state_hash.h"
#include "shooter/core/game_state.h"

namespace kv::shooter {

void AddRecord(StateHash& h, const Star& v);
void AddRecord(StateHash& h, const Shot& v);
void AddRecord(StateHash& h, const Blast& v);
void AddRecord(StateHash& h, const Enemy& v);
void AddRecord(StateHash& h, const EnemyShot& v);
void AddRecord(StateHash& h, const PowerUp& v);
void AddRecord(StateHash& h, const PersistentValues& v);
void AddRecord(StateHash& h, const GameState& v);

// Every field of the record, then the random source's state.
std::uint64_t StateChecksum(const GameState& state, const Random& rng);

}  // namespace kv::shooter
