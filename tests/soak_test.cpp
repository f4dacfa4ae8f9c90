// The soak: short runs of every game pass and follow from their seeds; a failure says how to
// run it again.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "tools/soak/soak_run.h"

namespace kv::soak {
namespace {

// Loading the program pictures once per suite keeps every soak run in the suite on the same
// decoded picture sets.
class Soak : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    auto loaded = shell::LoadProgramPictures(KV_PROGRAM_DIR);
    ASSERT_TRUE(loaded.ok()) << loaded.error();
    pictures_ = std::move(loaded.value());
  }
  static void TearDownTestSuite() { pictures_.reset(); }
  // The program folder is passed for both folder fields of SoakAssets; the first test shows that
  // runs still leave that folder's custom.cfg unwritten.
  static SoakAssets Assets() { return {pictures_.get(), KV_PROGRAM_DIR, KV_PROGRAM_DIR}; }

  static inline std::unique_ptr<shell::ProgramPictures> pictures_;
};

// Lines gathers one failure line per finding, followed by the run's error text, for use as the
// assertion message.
std::string Lines(const RunResult& run) {
  std::string out;
  for (const Finding& f : run.findings) out += FailureLine(run, f) + "\n";
  return out + run.error;
}

TEST_F(Soak, ShortRunsOfEveryGamePassAndLeaveTheProgramFolderAlone) {
  const auto cfg = std::filesystem::path(KV_PROGRAM_DIR) / "custom.cfg";
  // custom.cfg's modification time is taken before any run and compared after all of them.
  const auto written = std::filesystem::last_write_time(cfg);
  for (const Game game : {Game::Main, Game::Extra, Game::Sub}) {
    for (const std::uint64_t seed : {3u, 4u}) {
      // Each game runs for 3000 ticks with two seeds, and ticks must equal the full length, so a
      // run that stopped early cannot pass.
      const RunResult run = RunSoak(Assets(), game, seed, 3000);
      EXPECT_TRUE(run.Passed()) << Lines(run);
      EXPECT_EQ(run.ticks, 3000) << NameOf(game) << " seed " << seed;
    }
  }
  EXPECT_EQ(std::filesystem::last_write_time(cfg), written);
}

TEST_F(Soak, ARunFollowsFromItsSeedAlone) {
  for (const Game game : {Game::Main, Game::Sub}) {
    // Two runs with the same seed must give equal digests and a third with another seed a
    // different one, so the digest depends on the seed and on nothing else that varies.
    const RunResult first = RunSoak(Assets(), game, 11, 1500);
    const RunResult again = RunSoak(Assets(), game, 11, 1500);
    const RunResult other = RunSoak(Assets(), game, 12, 1500);
    EXPECT_EQ(first.digest, again.digest) << NameOf(game);
    EXPECT_NE(first.digest, other.digest) << NameOf(game);
  }
}

TEST(SoakReport, AFailureNamesSeedGameTickAndInvariantAndHowToRunItAgain) {
  RunResult run;
  run.game = Game::Extra;
  run.seed = 77;
  run.failedTick = 1234;
  run.findings.push_back({"guns", "MainGunLevel=11 allowed=1..10"});
  EXPECT_EQ(FailureLine(run, run.findings[0]),
            "korvane-soak: seed 77 game extra tick 1234: guns MainGunLevel=11 allowed=1..10");
  // The count of ticks to run again is failedTick + 1 (1234 gives 1235).
  EXPECT_EQ(ReproduceLine(run), "korvane-soak: again with: korvane-soak --seed 77 --game extra --ticks 1235");
}

}  // namespace
}  // namespace kv::soak
