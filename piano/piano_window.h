#pragma once
// The keyboard piano frmMain: every lower-case letter typed into its text box sounds a tone,
// "a" the highest and each next letter 100 Hz lower, and lights its bar red until the key is
// released; the space plays all 26 in turn. Two sliders set the top pitch and the length of a
// tone, and background music plays while the window is open.
#include <array>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "platform/platform.h"
#include "platform/widgets.h"

namespace kv::piano {

inline constexpr int kKeys = 26;
// The colour the bars rest in: the classic teal desktop (0xBBGGRR), a fixed stand-in for the
// player's own desktop colour, which a window cannot ask for here.
inline constexpr ui::Colour kDesktopColour = 0x808000;
inline constexpr ui::Colour kPressedColour = 0x0000FF;  // red
inline constexpr int kPitchStepHz = 100;

class FrmMain {
 public:
  // programDir holds the music; leave is called when "Exit" has closed the window, to bring
  // back the launcher. Loading the window ends the whole program when another copy runs.
  FrmMain(Platform& platform, std::filesystem::path programDir, std::function<void()> leave);
  ~FrmMain();
  FrmMain(const FrmMain&) = delete;
  FrmMain& operator=(const FrmMain&) = delete;

  // Shows the window with the keyboard focus in the text box.
  void Show();

  const std::string& Caption() const { return window.Caption(); }
  // The first red bar from the left, -1 when none is. A second letter typed before the first
  // key is released leaves the first one's bar red as well, until that letter comes again.
  int RedBar() const;
  // The letter (0 "a" .. 25 "z") whose bar a key release restores.
  int LastLetter() const { return lastLetter_; }

  Platform& platform;
  ui::Window window;
  ui::WidgetInput input;
  ui::TextBox* txtEdit = nullptr;
  ui::Label* LblTitleFrequency = nullptr;
  ui::Slider* HScrollFrequency = nullptr;
  ui::Label* LblFrequency = nullptr;
  ui::Label* LblTitleTime = nullptr;
  ui::Slider* HScrollTime = nullptr;
  ui::Label* LblTime = nullptr;
  ui::Surface* Frame1 = nullptr;  // holds the bars
  std::array<ui::Shape*, kKeys> Line1{};
  ui::Shape* Shape1 = nullptr;   // the portrait's frame
  ui::Surface* Image1 = nullptr;
  ui::Label* Label1 = nullptr;
  ui::Button* Command1 = nullptr;
  ui::TextBox* Text1 = nullptr;  // hidden: the music file's name
  std::unique_ptr<MediaPlayer> MediaPlayer1;

 private:
  void Build();
  void Form_Initialize();
  void Form_Load();
  void HScrollFrequency_Change();
  void HScrollTime_Change();
  void txtEdit_KeyPress(int ch);
  void txtEdit_KeyUp();
  void Command1_Click();
  void Form_Close();
  int Frequency() const;
  int Milliseconds() const;

  std::filesystem::path programDir_;
  std::function<void()> leave_;
  Image portrait_;
  int lastLetter_ = 0;
};

}  // namespace kv::piano
