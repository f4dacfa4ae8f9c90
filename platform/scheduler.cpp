#include "platform/scheduler.h"

#include <algorithm>

namespace kv {

Timer::Timer(TimerScheduler& owner, std::function<void()> handler, std::string_view name)
    : owner_(owner), handler_(std::move(handler)), name_(name) {
  owner_.Register(this);
}

Timer::~Timer() { owner_.Unregister(this); }

int Timer::Period() const { return std::max(interval_, TimerScheduler::kShortestPeriodMs); }

void Timer::SetInterval(int ms) {
  interval_ = ms;
  if (enabled_) due_ = owner_.Now() + Period();
}

void Timer::SetEnabled(bool on) {
  enabled_ = on;
  if (on) due_ = owner_.Now() + Period();
}

TimerScheduler::TimerScheduler() {
  timers_.reserve(32);
  firing_.reserve(16);
}

void TimerScheduler::Register(Timer* t) {
  t->order_ = nextOrder_++;
  timers_.push_back(t);
}

void TimerScheduler::Unregister(Timer* t) {
  std::erase(timers_, t);
  for (Timer*& f : firing_) {
    if (f == t) f = nullptr;
  }
}

// A timer with interval 0 is off, as on the original toolkit.
static bool Armed(const Timer* t) { return t->Enabled() && t->Interval() > 0; }

Timer* TimerScheduler::NextToFire(std::int64_t limit) const {
  Timer* best = nullptr;
  for (Timer* t : timers_) {
    if (!Armed(t) || t->running_ || t->due_ > limit) continue;
    if (best == nullptr || t->due_ < best->due_ || (t->due_ == best->due_ && t->order_ < best->order_)) best = t;
  }
  return best;
}

std::int64_t TimerScheduler::NextDue() const {
  std::int64_t best = -1;
  for (const Timer* t : timers_) {
    if (!Armed(t) || t->running_) continue;
    if (best < 0 || t->due_ < best) best = t->due_;
  }
  return best;
}

void TimerScheduler::Fire(Timer* timer) {
  if (timer->due_ > now_) now_ = timer->due_;
  // Schedule the next tick before the handler runs, so that a handler that re-arms or stops
  // its own timer has the last word. A tick missed while other handlers ran stays due; the
  // burst limit decides how many of those are made up.
  timer->due_ += timer->Period();
  ++timer->burst_;
  timer->running_ = true;
  firing_.push_back(timer);
  if (observer_) observer_(*timer, false);
  timer->handler_();
  // The handler may have destroyed its own timer (a window closing itself).
  const bool alive = firing_.back() != nullptr;
  firing_.pop_back();
  if (!alive) return;
  timer->running_ = false;
  if (observer_) observer_(*timer, true);
}

std::int64_t TimerScheduler::AdvanceTo(std::int64_t t) {
  if (advancing_++ == 0) {
    for (Timer* timer : timers_) timer->burst_ = 0;
  }
  bool dropped = false;
  while (Timer* timer = NextToFire(t)) {
    if (timer->burst_ >= kMaxBurst) {
      dropped = true;
      break;
    }
    Fire(timer);
  }
  if (!dropped && t > now_) now_ = t;
  --advancing_;
  return now_;
}

}  // namespace kv
