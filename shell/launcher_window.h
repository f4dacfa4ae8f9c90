#pragma once
// The launcher Form2: the zooming logo, "OK!" and "exit", the password box with "<- ok", three
// entries that the passwords unlock, and the credits button.
#include <filesystem>
#include <functional>
#include <memory>

#include "platform/platform.h"
#include "platform/widgets.h"
#include "shell/program_stores.h"
#include "shell/shell_pictures.h"

namespace kv::shell {

// Waits until more than ms milliseconds have passed, handing events to their handlers meanwhile;
// false when the wait was cut short because the program is ending.
bool WaitMs(Platform& platform, int ms);

// The launcher's shrinking copy of the logo, as drawn by one zoom step.
struct LogoDrawing {
  int x, y, w, h;
};

class Form2 {
 public:
  Form2(Platform& platform, const ShellPictures& pictures, ProgramStores& stores, std::filesystem::path programDir);
  ~Form2();
  Form2(const Form2&) = delete;
  Form2& operator=(const Form2&) = delete;

  void Show();
  // Hides the window for a while (the Records window over it) and shows it again as it was; the
  // zoom goes on meanwhile.
  void Hide();
  void Reveal();
  // Closes the window; the zoom loop ends at its next step.
  void Close();
  bool Closed() const { return closed_; }
  // Closed, and its zoom loop has returned: the object may go.
  bool Finished() const { return closed_ && !zooming_; }

  // What the entries open; the launcher closes itself after each.
  std::function<void()> openMainGame;
  std::function<void()> openExtraGame;
  std::function<void()> openSubmarineGame;
  std::function<void()> openPiano;
  // The Records window, from its own small button or F2 (not a control of the original form).
  std::function<void()> openRecords;
  // Told of every drawing of the shrinking logo (for traces).
  std::function<void(const LogoDrawing&)> onLogo;

  Platform& platform;
  ProgramStores& stores;
  ui::Window window;
  ui::WidgetInput input;
  ui::Button* Command1 = nullptr;  // "OK!"
  ui::Button* Command2 = nullptr;  // "exit"
  ui::Button* Command3 = nullptr;  // "<- ok"
  ui::Button* Command4 = nullptr;  // "Dura Zor Uzu"
  ui::Button* Command5 = nullptr;  // "Vadir Er: Revenge"
  ui::Button* Command6 = nullptr;  // "Riruvuri Dezer"
  ui::Button* Command7 = nullptr;  // "copyright"
  ui::Button* RecordsButton = nullptr;
  ui::TextBox* Text2 = nullptr;    // the password box
  ui::Label* Title0 = nullptr;
  std::unique_ptr<Timer> Timer1;

  // The shrinking copy's size in pixels.
  int w = 0;
  int h = 0;

 private:
  void Form_Load();
  void Timer1_Timer();
  void ZoomStep();
  void Command3_Click();
  void Open(const std::function<void()>& what);

  const ShellPictures& pictures_;
  std::filesystem::path programDir_;
  bool closed_ = false;
  bool zooming_ = false;
};

}  // namespace kv::shell
