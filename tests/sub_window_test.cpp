// The submarine game's window on the headless platform, inside the whole program: its loop's
// pace, the high-score window that pauses it, its own keys, and the ways back to the launcher.
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "platform/headless/headless_platform.h"
#include "shell/program.h"
#include "tools/headless/sub_trace.h"

namespace kv::subgame {
namespace {

using headless::KeyEvent;

// Each test builds its own platform, program and data directory, while the loaded pictures are
// kept in a suite-wide static that every test's Program is handed pointers into.
class SubWindow : public ::testing::Test {
 protected:
  // The pictures are loaded once for the whole suite; a failed load stops the setup before any
  // Program is built.
  static void SetUpTestSuite() {
    auto pictures = shell::LoadProgramPictures(KV_PROGRAM_DIR);
    ASSERT_TRUE(pictures.ok()) << pictures.error();
    pictures_ = std::move(pictures.value());
  }
  static void TearDownTestSuite() { pictures_.reset(); }

  void SetUp() override {
    // The process id keeps test processes run side by side out of each other's directory; data.dat
    // is copied in so the program works on a copy that TearDown deletes.
    dataDir_ = std::filesystem::temp_directory_path() / ("kv_subwin_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dataDir_);
    std::filesystem::copy_file(std::filesystem::path(KV_PROGRAM_DIR) / "data.dat", dataDir_ / "data.dat",
                               std::filesystem::copy_options::overwrite_existing);
    auto p = headless::HeadlessPlatform::Create();
    ASSERT_TRUE(p.ok()) << p.error();
    platform_ = std::move(p.value());
    program_ = std::make_unique<shell::Program>(*platform_, rng_,
                                                shell::ProgramFiles{KV_PROGRAM_DIR, dataDir_, &pictures_->main,
                                                                    &pictures_->extra, &pictures_->shell,
                                                                    &pictures_->sub});
    // The hook is set before any game opens, so every Form1 the program creates records the
    // platform time of each of its ticks in ticks_.
    program_->onSubmarineCreated = [this](Form1& form) {
      form.onTick = [this] { ticks_.push_back(platform_->NowMs()); };
    };
  }
  // The program goes first so it is gone before its data directory is removed.
  void TearDown() override {
    program_.reset();
    std::filesystem::remove_all(dataDir_);
  }

  Form1& Open() {
    program_->OpenSubmarineGame();
    EXPECT_NE(program_->Submarine(), nullptr);
    return *program_->Submarine();
  }
  // The event carries its own time and is held by the platform until a RunUntil reaches it, so
  // several events can be queued before a single run.
  void At(std::int64_t t, KeyEvent e) {
    e.t = t;
    platform_->QueueKey(e);
  }
  void Click(std::int64_t t, const std::string& name) { At(t, KeyEvent{.what = KeyEvent::What::Click, .name = name}); }
  void Key(std::int64_t t, bool down, int vk) { At(t, KeyEvent{.down = down, .vk = vk}); }
  // One trace line of the form's state; two equal lines taken at different times mean nothing in
  // the game changed between them.
  std::string State(const Form1& form) const { return headless::SubTraceLine(form, 0, {}); }

  static inline std::unique_ptr<shell::ProgramPictures> pictures_;
  std::filesystem::path dataDir_;
  std::unique_ptr<headless::HeadlessPlatform> platform_;
  Random rng_{1};
  std::unique_ptr<shell::Program> program_;
  std::vector<std::int64_t> ticks_;
};

TEST_F(SubWindow, TheLoopStartsFiftyMsAfterOpeningAndTicksEveryTwentyNineMs) {
  Form1& form = Open();
  EXPECT_TRUE(platform_->IsShown(form.window));
  EXPECT_EQ(form.window.Caption(), "Captain Korvane Mini Game \"Dura Zor Uzu\"");
  EXPECT_EQ(form.window.ClientWidthPx(), 795);
  EXPECT_EQ(form.window.ClientHeightPx(), 572);
  EXPECT_EQ(form.MainBoard->WindowLeft(), 200 * ui::kTwipsPerPixel);
  EXPECT_EQ(form.MainBoard->WindowTop(), 120 * ui::kTwipsPerPixel);
  EXPECT_EQ(form.MainBoard->Width, 400 * ui::kTwipsPerPixel);
  EXPECT_EQ(form.MainBoard->Height, 360 * ui::kTwipsPerPixel);
  EXPECT_EQ(form.MainBoard->Picture, &form.game.Board());
  platform_->RunUntil(200);
  // The first tick comes 50 ms after opening at 0, then one every 29 ms: 50, 79, 108, 137, 166,
  // 195, six in all, since the next would be 224.
  EXPECT_EQ(ticks_, (std::vector<std::int64_t>{50, 79, 108, 137, 166, 195}));
  EXPECT_EQ(form.game.Ticks(), 6);
}

TEST_F(SubWindow, TheHighScoreWindowPausesTheGameAndClosingItGoesOnWhereItWas) {
  Form1& form = Open();
  // Holding the right key from 100 keeps the game changing, so a frozen snapshot shows the pause
  // and not a still ship.
  Key(100, true, kVkRight);
  Click(500, "HighScores");
  platform_->RunUntil(510);
  EXPECT_TRUE(platform_->IsShown(form.frmHigh.window));
  EXPECT_TRUE(form.game.s.Paused);
  EXPECT_NE(form.frmHigh.lblScore->Caption().find("Score: "), std::string::npos);
  const std::string paused = State(form);
  const std::size_t ticksBefore = ticks_.size();
  // Nearly three seconds with the high-score window up must add no tick and leave the state
  // exactly as it was.
  platform_->RunUntil(3000);
  EXPECT_EQ(ticks_.size(), ticksBefore);
  EXPECT_EQ(State(form), paused);
  Click(3000, "Label1");
  platform_->RunUntil(3100);
  EXPECT_FALSE(platform_->IsShown(form.frmHigh.window));
  EXPECT_FALSE(form.game.s.Paused);
  ASSERT_GT(ticks_.size(), ticksBefore);
  // The game's own tick count matches the hook's, so no tick ran without the hook seeing it.
  EXPECT_EQ(form.game.Ticks(), static_cast<int>(ticks_.size()));
  // Ticks keep their 29 ms step through the pause.
  for (std::size_t i = 1; i < ticks_.size(); ++i) EXPECT_EQ((ticks_[i] - 50) % 29, 0) << ticks_[i];
}

TEST_F(SubWindow, TheShipReadsOnlyItsOwnWindowsKeysAndAKeyTappedBetweenTicksCounts) {
  Form1& form = Open();
  platform_->RunUntil(100);  // past the first tick, which ignores the keys
  // Tapped between two ticks (at 108 and 137): the next poll still sees it.
  Key(110, true, kVkLeft);
  Key(115, false, kVkLeft);
  platform_->RunUntil(137);
  // The ship starts at x 200, as the second-game test checks, so 198 after the tick at 137 shows
  // the tap was not lost.
  EXPECT_EQ(form.game.s.ShipX, 198);
  platform_->RunUntil(2000);  // it has slid to a stop
  const int x = form.game.s.ShipX;
  // Pressed while the high-score window has the keys: the ship never hears of it.
  Click(2010, "HighScores");
  Key(2020, true, kVkRight);
  Key(2030, false, kVkRight);
  Click(2040, "Label1");
  platform_->RunUntil(2300);
  // The right key went down and up while the high-score window was shown, so the ship's x must not
  // move from where it stopped.
  EXPECT_EQ(form.game.s.ShipX, x);
}

TEST_F(SubWindow, ExitShowsAFreshLauncherAndEndsTheLoop) {
  Form1& form = Open();
  platform_->RunUntil(300);
  Click(300, "PicExit");
  platform_->RunUntil(310);
  // Taken after the exit; the run to 1000 must add nothing, showing the closed form's loop has
  // stopped.
  const std::size_t ticks = ticks_.size();
  EXPECT_TRUE(form.Closed());
  EXPECT_FALSE(platform_->IsShown(form.window));
  ASSERT_NE(program_->Launcher(), nullptr);
  EXPECT_TRUE(platform_->IsShown(program_->Launcher()->window));
  // The new launcher has this entry disabled again.
  EXPECT_FALSE(program_->Launcher()->Command4->Enabled);
  platform_->RunUntil(1000);
  EXPECT_EQ(ticks_.size(), ticks);
}

TEST_F(SubWindow, TheExitPictureLooksPressedWhileTheButtonIsHeldOnIt) {
  Form1& form = Open();
  // The centre of the exit picture, turned from twips into the window's pixels that the mouse
  // handlers take.
  const int x = (form.PicExit->WindowLeft() + form.PicExit->Width / 2) / ui::kTwipsPerPixel;
  const int y = (form.PicExit->WindowTop() + form.PicExit->Height / 2) / ui::kTwipsPerPixel;
  ASSERT_TRUE(form.PicExit->Border);
  form.window.OnMouseDown(x, y);
  EXPECT_FALSE(form.PicExit->Border);
  // The button comes up 200 pixels to the right, off the picture, so the border returns but the
  // click does not count and the form stays open.
  form.window.OnMouseUp(x + 200, y);
  EXPECT_TRUE(form.PicExit->Border);
  EXPECT_FALSE(form.Closed());
}

TEST_F(SubWindow, TheLastStrengthShowsGameOverThenAFreshLauncher) {
  Form1& form = Open();
  platform_->RunUntil(100);
  SubGame& game = form.game;
  // A bomb just above a point of the ship's silhouette, in the layer the last tick drew.
  int hitX = -1, hitY = -1;
  // Scans the ship's 41 by 43 box row by row for the first solid point, so the bomb is sure to
  // land on the silhouette.
  for (int y = game.s.ShipY; y < game.s.ShipY + 43 && hitX < 0; ++y) {
    for (int x = game.s.ShipX; x < game.s.ShipX + 41 && hitX < 0; ++x) {
      if (game.Solid(x, y)) {
        hitX = x;
        hitY = y;
      }
    }
  }
  ASSERT_GE(hitX, 0);
  game.s.Strength = 1;
  // With no velocity the ship stays under the bomb, and with strength 1 one hit ends the game at
  // the tick at 108.
  game.s.ShipVelocity = 0;
  game.s.Bombs[1] = Bomb{static_cast<i16>(hitX), static_cast<i16>(hitY - 2), true, 0};
  game.s.BombsInFlight = 1;
  platform_->RunUntil(110);
  EXPECT_EQ(platform_->MessageBoxes(),
            (std::vector<std::string>{"Captain Korvane Mini Game \"Dura Zor Uzu\": Game Over"}));
  EXPECT_EQ(game.s.Strength, 0);
  EXPECT_TRUE(form.Closed());
  EXPECT_FALSE(platform_->IsShown(form.window));
  ASSERT_NE(program_->Launcher(), nullptr);
  EXPECT_TRUE(platform_->IsShown(program_->Launcher()->window));
}

TEST_F(SubWindow, ASecondGameStartsFromTheStartValues) {
  Open();
  Key(100, true, kVkLeft);
  Key(100, true, kVkSpace);
  platform_->RunUntil(2000);
  Form1& first = *program_->Submarine();
  EXPECT_LT(first.game.s.ShipX, 200);
  EXPECT_LT(first.game.s.Ammo, 7);
  Key(2000, false, kVkLeft);
  Key(2000, false, kVkSpace);
  // The keys are released before exiting so none is still held when the second game opens.
  Click(2000, "PicExit");
  platform_->RunUntil(2100);
  ticks_.clear();
  Form1& second = Open();
  EXPECT_EQ(second.game.s.ShipX, 200);
  EXPECT_EQ(second.game.s.Ammo, 7);
  EXPECT_EQ(second.game.Ticks(), 0);
  EXPECT_TRUE(second.game.s.IgnoreKeysOnce);
  platform_->RunUntil(2200);
  // The second game opened at 2100, so its first tick comes 50 ms later at 2150.
  EXPECT_EQ(ticks_.front(), 2150);
}

// Left for the launcher, the game goes when the next one opens.
TEST_F(SubWindow, TheGameLeftForTheLauncherGoesWhenThePianoOpens) {
  Open();
  Click(300, "PicExit");
  platform_->RunUntil(310);
  // After the exit the submarine form is still held by the program, not yet destroyed.
  ASSERT_NE(program_->Submarine(), nullptr);
  // The text typed into Text2 and confirmed with "<- ok" unlocks the launcher's entries, so the
  // click at 370 can open the piano.
  At(350, KeyEvent{.what = KeyEvent::What::Text, .name = "Text2", .text = "dunekettle"});
  Click(360, "<- ok");
  Click(370, "Riruvuri Dezer");
  platform_->RunUntil(400);
  ASSERT_NE(program_->Piano(), nullptr);
  EXPECT_EQ(program_->Submarine(), nullptr);
}

TEST_F(SubWindow, TheLaunchersEntryOpensTheGameOnceItsPasswordIsGiven) {
  program_->Start();
  Click(10, "ProceeD");
  At(50, KeyEvent{.what = KeyEvent::What::Text, .name = "Text2", .text = "plomvarte"});
  Click(60, "<- ok");
  // The game opens at 100, so with the 50 ms start its first tick is at 150.
  Click(100, "Dura Zor Uzu");
  platform_->RunUntil(200);
  ASSERT_NE(program_->Submarine(), nullptr);
  EXPECT_TRUE(platform_->IsShown(program_->Submarine()->window));
  EXPECT_FALSE(platform_->IsShown(program_->Launcher()->window));
  EXPECT_EQ(ticks_.front(), 150);
}

}  // namespace
}  // namespace kv::subgame
