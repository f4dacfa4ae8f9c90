#pragma once
// One soak run: a game window on the headless platform played by random input from one seed,
// every invariant checked after every frame tick, until the run has had its ticks or an
// invariant breaks. Everything in a run follows from its seed, so a failure can be run again.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "shell/program.h"
#include "tools/soak/findings.h"

namespace kv::soak {

enum class Game { Main, Extra, Sub };
std::string_view NameOf(Game game);
std::optional<Game> GameNamed(std::string_view name);

// What every run reads: the pictures, loaded once, and the folders of the program and of the
// data files each run starts from.
struct SoakAssets {
  const shell::ProgramPictures* pictures = nullptr;
  std::filesystem::path programDir;
  std::filesystem::path dataFrom;
};

struct RunResult {
  Game game = Game::Main;
  std::uint64_t seed = 0;
  long ticks = 0;       // frame ticks checked
  long failedTick = 0;  // the tick count when an invariant broke, or 0
  std::vector<Finding> findings;
  std::string error;  // the run could not be set up
  // What the ticks went through, folded together: two runs of one seed have the same.
  std::uint64_t digest = 0;
  bool Passed() const { return findings.empty() && error.empty(); }
};

RunResult RunSoak(const SoakAssets& assets, Game game, std::uint64_t seed, long ticks);

// "korvane-soak: seed S game G tick K: <invariant> <values>"
std::string FailureLine(const RunResult& run, const Finding& finding);
// The command that runs a failed run again, far enough to fail the same way.
std::string ReproduceLine(const RunResult& run);

}  // namespace kv::soak
