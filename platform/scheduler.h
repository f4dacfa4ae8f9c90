#pragma once
// The one timer scheduler. Every periodic timer of every window lives here, and both platforms
// (real time and the virtual clock) drive it by telling it what time it is. Its clock is the
// program's logical clock: what the games see as the time.
//
// Rules:
//  - no timer fires more often than every kShortestPeriodMs: a shorter interval (the design's
//    1 ms blink and scroll timers) runs at that period, as on the system the game was made for;
//  - a timer enabled (or re-enabled, or given a new interval while enabled) at time t is next due
//    at t + period, then every period after that;
//  - due timers fire in time order; timers due at the same moment fire in the order they were
//    created;
//  - a timer whose handler is still running is never fired again from inside it (no re-entry);
//  - a timer that falls behind (its handler, or the machine, was slow) fires the ticks it missed
//    one after another, at most kMaxBurst in one advance (a nested one counts on its own); when more are due the clock stops at the
//    last tick fired and the rest of the time asked for is dropped, so the logical clock falls
//    behind real time instead of racing through a long burst (never between two timers due at
//    the same moment: what is due at the stop's time all fires);
//  - an action posted for time t (a recorded input played back) runs after everything due before
//    t and before the timers due at t, as an input that arrived at t would; actions posted for
//    the same time run in the order they were posted.
#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

namespace kv {

class TimerScheduler;

class Timer {
 public:
  // The name (for pacing logs) is kept as given: a literal, or text that outlives the timer.
  Timer(TimerScheduler& owner, std::function<void()> handler, std::string_view name = {});
  ~Timer();
  Timer(const Timer&) = delete;
  Timer& operator=(const Timer&) = delete;

  // The interval as the window set it; 0 switches the timer off.
  void SetInterval(int ms);
  int Interval() const { return interval_; }
  // The period it really fires at.
  int Period() const;
  void SetEnabled(bool on);
  bool Enabled() const { return enabled_; }
  std::int64_t Due() const { return due_; }
  std::string_view Name() const { return name_; }

 private:
  friend class TimerScheduler;
  TimerScheduler& owner_;
  std::function<void()> handler_;
  std::string_view name_;
  int interval_ = 0;
  bool enabled_ = false;
  bool running_ = false;
  int burst_ = 0;  // ticks fired in the advance numbered burstAdvance_
  std::uint64_t burstAdvance_ = 0;
  std::int64_t due_ = 0;
  std::uint64_t order_ = 0;
};

class TimerScheduler {
 public:
  static constexpr int kShortestPeriodMs = 16;
  static constexpr int kMaxBurst = 4;

  // Told just before and just after each handler runs; for pacing measurements.
  using Observer = std::function<void(const Timer&, bool finished)>;

  TimerScheduler();
  std::int64_t Now() const { return now_; }

  // Earliest due time among enabled timers that may fire and posted actions, or -1 when none.
  std::int64_t NextDue() const;

  // Runs the action once, at logical time t (at once, on the next advance, if t has passed).
  void PostAt(std::int64_t t, std::function<void()> action);
  // Posted actions still to run.
  std::size_t PostedWaiting() const { return posted_.size() - nextPosted_; }

  // Fires, in order, every timer due at or before t, then sets the clock to t; or, when a timer
  // has fired kMaxBurst times and is due again, stops with the clock at its last tick.
  // Returns the clock reached. Time never runs backwards: a t before Now() fires nothing new.
  std::int64_t AdvanceTo(std::int64_t t);

  // Every timer due at or before this time has fired (but those whose handler was running): an
  // input handled now comes after all of them when it is given the time just after.
  std::int64_t FiredThrough() const { return firedThrough_; }

  // Sets the clock without firing anything.
  void SetNow(std::int64_t t) {
    if (t > now_) now_ = t;
  }

  void SetObserver(Observer observer) { observer_ = std::move(observer); }

 private:
  friend class Timer;
  void Register(Timer* t);
  void Unregister(Timer* t);
  Timer* NextToFire(std::int64_t limit) const;
  void Fire(Timer* timer, std::uint64_t advance);
  bool RunPostedDueBy(std::int64_t limit, const Timer* nextTimer);

  struct Posted {
    std::int64_t t = 0;
    std::function<void()> action;
  };

  std::vector<Timer*> timers_;
  std::vector<Timer*> firing_;  // handlers running now, innermost last
  std::vector<Posted> posted_;  // sorted by time, stable; the first nextPosted_ have run
  std::size_t nextPosted_ = 0;
  std::uint64_t nextOrder_ = 0;
  std::int64_t now_ = 0;
  std::int64_t firedThrough_ = -1;
  // Each advance, nested ones included (a handler waiting in a loop of its own), counts its own
  // bursts, so that a wait inside a handler always moves on.
  std::uint64_t advances_ = 0;
  Observer observer_;
};

}  // namespace kv
