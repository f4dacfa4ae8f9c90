// Game window sessions recorded by the program and played again: where missions start and end,
// what each mission's replay holds, and that playing it again gives the same checksums, or
// names the first second where it does not.
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/headless/headless_platform.h"
#include "shell/program.h"
#include "shell/replay_run.h"

namespace kv::shell {
namespace {

namespace fs = std::filesystem;
using headless::HeadlessPlatform;
using headless::KeyEvent;

constexpr int kEnter = 13, kEscape = 27, kSpace = 32, kLeft = 37, kDown = 40;

class ReplaySession : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    auto pictures = LoadProgramPictures(KV_PROGRAM_DIR);
    ASSERT_TRUE(pictures.ok()) << pictures.error();
    pictures_ = std::move(pictures.value());
  }
  static void TearDownTestSuite() { pictures_.reset(); }

  void SetUp() override {
    dataDir_ = fs::temp_directory_path() / ("kv_replay_session_" + std::to_string(::getpid()));
    fs::create_directories(dataDir_);
    for (const std::string_view name : kRecordedFiles) {
      fs::copy_file(fs::path(KV_PROGRAM_DIR) / name, dataDir_ / name, fs::copy_options::overwrite_existing);
    }
    auto p = HeadlessPlatform::Create();
    ASSERT_TRUE(p.ok()) << p.error();
    platform_ = std::move(p.value());
    program_ = std::make_unique<Program>(*platform_, rng_, Files(dataDir_));
    program_->onReplay = [this](const Replay& r) { replays_.push_back(r); };
  }
  void TearDown() override {
    program_.reset();
    fs::remove_all(dataDir_);
  }

  static ProgramFiles Files(const fs::path& dataDir) {
    return {KV_PROGRAM_DIR, dataDir, &pictures_->main, &pictures_->extra, &pictures_->shell, &pictures_->sub};
  }
  void Key(std::int64_t t, int vk) {
    platform_->QueueKey(KeyEvent{t, true, vk});
    platform_->QueueKey(KeyEvent{t + 60, false, vk});
  }
  void Hold(std::int64_t from, std::int64_t to, int vk) {
    platform_->QueueKey(KeyEvent{from, true, vk});
    platform_->QueueKey(KeyEvent{to, false, vk});
  }
  void Do(std::int64_t t, std::function<void()> action) {
    platform_->QueueKey(KeyEvent{.t = t, .what = KeyEvent::What::Action, .action = std::move(action)});
  }
  void Click(std::int64_t t, const std::string& name) {
    platform_->QueueKey(KeyEvent{.t = t, .what = KeyEvent::What::Click, .name = name});
  }

  // Plays the replay (through its file's bytes) on a platform of its own, to its end.
  static std::optional<ReplayDifference> PlayAgain(const Replay& recorded) {
    auto parsed = ParseReplay(FormatReplay(recorded));
    EXPECT_TRUE(parsed.ok()) << parsed.error();
    if (!parsed.ok()) return ReplayDifference{-1, parsed.error()};
    auto p = HeadlessPlatform::Create();
    HeadlessPlatform& hp = *p.value();
    hp.RunUntil(parsed.value().setup.created);
    auto run = ReplayRun::Open(hp, parsed.value(), Files({}));
    EXPECT_TRUE(run.ok()) << run.error();
    if (!run.ok()) return ReplayDifference{-1, run.error()};
    // The inputs are posted one by one as they come due, not all at once.
    EXPECT_LE(hp.Timers().PostedWaiting(), 1u);
    hp.RunUntil(parsed.value().end);
    run.value()->ReachedEnd();
    return run.value()->Compare();
  }

  static inline std::unique_ptr<ProgramPictures> pictures_;
  fs::path dataDir_;
  Random rng_{5};
  std::unique_ptr<HeadlessPlatform> platform_;
  std::unique_ptr<Program> program_;
  std::vector<Replay> replays_;
};

