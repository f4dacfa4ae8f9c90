#pragma once
// The platform on a real machine: SDL2 windows, keyboard and mouse, and SDL_mixer sound.
// This header shows no SDL type, so the program's main file needs no SDL of its own.
#include <array>
#include <filesystem>
#include <functional>
#include <string>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/instance_lock.h"
#include "platform/platform.h"
#include "platform/render/render.h"
#include "platform/window_prefs.h"

union SDL_Event;
struct SDL_KeyboardEvent;
struct SDL_TextInputEvent;
struct SDL_WindowEvent;
struct SDL_MouseButtonEvent;
struct SDL_MouseMotionEvent;

namespace kv::sdl {

class Mixer;
class PacingLog;
class Pads;
class ScreenWindow;
struct SharedCanvas;
class Subsystem;

// A start-up error that stops the program: one line on stderr and, when there is a display to
// show it on, the same line in a message box, so that a player who started the game from a
// desktop sees why nothing opened.
void ReportStartupError(std::string_view line);

class SdlPlatform : public Platform {
 public:
  // Fails when there is no display or no fonts; a missing sound device only makes it silent, and
  // no controller support only leaves the keyboard.
  // Every window is shown at one factor: the largest whole one at which a client area of the
  // reference size fits the desktop (a larger window gets a smaller factor if it must).
  // A remembered factor is taken where it still fits, on the remembered display when it is there.
  static Result<std::unique_ptr<SdlPlatform>> Create(int referenceWidthPx = 0, int referenceHeightPx = 0,
                                                     const WindowPrefs& prefs = {});
  ~SdlPlatform() override;
  SdlPlatform(const SdlPlatform&) = delete;
  SdlPlatform& operator=(const SdlPlatform&) = delete;

  // The event loop: runs until Quit or until no window is shown any more.
  int Run();

  // The logical clock: real time less what was dropped when the machine fell too far behind.
  std::int64_t NowMs() const override { return Timers().Now(); }
  const ui::TextMetrics& Metrics() const override;
  void ShowWindow(ui::Window& w) override;
  void HideWindow(ui::Window& w) override;
  std::unique_ptr<MediaPlayer> CreateMediaPlayer() override;
  void PreloadSound(const std::filesystem::path& file) override;
  void PlayWave(const std::filesystem::path& file) override;
  void Beep(int hertz, int ms) override;
  bool KeyState(int vk) override;
  void MessageBox(std::string_view text, std::string_view title) override;
  void DoEvents() override;
  bool WaitUntil(std::int64_t untilMs) override;
  bool AnotherCopyRunning() const override { return !instance_.Held(); }
  void Quit() override { quit_ = true; }
  bool QuitRequested() const override { return quit_; }
  // The logical clock goes on from where the scheduler put in place stands.
  void UseTimers(TimerScheduler* timers) override;
  // A quit asked for by the player inside a loop of its own (a replay watched from the Records
  // window, left with Escape) ends that loop only.
  void CancelQuit() { quit_ = false; }

  // The window's picture as it stands now, at its design size.
  Image Render(const ui::Window& w) const;
  // The picture last put on screen for a window, null before its first one.
  const Image* LastFrame(const ui::Window& w) const;
  // The SDL id of the window's SDL window, 0 when it has none.
  std::uint32_t WindowId(const ui::Window& w) const;

  // The windows as they stand, to remember for the next run.
  WindowPrefs Prefs() const;
  // Every window fills the screen it is on (borderless), or goes back to its window; Alt+Enter
  // and F11 toggle it.
  void SetFullscreen(bool on);
  bool Fullscreen() const { return fullscreen_; }
  // Where F12 saves the focused window's picture; none, no screenshots.
  void SetScreenshotFolder(std::filesystem::path folder) { screenshots_ = std::move(folder); }
  // Saves the window's picture at its design size and as shown now; returns the first file.
  Result<std::filesystem::path> SaveScreenshot(const ui::Window& w);

