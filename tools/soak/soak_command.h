#pragma once
// korvane-soak's command line: which games, which seeds, how long; the report of a whole soak.
#include <cstdint>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "platform/image.h"
#include "tools/soak/soak_run.h"

namespace kv::soak {

struct SoakOptions {
  std::uint64_t seed = 1;
  long ticks = 0;       // per run; 0: 5000, or with --seconds a length each seed chooses
  double seconds = 0;   // keep starting runs (seed, seed + 1, ...) until this much real time is up
  std::vector<Game> games{Game::Main, Game::Extra, Game::Sub};
  std::filesystem::path dataFrom;  // --dir; the program folder when not given
  bool dirGiven = false;
};

Result<SoakOptions> ParseSoakArgs(const std::vector<std::string>& args, const std::filesystem::path& programDir);

// Runs the soak; returns the exit status: 0 when every run passed, 1 when an invariant broke,
// 2 when the soak could not run.
int Soak(const SoakOptions& options, const std::filesystem::path& programDir, std::ostream& out, std::ostream& err);

}  // namespace kv::soak
