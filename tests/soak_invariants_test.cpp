// The soak's invariants catch a state that breaks them, by name and with the values that broke
// them: faults planted into a running shooter window and a running submarine game.
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "shell/program.h"
#include "shooter/frontend/hud_bars.h"
#include "tests/shooter_fixture.h"
#include "tools/soak/shooter_invariants.h"
#include "tools/soak/sub_invariants.h"

namespace kv::soak {
namespace {

// Each planted fault pairs the invariant expected to report it with a piece of text its values
// must contain. It also carries a function that corrupts either the window's state or the history
// the check compares against.
struct ShooterFault {
  const char* invariant;
  const char* shows;  // part of the values the failure line gives
  // The history is handed over as well, so the frame-counter and score faults can be planted in
  // the history alone, leaving the game itself untouched.
  std::function<void(shooter::Shooter&, ShooterHistory&)> plant;
};

// It uses ShooterTest's suite-wide pictures and per-test data folder unchanged; each OpenPlaying
// inside the test replaces the window held by the fixture.
class PlantedShooterFault : public testing::ShooterTest {};

TEST_F(PlantedShooterFault, IsReportedByNameWithItsValues) {
  using namespace kv::shooter;
  // The last two faults rewrite the history rather than the game. A previous frame five behind the
  // current FrameCount breaks the one-step count, and a previous score of 900 against the game's 0
  // makes the score go down.
  const std::vector<ShooterFault> faults{
      {"player-shots", "slot=5 Frame=1 frames=7 X=300",
       [](Shooter& g, ShooterHistory&) { g.st.PlayerShots[5] = Shot{kTrue, 1, 300, 4000, 8, 1, 15, 340}; }},
      {"player-shots", "slot=160 Frame=1 frames=7 X=3000 Y=4000 Motion=79",
       [](Shooter& g, ShooterHistory&) { g.st.PlayerShots[160] = Shot{kTrue, 1, 3000, 4000, 79, 1, 15, 0}; }},
      {"enemies", "slot=3 Active=-1 Sprite=3",
       [](Shooter& g, ShooterHistory&) { g.st.Enemies[3] = Enemy{kTrue, 3, 11, 1, 2000, 2000, 5, 88, 50, 40, 40}; }},
      {"enemy-positions", "slot=2 X=6000",
       [](Shooter& g, ShooterHistory&) { g.st.Enemies[2] = Enemy{kTrue, 25, 11, 1, 6000, 2000, 5, 88, 50, 40, 40}; }},
      {"enemy-shots", "slot=7 Kind=11 X=3000 Y=9000",
       [](Shooter& g, ShooterHistory&) { g.st.EnemyShots[7] = EnemyShot{kTrue, 11, 3000, 2000, 3000, 9000, 1, 10}; }},
      {"explosions", "slot=4 Kind=7",
       [](Shooter& g, ShooterHistory&) { g.st.Explosions[4] = Blast{kTrue, 7, 100, 100, 2, 16}; }},
      {"ship", "ShipX=100 ShipY=5000", [](Shooter& g, ShooterHistory&) {
         g.st.ShipX = 100;
         g.st.ShipY = 5000;
       }},
      {"guns", "MainGunLevel=11 allowed=1..10", [](Shooter& g, ShooterHistory&) { g.st.MainGunLevel = 11; }},
      {"repair-gauges", "Stt_ENG_R broken=-1 twips=615",
       [](Shooter& g, ShooterHistory&) { g.st.EngineBroken = kTrue; }},
      {"bar-widths", "BAR_SHD_C twips=5000 full=394",
       [](Shooter& g, ShooterHistory&) { SetBarWidth(g, Bar::ShieldCharge, 5000); }},
      {"special-state", "SpecialReady=0 SpecialBarFlag=0", [](Shooter& g, ShooterHistory&) { g.st.SpecialReady = 0; }},
      {"drawing", "op=0 x=-10 y=0", [](Shooter& g, ShooterHistory&) { g.Play_Layer->PSet(-150, 0, 0xFFFFFF); }},
      {"frame-counter", "FrameCount=", [](Shooter& g, ShooterHistory& h) { h = {true, g.st.FrameCount - 5, 0, 0}; }},
      {"score", "Score=0 before=900", [](Shooter& g, ShooterHistory& h) { h = {true, g.st.FrameCount - 1, 900, 0}; }},
  };
  // Every fault gets a freshly opened, freshly started mission, so no fault planted earlier is
  // still present when the next one is checked.
  for (const ShooterFault& fault : faults) {
    Shooter& g = OpenPlaying();
    // Another 300 ms of play lets the mission run some frames past its start before the state is
    // checked.
    platform_->RunUntil(platform_->NowMs() + 300);
    ShooterHistory history;
    std::vector<Finding> clean;
    // The unplanted state is checked first and must yield nothing, so any finding after the plant
    // can only come from the fault. The ASSERT's message reads front() only when the list is not
    // empty.
    CheckShooterTick(g, history, clean);
    ASSERT_TRUE(clean.empty()) << clean.front().invariant << " " << clean.front().values;
    // The history is reset to describe the tick just before this one: FrameCount - 1, with the
    // current Score and Kills. The untouched game then satisfies the counter and score rules
    // exactly.
    history = {true, g.st.FrameCount - 1, g.st.Score, g.st.Kills};
    fault.plant(g, history);
    std::vector<Finding> found;
    CheckShooterTick(g, history, found);
    // A single fault may break several invariants at once, for example a shot that is both badly
    // framed and out of place. The test therefore only requires one finding that has the fault's
    // name and contains its text.
    const bool named = std::any_of(found.begin(), found.end(), [&fault](const Finding& f) {
      return f.invariant == fault.invariant && f.values.find(fault.shows) != std::string::npos;
    });
    EXPECT_TRUE(named) << fault.invariant << ": " << (found.empty() ? "nothing found" : found.front().values);
  }
}

// CheckShooterWindow looks at the layer flags of a window that has only been opened, so only the
// menu layer is on.
TEST_F(PlantedShooterFault, AWindowOnTwoLayersAtOnceIsReported) {
  shooter::Shooter& g = Open();
  std::vector<Finding> clean;
  CheckShooterWindow(g, clean);
  EXPECT_TRUE(clean.empty());
  // kTrue shows as -1 in the values string, so turning the pause layer on leaves two layers on at
  // once.
  g.st.PauseLayerOn = kTrue;
  std::vector<Finding> found;
  CheckShooterWindow(g, found);
  // Exactly one finding is allowed here: a second layer must trip the layer rule and nothing else.
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0].invariant, "layers");
  // The values list every layer flag in a fixed order, so the whole string can be matched at once.
  EXPECT_NE(found[0].values.find("MenuLayerOn=-1 RemapLayerOn=0 GameLayerOn=0 PlayLayerOn=0 PauseLayerOn=-1"),
            std::string::npos);
}