  // Sets the logical clock to the given time from now on (a replay starts where it was made).
  void SetLogicalNow(std::int64_t ms);
  // How many logical milliseconds pass in a real one: 0 stops the clock, 4 runs it four times
  // as fast.
  void SetClockRate(int rate);
  int ClockRate() const { return rate_; }

  // The player's own input while a replay plays: it goes here and never to the windows.
  enum class PlayerInput : std::uint8_t { KeyDown, KeyUp, Close };
  std::function<void(PlayerInput, int vk)> grabInput;
  // Fires every timer up to t as fast as they go, drawing nothing, while the player's input is
  // still handled every few hundredths of a second (meant for while grabInput is set: a replay
  // running ahead to its mission). False when the player quit on the way.
  bool RunAheadTo(std::int64_t t);
  // Shown after every window's caption (that a replay is playing, say).
  void SetCaptionNote(std::string note) { captionNote_ = std::move(note); }

 private:
  SdlPlatform(std::unique_ptr<Subsystem> video, std::unique_ptr<Subsystem> controllers, std::shared_ptr<Mixer> mixer,
              std::unique_ptr<render::Fonts> fonts, int scale, int display);
  // The program's own keys (fullscreen, screenshot): taken here, never seen by the game.
  bool ComfortKey(const SDL_KeyboardEvent& e, int vk, ScreenWindow* s);

  std::int64_t RealUs() const;
  std::int64_t LogicalMs() const;
  std::int64_t Advance(std::int64_t logicalMs);
  // One round of events, timers and presents; with a wait, sleeps first until something is due
  // (at the latest at deadlineMs, when one is given).
  void Pass(bool wait, std::int64_t deadlineMs = -1);
  void WaitForWork(std::int64_t deadlineMs);
  void Dispatch(const SDL_Event& e);
  void OnKey(const SDL_KeyboardEvent& e);
  // Every key, from the keyboard or a controller, goes to the game this one way.
  void DeliverKey(std::uint32_t windowId, int vk, bool down, int shift, bool repeat);
  // The window a controller's keys go to: the one with the keyboard focus, else the one shown last.
  ScreenWindow* PadTarget() const;
  void OnText(const SDL_TextInputEvent& e);
  void OnWindowEvent(const SDL_WindowEvent& e);
  void OnMouseButton(const SDL_MouseButtonEvent& e);
  void OnMouseMotion(const SDL_MouseMotionEvent& e);
  void PresentWindows();

  ScreenWindow* Find(const ui::Window& w) const;
  ScreenWindow* ShownById(std::uint32_t id) const;
  bool AnyShown() const;
  // The shown window shown last: the one on top.
  ScreenWindow* Topmost() const;

  std::unique_ptr<Subsystem> video_;  // first in, last out: every window goes before it
  std::unique_ptr<Pads> pads_;
  std::shared_ptr<Mixer> mixer_;
  std::unique_ptr<render::Fonts> fonts_;
  InstanceLock instance_;  // held for the program's life
  std::unique_ptr<PacingLog> pacing_;
  std::unique_ptr<SharedCanvas> canvas_;  // declared before the windows, which it outlives
  std::vector<std::unique_ptr<ScreenWindow>> windows_;
  int scale_;
  int display_;
  bool fullscreen_ = false;
  std::array<bool, 256> comfortHeld_{};  // a comfort key's release is taken too
  std::filesystem::path screenshots_;
  std::uint64_t shows_ = 0;  // windows shown so far, to tell which came last
  std::uint64_t startCounter_;
  std::uint64_t counterHz_;
  // The logical clock runs from an anchor: logical = baseLogicalUs_ + (real - baseRealUs_) * rate_.
  // Time dropped when the machine fell behind moves the anchor back.
  std::int64_t baseRealUs_ = 0;
  std::int64_t baseLogicalUs_ = 0;
  int rate_ = 1;
  std::string captionNote_;
  std::array<bool, 256> keyDown_{};
  std::array<bool, 256> keyLatch_{};  // pressed since the last KeyState of that key
  bool quit_ = false;
#ifdef __EMSCRIPTEN__
  const ScreenWindow* onCanvas_ = nullptr;  // the window the page's canvas shows
#endif
};

}  // namespace kv::sdl
