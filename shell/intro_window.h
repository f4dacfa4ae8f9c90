#pragma once
// The intro IntroForm: intro music, the credits crawling upward in their narrow box and wrapping
// their top line to the bottom, a two-picture blink, and "ProceeD", which opens the launcher.
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "platform/platform.h"
#include "platform/widgets.h"
#include "shell/shell_pictures.h"

namespace kv::shell {

class IntroForm {
 public:
  IntroForm(Platform& platform, const ShellPictures& pictures, std::filesystem::path programDir);
  ~IntroForm();
  IntroForm(const IntroForm&) = delete;
  IntroForm& operator=(const IntroForm&) = delete;

  void Show();
  // Closes the window: timers stop and the music stops with it.
  void Close();
  bool Closed() const { return closed_; }

  // "ProceeD": the program shows the launcher here, then the intro closes.
  std::function<void()> proceed;

  Platform& platform;
  ui::Window window;
  ui::WidgetInput input;
  ui::TextBox* Text2 = nullptr;
  ui::Surface* Image1 = nullptr;
  ui::Surface* Image2 = nullptr;
  ui::Button* Command1 = nullptr;  // "ProceeD"
  std::unique_ptr<MediaPlayer> MediaPlayer1;
  std::string Text1;  // the music file's name
  std::unique_ptr<Timer> Timer1;
  std::unique_ptr<Timer> Timer2;

  i16 ScrollCount = 0;
  int BlinkCount = 0;

 private:
  void Form_Initialize();
  void Timer1_Timer();
  void Timer2_Timer();
  void Command1_Click();

  std::filesystem::path programDir_;
  bool closed_ = false;
};

}  // namespace kv::shell
