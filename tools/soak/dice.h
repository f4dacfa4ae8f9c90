#pragma once
// The soak's random choices, all drawn from the run's own input stream.
#include "platform/random.h"

namespace kv::soak {

// A whole number from lo to hi, each equally likely.
inline int Pick(Random& r, int lo, int hi) { return lo + static_cast<int>(r.Next() * (hi - lo + 1)); }
inline bool Chance(Random& r, double p) { return r.Next() < p; }

}  // namespace kv::soak
