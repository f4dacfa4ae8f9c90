#pragma once
// The submarine game's window Form1: the playfield MainBoard, its labels, the Exit picture and
// the high-score window it owns. 50 ms after the window opens the loop starts: a pass every
// 29 ms or more on the millisecond clock, idle while the game is paused.
#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>

#include "platform/platform.h"
#include "subgame/high_score_window.h"
#include "subgame/high_scores.h"
#include "subgame/sub_game.h"

namespace kv::subgame {

inline constexpr int kGameWindowWidthPx = 795;
inline constexpr int kGameWindowHeightPx = 572;
inline constexpr int kBoardLeftPx = 200;
inline constexpr int kBoardTopPx = 120;
inline constexpr int kStartDelayMs = 50;
inline constexpr int kDeadlineMs = 28;  // a pass starts when the clock is past it
inline constexpr const char* kGameCaption = "Captain Korvane Mini Game \"Dura Zor Uzu\"";

struct SubGameSettings {
  std::filesystem::path programDir;  // sounds
  std::filesystem::path dataDir;     // data.dat
  // What the random numbers are seeded from at a clock reading.
  std::function<std::uint64_t(std::int64_t nowMs)> seedAt;
};

class Form1 {
 public:
  // leave is called when Exit or the game's end has closed the window, to bring back the
  // launcher.
  Form1(Platform& platform, const SubPictures& pictures, SubGameSettings settings, std::function<void()> leave);
  ~Form1();
  Form1(const Form1&) = delete;
  Form1& operator=(const Form1&) = delete;

  // Opens the window: the game back at its start, the high scores read, the loop 50 ms away.
  void Show();
  bool Closed() const { return closed_; }

  // Told after every pass of the loop, once the board is drawn.
  std::function<void()> onTick;

  Platform& platform;
  ui::Window window;
  SubGame game;
  HighScoreTable HighScores;
  FrmHigh frmHigh;
  ui::Surface* MainBoard = nullptr;
  ui::Label* lblTitle = nullptr;
  ui::Label* lblHint = nullptr;
  ui::Label* lblHighScores = nullptr;
  ui::Surface* PicExit = nullptr;
  ui::Surface* PicDecor = nullptr;
  std::unique_ptr<Timer> Timer1;
  std::unique_ptr<Timer> tmLoop;  // the loop's passes

 private:
  void Build();
  void Timer1_Timer();
  void MainLoop();
  void LoopPass();
  void PicExit_Click();
  void HighScores_Click();
  void GameOver();
  bool KeyHeld(int vk);
  void MouseDown(int x, int y);
  void MouseUp(int x, int y);
  void Click(int x, int y);

  const SubPictures& pictures_;
  SubGameSettings settings_;
  std::function<void()> leave_;
  std::array<std::filesystem::path, 4> soundFiles_;
  std::int64_t deadline_ = 0;
  bool closed_ = false;
  // The window's own keys: down now, and pressed since the ship last looked.
  std::array<bool, 256> keyDown_{};
  std::array<bool, 256> keyLatch_{};
};

}  // namespace kv::subgame
