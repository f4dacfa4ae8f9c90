#pragma once
// The submarine game's high-score window frmHigh: the ten entries of the table, a blinking
// title, and a line of text that closes the window. It is not modal; the game window pauses
// while it is open and goes on when it is closed (onClose).
#include <functional>
#include <memory>

#include "platform/platform.h"
#include "platform/widgets.h"
#include "subgame/high_scores.h"

namespace kv::subgame {

inline constexpr int kHighWindowWidthPx = 199;
inline constexpr int kHighWindowHeightPx = 350;
inline constexpr int kBlinkIntervalMs = 1;  // the platform runs it at its shortest period

class FrmHigh {
 public:
  // scores is the game window's table; it must outlive the window, which shows it as it is
  // each time the window opens.
  FrmHigh(Platform& platform, const HighScoreTable& scores);
  ~FrmHigh();
  FrmHigh(const FrmHigh&) = delete;
  FrmHigh& operator=(const FrmHigh&) = delete;

  // Shows the window with the table text rebuilt from the scores.
  void Show();
  // Hides the window without going on with the game: its owner is closing.
  void Hide();
  bool Blinking() const { return Timer1->Enabled(); }

  // Called when "Click Here to Close and Continue" has hidden the window: the game goes on.
  std::function<void()> onClose;

  Platform& platform;
  ui::Window window;
  ui::WidgetInput input;
  ui::Label* Label2 = nullptr;    // the blinking title
  ui::Shape* Shape1 = nullptr;    // the outline round the table
  ui::Label* lblScore = nullptr;  // the table text
  ui::Label* Label1 = nullptr;    // closes the window
  std::unique_ptr<Timer> Timer1;

 private:
  void Build();
  void Form_Activate();
  void Label1_Click();
  void Timer1_Timer();

  const HighScoreTable& scores_;
  int blinkCount_ = 0;
};

}  // namespace kv::subgame
