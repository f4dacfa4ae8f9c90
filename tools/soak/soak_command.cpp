/*
 * Parses korvane-soak's arguments into SoakOptions, then plays every chosen game once for each
 * seed, counting seeds upward for as long as the --seconds budget lasts. Each run's findings are
 * printed with a line that repeats it. Time and ticks are tallied per game for the closing report.
 * A run that cannot be set up ends the soak at once with status 2.
 */
#include "tools/soak/soak_command.h"

#include <array>
#include <charconv>
#include <chrono>
#include <cstdio>

#include "tools/soak/dice.h"

namespace kv::soak {

namespace {

using Clock = std::chrono::steady_clock;

// Used when neither --ticks nor --seconds is given.
constexpr long kDefaultTicks = 5000;
// With --seconds each seed picks its runs' length from its own stream.
constexpr std::uint64_t kRunLengthStream = 0x1E6'7A1Cu;

template <class T>
bool ParseNumber(const std::string& s, T& out) {
  // Empty text fails with an error code.
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  // The whole string must parse, so "12x" fails because the parse stops before the end.
  return ec == std::errc() && end == s.data() + s.size();
}

// A few thousand ticks; one run in five long enough for a whole game with a good pilot.
long RunLength(std::uint64_t seed) {
  // A local generator, so choosing a length draws nothing from the runs' own input or game
  // streams.
  Random lengths(seed);
  lengths.Reseed(kRunLengthStream);
  return Chance(lengths, 0.2) ? Pick(lengths, 10000, 20000) : Pick(lengths, 2000, 6000);
}

// One per game, indexed by the Game value.
struct Tally {
  long runs = 0;
  long long ticks = 0;
  double seconds = 0;
};

std::string Fixed1(double v) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f", v);
  return text;
}

// Zero seconds gives 0 rather than dividing by zero; 5000 ticks in 2.5 s gives 2000.
long long PerSecond(long long ticks, double seconds) {
  return seconds > 0 ? static_cast<long long>(static_cast<double>(ticks) / seconds) : 0;
}

}  // namespace

Result<SoakOptions> ParseSoakArgs(const std::vector<std::string>& args, const std::filesystem::path& programDir) {
  using Parsed = Result<SoakOptions>;
  SoakOptions o;
  o.dataFrom = programDir;
  // Arguments come in name/value pairs, and the value is consumed with ++i.
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // A lone last argument is reported as missing its value only if it looks like an option.
    if (i + 1 >= args.size()) {
      return Parsed::Error(a.rfind("--", 0) == 0 ? a + " needs a value" : "unknown argument " + a);
    }
    const std::string& v = args[++i];
    if (a == "--seed") {
      if (!ParseNumber(v, o.seed)) return Parsed::Error("--seed takes a whole number");
    } else if (a == "--ticks") {
      // A value below 1 is refused, so 0 keeps meaning that no --ticks was given.
      if (!ParseNumber(v, o.ticks) || o.ticks < 1) return Parsed::Error("--ticks takes a number of ticks, 1 or more");
    } else if (a == "--seconds") {
      // Written as !(x > 0) so that NaN is refused too.
      if (!ParseNumber(v, o.seconds) || !(o.seconds > 0)) return Parsed::Error("--seconds takes a time in seconds");
    } else if (a == "--game") {
      if (v == "all") {
        o.games = {Game::Main, Game::Extra, Game::Sub};
      } else if (const auto g = GameNamed(v)) {
        o.games = {*g};
      } else {
        return Parsed::Error("--game takes main, extra, sub or all");
      }
    } else if (a == "--dir") {
      o.dataFrom = v;
      o.dirGiven = true;
      // The error_code overload does not throw, and any error counts as no folder.
      if (std::error_code ec; !std::filesystem::is_directory(o.dataFrom, ec)) return Parsed::Error("--dir: no such folder " + v);
    } else {
      return Parsed::Error("unknown argument " + a);
    }
  }
  return o;
}

int Soak(const SoakOptions& options, const std::filesystem::path& programDir, std::ostream& out, std::ostream& err) {
  auto pictures = shell::LoadProgramPictures(programDir);
  if (!pictures.ok()) {
    err << "korvane-soak: " << pictures.error() << "\n";
    return 2;
  }
  const SoakAssets assets{pictures.value().get(), programDir, options.dataFrom};
  const Clock::time_point start = Clock::now();
  const auto elapsed = [&start] { return std::chrono::duration<double>(Clock::now() - start).count(); };
  std::array<Tally, 3> tally{};
  long failed = 0;
  std::uint64_t seed = options.seed;
  std::uint64_t lastSeed = seed;
  do {
    for (const Game game : options.games) {
      // --ticks wins over --seconds; with neither, each run gets the fixed default.
      const long ticks = options.ticks > 0 ? options.ticks : options.seconds > 0 ? RunLength(seed) : kDefaultTicks;
      const Clock::time_point runStart = Clock::now();
      const RunResult run = RunSoak(assets, game, seed, ticks);
      Tally& t = tally[static_cast<std::size_t>(game)];
      ++t.runs;
      t.ticks += run.ticks;
      // Only the run itself is timed, so the per-game rates leave out the loop's own work.
      t.seconds += std::chrono::duration<double>(Clock::now() - runStart).count();
      if (!run.error.empty()) {
        err << "korvane-soak: seed " << seed << " game " << NameOf(game) << ": " << run.error << "\n";
        // The summary is not printed, because the soak did not finish.
        return 2;
      }
      if (!run.Passed()) {
        ++failed;
        for (const Finding& f : run.findings) out << FailureLine(run, f) << "\n";
        out << ReproduceLine(run) << (options.dirGiven ? " --dir " + options.dataFrom.string() : "") << "\n";
      }
    }
    // Without --seconds the loop runs once, so seed 1 reports "seeds 1..1".
    lastSeed = seed++;
  } while (options.seconds > 0 && elapsed() < options.seconds);

  const double seconds = elapsed();
  long runs = 0;
  long long ticks = 0;
  for (const Tally& t : tally) {
    runs += t.runs;
    ticks += t.ticks;
  }
  out << "korvane-soak: " << runs << " runs, " << ticks << " ticks in " << Fixed1(seconds) << " s ("
      << PerSecond(ticks, seconds) << " ticks/s), seeds " << options.seed << ".." << lastSeed << ", " << failed
      << " failed\n";
  for (const Game game : {Game::Main, Game::Extra, Game::Sub}) {
    const Tally& t = tally[static_cast<std::size_t>(game)];
    if (t.runs == 0) continue;
    out << "korvane-soak:   " << NameOf(game) << ": " << t.runs << " runs, " << t.ticks << " ticks, "
        << PerSecond(t.ticks, t.seconds) << " ticks/s\n";
  }
  return failed > 0 ? 1 : 0;
}

}  // namespace kv::soak
