#include "platform/scheduler.h"

#include "platform/numbers.h"

#include <algorithm>
#include <limits>

namespace kv {

Timer::Timer(TimerScheduler& owner, std::function<void()> handler, std::string_view name)
    : owner_(owner), handler_(std::move(handler)), name_(name) {
  owner_.Register(this);
}

Timer::~Timer() { owner_.Unregister(this); }

int Timer::Period() const { return std::max(interval_, TimerScheduler::kShortestPeriodMs); }

void Timer::SetInterval(int ms) {
  interval_ = ms;
  if (enabled_) due_ = SaturatingAdd(owner_.Now(), Period());
}

void Timer::SetEnabled(bool on) {
  enabled_ = on;
  if (on) due_ = SaturatingAdd(owner_.Now(), Period());
}

TimerScheduler::TimerScheduler() {
  timers_.reserve(32);
  firing_.reserve(16);
  // Room for what a game posts at a mission's end, so that posting it from a tick allocates nothing.
  posted_.reserve(16);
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

// A timer with interval 0 is off, as on the original toolkit. A tick that would come after the
// end of the clock's range (its time held there) never comes.
static bool Armed(const Timer* t) {
  return t->Enabled() && t->Interval() > 0 && t->Due() != std::numeric_limits<std::int64_t>::max();
}

Timer* TimerScheduler::NextToFire(std::int64_t limit) const {
  Timer* best = nullptr;
  for (Timer* t : timers_) {
    if (!Armed(t) || t->running_ || t->due_ > limit) continue;
    if (best == nullptr || t->due_ < best->due_ || (t->due_ == best->due_ && t->order_ < best->order_)) best = t;
  }
  return best;
}

std::int64_t TimerScheduler::NextDue() const {
  std::int64_t best = nextPosted_ < posted_.size() ? std::max(posted_[nextPosted_].t, now_) : -1;
  for (const Timer* t : timers_) {
    if (!Armed(t) || t->running_) continue;
    if (best < 0 || t->due_ < best) best = t->due_;
  }
  return best;
}

void TimerScheduler::Fire(Timer* timer, std::uint64_t advance) {
  if (timer->due_ > now_) now_ = timer->due_;
  // Schedule the next tick before the handler runs, so that a handler that re-arms or stops
  // its own timer has the last word. A tick missed while other handlers ran stays due; the
  // burst limit decides how many of those are made up.
  timer->due_ = SaturatingAdd(timer->due_, timer->Period());
  if (timer->burstAdvance_ != advance) {
    timer->burstAdvance_ = advance;
    timer->burst_ = 0;
  }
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

void TimerScheduler::PostAt(std::int64_t t, std::function<void()> action) {
  const auto at = std::upper_bound(posted_.begin() + static_cast<std::ptrdiff_t>(nextPosted_), posted_.end(), t,
                                   [](std::int64_t when, const Posted& p) { return when < p.t; });
  posted_.insert(at, Posted{t, std::move(action)});
}

// Runs the next posted action when it is due by the limit and not after the next timer.
bool TimerScheduler::RunPostedDueBy(std::int64_t limit, const Timer* nextTimer) {
  if (nextPosted_ >= posted_.size()) return false;
  const std::int64_t t = posted_[nextPosted_].t;
  if (t > limit || (nextTimer != nullptr && nextTimer->due_ < t)) return false;
  if (t > now_) now_ = t;
  // Moved out first: the action may post more.
  const std::function<void()> action = std::move(posted_[nextPosted_].action);
  ++nextPosted_;
  if (nextPosted_ == posted_.size()) {
    posted_.clear();
    nextPosted_ = 0;
  }
  if (action) action();
  return true;
}

std::int64_t TimerScheduler::AdvanceTo(std::int64_t t) {
  const std::uint64_t advance = ++advances_;
  bool dropped = false;
  for (;;) {
    Timer* timer = NextToFire(t);
    if (RunPostedDueBy(t, timer)) continue;
    if (timer == nullptr) break;
    // A stop never falls between two timers due at the same moment: an input handled after the
    // stop then has a time of its own between what fired and what did not.
    if (timer->burstAdvance_ == advance && timer->burst_ >= kMaxBurst && timer->due_ > now_) {
      dropped = true;
      break;
    }
    Fire(timer, advance);
  }
  if (!dropped && t > now_) now_ = t;
  // A stop leaves nothing due at its own time unfired.
  firedThrough_ = std::max(firedThrough_, dropped ? now_ : t);
  return now_;
}

}  // namespace kv
