#pragma once
// The platform on a virtual clock: no window, no sound device. Time moves only when the runner
// moves it, timers fire exactly on their due times, and everything that would have been heard
// or shown is recorded instead.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "platform/render/render.h"

namespace kv::headless {

// One thing the program asked the sound devices to do.
struct SoundEvent {
  enum class What { Open, Play, Stop, Volume, Wave, Beep };
  std::int64_t t = 0;
  What what = What::Play;
  int player = -1;  // media player number in creation order; -1 for waves and tones
  std::string file;
  int value = 0;    // volume, or tone pitch
  int ms = 0;       // tone length
};

// An input event to deliver at a virtual time: a key, or one of the player's actions on a named
// control of a shown window (its design name, or its caption as shown).
struct KeyEvent {
  enum class What { Key, Click, Text, Type, Set, Action };
  std::int64_t t = 0;
  bool down = true;
  int vk = 0;
  int shift = 0;
  int ch = 0;  // the character a key-down types (OnKeyPress after OnKeyDown), 0 for none
  What what = What::Key;
  std::string name = {};  // Click, Text, Set: the control
  std::string text = {};  // Text: the box's new text; Type: the characters typed
  int value = 0;          // Set: the slider's new value
  std::function<void()> action = {};  // Action: run at its time (a screenshot, say)
};

class HeadlessPlatform : public Platform {
 public:
  // Fonts are needed to measure text the same way as on screen.
  static Result<std::unique_ptr<HeadlessPlatform>> Create();

  std::int64_t NowMs() const override { return now_; }
  const ui::TextMetrics& Metrics() const override { return *fonts_; }
  void ShowWindow(ui::Window& w) override;
  void HideWindow(ui::Window& w) override;
  std::unique_ptr<MediaPlayer> CreateMediaPlayer() override;
  void PreloadSound(const std::filesystem::path&) override {}
  void PlayWave(const std::filesystem::path& file) override;
  void Beep(int hertz, int ms) override;
  bool KeyState(int vk) override;
  void MessageBox(std::string_view text, std::string_view title) override;
  void DoEvents() override;
  bool WaitUntil(std::int64_t untilMs) override {
    RunUntil(untilMs);
    return !quit_ && now_ >= untilMs;
  }
  bool AnotherCopyRunning() const override { return anotherCopy_; }
  // What AnotherCopyRunning answers; no other copy unless a test says so.
  void SetAnotherCopyRunning(bool running) { anotherCopy_ = running; }
  void Quit() override { quit_ = true; }
  bool QuitRequested() const override { return quit_; }
  // While another scheduler is in place (a replay watched on its own clock) the run's queued
  // events wait, as does the run's own clock, and a run goes to its end whatever the outer run's.
  void UseTimers(TimerScheduler* timers) override;

  // Key events are delivered, in time order, before the timers due at the same time.
  void QueueKey(const KeyEvent& e);
  // Runs events and timers up to and including time t, or until Quit. A run started from inside
  // a run (a window waiting) never goes past the outer run's end, and the wait reports that it
  // was cut short: a window waiting in a loop of its own (the launcher's logo) gives up then.
  void RunUntil(std::int64_t t);

  // The window that receives keys: the last one shown that is still open.
  ui::Window* FocusWindow() const;
  bool IsShown(const ui::Window& w) const;
  // The window's picture as the screen would show it.
  Image Render(const ui::Window& w) const;

  const std::vector<SoundEvent>& Sounds() const { return sounds_; }
  const std::vector<std::string>& MessageBoxes() const { return boxes_; }
  // Keeps a sound event and tells the observer.
  void RecordSound(SoundEvent e);
  // The shown windows, oldest first.
  const std::vector<ui::Window*>& ShownWindows() const { return shown_; }

  // Observers for traces: a window shown or hidden, a sound event, a message box.
  std::function<void(const ui::Window&, bool shown)> onWindow;
  std::function<void(const SoundEvent&)> onSound;
  std::function<void(std::string_view title, std::string_view text)> onBox;

 private:
  explicit HeadlessPlatform(std::unique_ptr<render::Fonts> fonts) : fonts_(std::move(fonts)) {}
  void Deliver(const KeyEvent& e);
  void DeliverKey(ui::Window& w, bool down, int vk, int shift);
  void KeyboardLeft(ui::Window* from);

  std::unique_ptr<render::Fonts> fonts_;
  std::int64_t now_ = 0;
  std::int64_t ownNow_ = 0;  // the run's own clock while another scheduler is in place
  bool quit_ = false;
  bool anotherCopy_ = false;
  int depth_ = 0;                    // runs in progress, the outermost first
  std::int64_t limit_ = 0;           // where the outermost run ends
  std::vector<ui::Window*> shown_;
  std::vector<KeyEvent> keys_;  // sorted by time, stable
  std::size_t nextKey_ = 0;
  std::vector<bool> keyDown_ = std::vector<bool>(256, false);
  std::vector<bool> keyLatch_ = std::vector<bool>(256, false);
  std::vector<SoundEvent> sounds_;
  std::vector<std::string> boxes_;
  int players_ = 0;
};

}  // namespace kv::headless