// Two missions in one shooter window: the first left from the pause menu, the second by closing
// the window. Each gets a replay of the whole session up to its end.
TEST_F(ReplaySession, EachShooterMissionIsKeptAndPlaysBackExactly) {
  Do(1000, [this] { program_->dialog.startMainGame(DialogReadout{33, 0, false}); });
  Key(3500, kEnter);  // the title's start: the equipment menu
  Key(4500, kEnter);  // its start: the mission; the ship is flown in for five seconds
  Hold(10500, 12500, kSpace);
  Hold(11000, 12000, kLeft);
  Key(13000, kEscape);
  Key(13500, kDown);
  Key(14000, kEnter);  // "Title Menu"
  Key(16500, kEnter);
  Key(17500, kEnter);
  Hold(23000, 23500, kSpace);
  Do(24000, [this] { program_->Game()->window.OnCloseRequest(); });
  platform_->RunUntil(28000);
  program_->EndRecording();

  ASSERT_EQ(replays_.size(), 2u);
  const Replay& first = replays_[0];
  const Replay& second = replays_[1];
  EXPECT_EQ(first.setup.game, "main");
  EXPECT_EQ(first.setup.created, 1000);
  EXPECT_GT(first.start, 4500);
  EXPECT_LT(first.start, 6000);
  EXPECT_EQ(first.end, 14000);
  EXPECT_EQ(first.ended, MissionEnd::Left);
  EXPECT_GT(second.start, 17500);
  EXPECT_EQ(second.end, 24000);
  EXPECT_EQ(second.ended, MissionEnd::Left);
  // The second holds the whole session: the first mission's inputs and its seconds too.
  ASSERT_GT(second.events.size(), first.events.size());
  EXPECT_TRUE(std::equal(first.events.begin(), first.events.end(), second.events.begin()));
  // A second a checksum from the window's creation; the close at 24000 came before the one due then.
  EXPECT_EQ(second.checks.size(), 22u);
  EXPECT_EQ(second.events.back().kind, InputRecord::Kind::Close);
  EXPECT_EQ(second.setup.files[0].status, files::FileBytes::Status::Read);

  EXPECT_EQ(PlayAgain(first), std::nullopt);
  EXPECT_EQ(PlayAgain(second), std::nullopt);
}

TEST_F(ReplaySession, AnAlteredInputIsCaughtAtTheFirstSecondAfterIt) {
  Do(1000, [this] { program_->dialog.startMainGame(DialogReadout{33, 0, false}); });
  Key(3500, kEnter);
  Key(4500, kEnter);
  Hold(10500, 13000, kSpace);
  Hold(11000, 12500, kLeft);
  Do(14000, [this] { program_->Game()->window.OnCloseRequest(); });
  platform_->RunUntil(15000);
  // Closing the window ends the program: what it recorded is handed over as it ends.
  program_->EndRecording();
  ASSERT_EQ(replays_.size(), 1u);
  Replay altered = replays_[0];
  std::vector<InputRecord> inputs(altered.events.begin(), altered.events.end());
  const auto left = std::find_if(inputs.begin(), inputs.end(), [](const InputRecord& e) {
    return e.kind == InputRecord::Kind::KeyDown && e.a == kLeft;
  });
  ASSERT_NE(left, inputs.end());
  left->a = 39;  // right instead of left
  altered.events = InputList(inputs.begin(), inputs.end());
  const auto differs = PlayAgain(altered);
  ASSERT_TRUE(differs.has_value());
  // The first checksum taken at or after the key: an input comes before the timers due with it.
  EXPECT_EQ(differs->second, (left->t - altered.setup.created + 999) / 1000);
}

// The submarine game: one game played until it is over, then one left by its Exit picture.
TEST_F(ReplaySession, SubmarineGamesEndOverOrLeftAndPlayBackExactly) {
  program_->submarineSeedBase = 977;
  program_->OpenSubmarineGame();
  Hold(1000, 4000, kSpace);
  Hold(2000, 3000, kLeft);
  platform_->RunUntil(200000);
  ASSERT_EQ(replays_.size(), 1u);
  EXPECT_EQ(replays_[0].ended, MissionEnd::Over);
  EXPECT_EQ(replays_[0].setup.seed, 977u);
  EXPECT_EQ(replays_[0].start, 0);

  Do(201000, [this] { program_->OpenSubmarineGame(); });
  Click(202000, "HighScores");
  Click(203000, "Label1");
  Click(205000, "PicExit");
  platform_->RunUntil(210000);
  ASSERT_EQ(replays_.size(), 2u);
  const Replay& left = replays_[1];
  EXPECT_EQ(left.ended, MissionEnd::Left);
  EXPECT_EQ(left.setup.created, 201000);
  EXPECT_EQ(left.end, 205000);
  // The high-score window's click is the window's own input too.
  EXPECT_TRUE(std::any_of(left.events.begin(), left.events.end(), [](const InputRecord& e) { return e.window == 1; }));

  EXPECT_EQ(PlayAgain(replays_[0]), std::nullopt);
  EXPECT_EQ(PlayAgain(left), std::nullopt);
}

TEST_F(ReplaySession, ARunThatStopsMidMissionIsCutThere) {
  Do(1000, [this] { program_->dialog.startMainGame(DialogReadout{20, 2, true}); });
  Key(3500, kEnter);
  Key(4500, kEnter);
  Hold(6000, 9000, kSpace);
  platform_->RunUntil(9500);
  EXPECT_TRUE(replays_.empty());
  program_->EndRecording();
  ASSERT_EQ(replays_.size(), 1u);
  EXPECT_EQ(replays_[0].ended, MissionEnd::Cut);
  EXPECT_EQ(replays_[0].end, 9500);
  EXPECT_EQ(replays_[0].setup.period, 20);
  EXPECT_EQ(replays_[0].setup.detail, 2);
  EXPECT_TRUE(replays_[0].setup.mute);
  EXPECT_EQ(PlayAgain(replays_[0]), std::nullopt);
}

}  // namespace
}  // namespace kv::shell
