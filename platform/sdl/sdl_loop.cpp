// The program's loop: the logical clock against the real one, waiting for the next tick or
// event, and the windows presented after each pass.
#include "platform/sdl/sdl_platform.h"

#include <chrono>
#include <thread>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include "platform/numbers.h"
#include "platform/render/fingerprint.h"
#include "platform/sdl/pacing_log.h"
#include "platform/sdl/screen_window.h"

namespace kv::sdl {

namespace {
// How long the loop sleeps at most when no timer is armed; events wake it at once.
constexpr int kIdleWaitMs = 250;
// A timer due within this long is waited for in one fine sleep, then a short spin, so that its
// tick starts on time; an event arriving meanwhile is handled just before that tick, as it would
// be at the same logical time. Longer waits watch for events and end this far before the tick.
constexpr std::int64_t kFineWaitUs = 20000;
constexpr std::int64_t kSpinUs = 100;
// How often a run ahead looks at the player's input.
constexpr std::int64_t kRunAheadLookUs = 40000;
}  // namespace

std::int64_t SdlPlatform::RealUs() const {
  const std::uint64_t ticks = SDL_GetPerformanceCounter() - startCounter_;
  return static_cast<std::int64_t>(ticks / counterHz_ * 1000000 + ticks % counterHz_ * 1000000 / counterHz_);
}

std::int64_t SdlPlatform::LogicalMs() const {
  return SaturatingAdd(baseLogicalUs_, SaturatingMul(RealUs() - baseRealUs_, rate_)) / 1000;
}

void SdlPlatform::SetLogicalNow(std::int64_t ms) {
  baseRealUs_ = RealUs();
  baseLogicalUs_ = SaturatingMul(ms, 1000);
  Timers().SetNow(ms);
}

void SdlPlatform::UseTimers(TimerScheduler* timers) {
  Platform::UseTimers(timers);
  SetLogicalNow(Timers().Now());
}

void SdlPlatform::SetClockRate(int rate) {
  const std::int64_t real = RealUs();
  baseLogicalUs_ = SaturatingAdd(baseLogicalUs_, SaturatingMul(real - baseRealUs_, rate_));
  baseRealUs_ = real;
  rate_ = std::max(rate, 0);
}

int SdlPlatform::Run() {
  while (!quit_ && AnyShown()) Pass(true);
  return 0;
}

void SdlPlatform::DoEvents() { Pass(false); }

bool SdlPlatform::WaitUntil(std::int64_t untilMs) {
  while (!quit_ && NowMs() < untilMs) Pass(true, untilMs);
  return !quit_;
}

bool SdlPlatform::RunAheadTo(std::int64_t t) {
  std::int64_t looked = RealUs();
  while (!quit_ && Timers().Now() < t) {
    Timers().AdvanceTo(t);
    if (RealUs() - looked < kRunAheadLookUs) continue;
#ifdef __EMSCRIPTEN__
    // The page hands over keys and draws only while the program sleeps.
    emscripten_sleep(0);
#endif
    SDL_Event e;
    while (SDL_PollEvent(&e) != 0) Dispatch(e);
    looked = RealUs();
  }
  return !quit_;
}

// Fires what is due up to the given logical time. When the scheduler stops short (a timer had
// too many ticks to make up) the time it did not reach is dropped from the logical clock.
// Returns the time reached.
std::int64_t SdlPlatform::Advance(std::int64_t logicalMs) {
  const std::int64_t reached = Timers().AdvanceTo(logicalMs);
  if (reached < logicalMs) baseLogicalUs_ = SaturatingAdd(baseLogicalUs_, -SaturatingMul(SaturatingAdd(logicalMs, -reached), 1000));
  return reached;
}

void SdlPlatform::Pass(bool wait, std::int64_t deadlineMs) {
  if (wait) WaitForWork(deadlineMs);
  SDL_Event e;
  while (SDL_PollEvent(&e) != 0) {
    // An event is handled at the logical time it arrived, after every timer due before it (read
    // the clock once). It must also come after every timer already fired, some perhaps due in
    // this very millisecond, and before every one not yet fired (the machine may have fallen
    // behind): it is stamped just after the last time fired through, so that a replay, which
    // puts an input before the timers due with it, runs everything in the same order.
    Advance(LogicalMs() - 1);
    Timers().SetNow(Timers().FiredThrough() + 1);
    Dispatch(e);
  }
  Advance(LogicalMs());
  PresentWindows();
}

void SdlPlatform::WaitForWork(std::int64_t deadlineMs) {
  std::int64_t due = Timers().NextDue();
  if (deadlineMs >= 0 && (due < 0 || deadlineMs < due)) due = deadlineMs;
  if (due < 0 || rate_ == 0) {
    SDL_WaitEventTimeout(nullptr, kIdleWaitMs);
    return;
  }
  const std::int64_t dueUs =
      SaturatingAdd(baseRealUs_, SaturatingAdd(SaturatingAdd(SaturatingMul(due, 1000), -baseLogicalUs_), rate_ - 1) / rate_);
  std::int64_t left = dueUs - RealUs();
#ifdef __EMSCRIPTEN__
  // The page draws, takes keys and plays sound only while the program sleeps, and its timers
  // keep whole milliseconds at best: every pass sleeps, even when the tick is already due. One
  // sleep to the tick: SDL's wait would sleep in steps of a millisecond, which the browser
  // stretches to four, and the frames would come late. Keys and clicks wait in SDL's queue.
  const auto ms = static_cast<unsigned>(std::max<std::int64_t>(0, (left + 999) / 1000));
  emscripten_sleep(ms);
  return;
#endif
  if (left > kFineWaitUs) {
    if (SDL_WaitEventTimeout(nullptr, static_cast<int>((left - kFineWaitUs) / 1000)) != 0) return;
    left = dueUs - RealUs();
  }
  if (SDL_PollEvent(nullptr) != 0) return;
  if (left > kSpinUs) std::this_thread::sleep_for(std::chrono::microseconds(left - kSpinUs));
  while (RealUs() < dueUs) {
    // Sleeping this last stretch could overshoot it.
  }
}

void SdlPlatform::PresentWindows() {
#ifdef __EMSCRIPTEN__
  // The page's one canvas shows the window on top; the ones below wait until it goes.
  ScreenWindow* top = Topmost();
  if (top != nullptr && top != onCanvas_) top->TakeCanvas();
  onCanvas_ = top;
#endif
  for (const auto& s : windows_) {
    if (!s->Shown()) continue;
#ifdef __EMSCRIPTEN__
    if (s.get() != top) continue;
#endif
    s->Sync(captionNote_);
    // Only a picture that changed goes to the screen (or one the window system lost).
    const std::uint64_t print = render::PictureFingerprint(s->Model());
    if (!s->dirty && print == s->shownPrint) continue;
    const std::int64_t beganUs = pacing_ ? RealUs() : 0;
    const std::int64_t cpuUs = pacing_ ? PacingLog::ThreadCpuUs() : 0;
    const long waits = s->ServerWaits();
    s->Present(*fonts_);
    s->shownPrint = print;
    if (pacing_) pacing_->Present(RealUs(), beganUs, PacingLog::ThreadCpuUs() - cpuUs, s->ServerWaits() - waits);
#ifdef __EMSCRIPTEN__
    // The page counts the frames it showed, so that its check can see the game's pace.
    EM_ASM({ Module.korvaneFrames = (Module.korvaneFrames || 0) + 1; });
#endif
  }
  // Sent once everything is drawn: the display server, woken, may take the processor at once.
  bool sent = false;
  for (const auto& s : windows_) sent = s->SendPresent() || sent;
  if (sent && pacing_) pacing_->Sent(RealUs());
}

}  // namespace kv::sdl