// The fault touches only the submarine state, because the test builds the history itself from the
// game's ticks, score and sunk count.
struct SubFault {
  const char* invariant;
  const char* shows;
  std::function<void(subgame::SubState&)> plant;
};

// The program pictures are loaded once for the suite and shared by every Program the test builds.
class PlantedSubFault : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    auto loaded = shell::LoadProgramPictures(KV_PROGRAM_DIR);
    ASSERT_TRUE(loaded.ok()) << loaded.error();
    pictures_ = std::move(loaded.value());
  }
  static void TearDownTestSuite() { pictures_.reset(); }

  static inline std::unique_ptr<shell::ProgramPictures> pictures_;
};

TEST_F(PlantedSubFault, IsReportedByNameWithItsValues) {
  using namespace kv::subgame;
  // Each fault sets one value or one slot out of line, with the counters left as they were. A
  // count that disagrees with its table, as with ChargesInFlight 3 and no charge active, is
  // reported with both numbers.
  const std::vector<SubFault> faults{
      {"ammo", "Ammo=9", [](SubState& s) { s.Ammo = 9; }},
      {"ship", "ShipX=341", [](SubState& s) { s.ShipX = 341; }},
      {"velocity", "ShipVelocity=70000", [](SubState& s) { s.ShipVelocity = 70000; }},
      {"charges", "ChargesInFlight=3 active=0", [](SubState& s) { s.ChargesInFlight = 3; }},
      {"bombs", "BombsInFlight=0 active=1", [](SubState& s) { s.Bombs[4] = Bomb{100, 50, true, 0}; }},
      {"planes", "PlanesAloft=2 active=0", [](SubState& s) { s.PlanesAloft = 2; }},
      {"subs", "slot=30 active=1 x=500", [](SubState& s) { s.Subs[30] = Submarine{500, 200, true, 10, 1, 2, 0}; }},
      {"explosions", "slot=2 active=1", [](SubState& s) { s.SubExplosions[2] = Explosion{10, 10, true, 12}; }},
      {"signs", "slot=1 life=101", [](SubState& s) { s.Signs[1] = Sign{40, 10, 10, 101}; }},
      {"boss", "active=1 hits=16", [](SubState& s) {
         // The boss's position and target are set equal, so the only finding, which the test
         // requires to be exactly one, is the hit count of 16.
         s.BossActive = true;
         s.BossHits = 16;
         s.BossX = s.BossTargetX = 100;
         s.BossY = s.BossTargetY = 200;
       }},
  };
  // The process id in the folder name keeps concurrently running test processes apart.
  const auto dataDir = std::filesystem::temp_directory_path() / ("kv_soak_sub_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dataDir);
  for (const SubFault& fault : faults) {
    // Each fault gets its own platform, generator seeded with 1 and Program, so every fault starts
    // from the same opened game.
    auto platform = headless::HeadlessPlatform::Create();
    ASSERT_TRUE(platform.ok()) << platform.error();
    Random rng(1);
    shell::Program program(*platform.value(), rng,
                           {KV_PROGRAM_DIR, dataDir, &pictures_->main, &pictures_->extra, &pictures_->shell,
                            &pictures_->sub});
    program.OpenSubmarineGame();
    // The platform's clock is run to 300 ms so the submarine game has ticked before it is checked.
    platform.value()->RunUntil(300);
    // The reference is const, so the fault is planted through program.Submarine()->game.s, which
    // reaches the same game object mutably.
    const SubGame& game = program.Submarine()->game;
    SubHistory history{true, game.Ticks() - 1, game.s.Score, game.s.SubsSunk};
    std::vector<Finding> clean;
    CheckSubTick(game, history, clean);
    ASSERT_TRUE(clean.empty()) << clean.front().invariant << " " << clean.front().values;
    // The history is built again from the unchanged game, so the check after the plant compares
    // against a history that fits the unplanted state.
    history = {true, game.Ticks() - 1, game.s.Score, game.s.SubsSunk};
    fault.plant(program.Submarine()->game.s);
    std::vector<Finding> found;
    CheckSubTick(game, history, found);
    // Unlike the shooter faults, each submarine fault must yield exactly one finding, named after
    // the fault.
    ASSERT_EQ(found.size(), 1u) << fault.invariant;
    EXPECT_EQ(found[0].invariant, fault.invariant);
    EXPECT_NE(found[0].values.find(fault.shows), std::string::npos) << fault.invariant << ": " << found[0].values;
  }
  std::filesystem::remove_all(dataDir);
}

}  // namespace
}  // namespace kv::soak
