#include "platform/scheduler.h"

#include "platform/numbers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace kv {
namespace {

struct Fixture {
  TimerScheduler sched;
  std::vector<std::string> log;
  Timer& Make(const std::string& name, int interval) {
    timers.push_back(std::make_unique<Timer>(sched, [this, name] { log.push_back(name + "@" + std::to_string(sched.Now())); }));
    timers.back()->SetInterval(interval);
    return *timers.back();
  }
  std::vector<std::unique_ptr<Timer>> timers;
};

TEST(TimerScheduler, FiresInTimeOrderAndTiesInCreationOrder) {
  Fixture f;
  Timer& slow = f.Make("slow", 60);
  Timer& fast = f.Make("fast", 20);
  Timer& same = f.Make("same", 60);
  slow.SetEnabled(true);
  fast.SetEnabled(true);
  same.SetEnabled(true);
  f.sched.AdvanceTo(60);
  EXPECT_EQ(f.log, (std::vector<std::string>{"fast@20", "fast@40", "slow@60", "fast@60", "same@60"}));
  EXPECT_EQ(f.sched.Now(), 60);
}

// A clock set near the end of its range (a stranger's replay may ask for it) runs on without
// wrapping: the tick past the end never comes, and advancing returns.
TEST(TimerScheduler, AClockAtTheEndOfItsRangeNeitherWrapsNorHangs) {
  Fixture f;
  constexpr std::int64_t kLast = std::numeric_limits<std::int64_t>::max();
  f.sched.SetNow(kLast - 50);
  Timer& t = f.Make("t", 20);
  t.SetEnabled(true);
  f.sched.AdvanceTo(kLast);
  EXPECT_EQ(f.log.size(), 2u);
  EXPECT_EQ(f.sched.Now(), kLast);
  EXPECT_EQ(f.sched.NextDue(), -1);
  f.sched.AdvanceTo(kLast);
  EXPECT_EQ(f.log.size(), 2u);
  EXPECT_EQ(SaturatingAdd(kLast - 1, 2), kLast);
  EXPECT_EQ(SaturatingMul(kLast / 2, -3), std::numeric_limits<std::int64_t>::min());
}

TEST(TimerScheduler, ReEnablingRestartsThePeriod) {
  Fixture f;
  Timer& t = f.Make("t", 20);
  t.SetEnabled(true);
  f.sched.AdvanceTo(7);
  t.SetEnabled(true);  // restarts: next at 27, not 20
  f.sched.AdvanceTo(26);
  EXPECT_TRUE(f.log.empty());
  f.sched.AdvanceTo(27);
  EXPECT_EQ(f.log, (std::vector<std::string>{"t@27"}));
  t.SetInterval(30);  // a new interval while running restarts too
  f.sched.AdvanceTo(56);
  EXPECT_EQ(f.log.size(), 1u);
  f.sched.AdvanceTo(57);
  EXPECT_EQ(f.log.back(), "t@57");
}

TEST(TimerScheduler, DisabledOrZeroIntervalTimersNeverFire) {
  Fixture f;
  Timer& off = f.Make("off", 10);
  Timer& zero = f.Make("zero", 0);
  zero.SetEnabled(true);
  (void)off;
  f.sched.AdvanceTo(1000);
  EXPECT_TRUE(f.log.empty());
  EXPECT_EQ(f.sched.NextDue(), -1);
}

TEST(TimerScheduler, AHandlerIsNeverReEntered) {
  TimerScheduler sched;
  int depth = 0, maxDepth = 0, fired = 0;
  Timer t(sched, [&] {
    ++fired;
    maxDepth = std::max(maxDepth, ++depth);
    sched.AdvanceTo(sched.Now() + 50);  // a handler that waits and pumps events
    --depth;
  });
  t.SetInterval(10);
  t.SetEnabled(true);
  sched.AdvanceTo(100);
  EXPECT_EQ(maxDepth, 1);
  EXPECT_GE(fired, 1);
}

TEST(TimerScheduler, AHandlerThatStopsAnotherTimerDueAtTheSameTimeWins) {
  TimerScheduler sched;
  int bFired = 0;
  std::unique_ptr<Timer> b;
  Timer a(sched, [&] { b->SetEnabled(false); });
  b = std::make_unique<Timer>(sched, [&] { ++bFired; });
  a.SetInterval(10);
  b->SetInterval(10);
  a.SetEnabled(true);
  b->SetEnabled(true);
  sched.AdvanceTo(50);
  EXPECT_EQ(bFired, 0);
}

TEST(TimerScheduler, ATimerDestroyedByItsOwnHandlerIsSafe) {
  TimerScheduler sched;
  std::unique_ptr<Timer> t;
  int fired = 0;
  t = std::make_unique<Timer>(sched, [&] {
    ++fired;
    t.reset();
  });
  t->SetInterval(5);
  t->SetEnabled(true);
  sched.AdvanceTo(100);
  EXPECT_EQ(fired, 1);
}

// The design's 1 ms timers and short frame periods run at the shortest period the system
// allows; periods from there up are kept exactly.
TEST(TimerScheduler, IntervalsBelowTheShortestPeriodRunAtIt) {
  struct Case {
    int interval;
    std::vector<std::string> fired;  // up to time 66
  };
  const std::vector<Case> cases{
      {1, {"t@16", "t@32", "t@48", "t@64"}},
      {15, {"t@16", "t@32", "t@48", "t@64"}},
      {16, {"t@16", "t@32", "t@48", "t@64"}},
      {17, {"t@17", "t@34", "t@51"}},
      {33, {"t@33", "t@66"}},
      {60, {"t@60"}},
  };
  for (const Case& c : cases) {
    Fixture f;
    Timer& t = f.Make("t", c.interval);
    t.SetEnabled(true);
    f.sched.AdvanceTo(66);
    EXPECT_EQ(f.log, c.fired) << "interval " << c.interval;
    EXPECT_EQ(t.Interval(), c.interval);
  }
}

TEST(TimerScheduler, AShortStallIsMadeUpTickByTick) {
  Fixture f;
  Timer& frame = f.Make("frame", 33);
  frame.SetEnabled(true);
  // Nothing ran for 70 ms after the tick due at 33 should have fired.
  EXPECT_EQ(f.sched.AdvanceTo(103), 103);
  EXPECT_EQ(f.log, (std::vector<std::string>{"frame@33", "frame@66", "frame@99"}));
  f.sched.AdvanceTo(131);
  EXPECT_EQ(f.log.size(), 3u);
  f.sched.AdvanceTo(132);
  EXPECT_EQ(f.log.back(), "frame@132");
}

TEST(TimerScheduler, ALongStallFiresAtMostFourTicksAndTheClockFallsBehind) {
  Fixture f;
  Timer& frame = f.Make("frame", 33);
  Timer& second = f.Make("second", 1000);
  frame.SetEnabled(true);
  second.SetEnabled(true);
  const std::int64_t reached = f.sched.AdvanceTo(2000);
  EXPECT_EQ(f.log, (std::vector<std::string>{"frame@33", "frame@66", "frame@99", "frame@132"}));
  EXPECT_EQ(reached, 132);
  EXPECT_EQ(f.sched.Now(), 132);
  // The platform goes on from the clock reached: the grid continues without a burst, and the
  // one-second timer keeps its place on the logical clock.
  EXPECT_EQ(f.sched.AdvanceTo(150), 150);
  EXPECT_EQ(f.log.size(), 4u);
  f.sched.AdvanceTo(165);
  EXPECT_EQ(f.log.back(), "frame@165");
  for (std::int64_t t = 170; t <= 1000; t += 10) f.sched.AdvanceTo(t);
  EXPECT_EQ(std::count(f.log.begin(), f.log.end(), "second@1000"), 1);
}

TEST(TimerScheduler, TheObserverSeesEveryHandlerBeginAndEnd) {
  TimerScheduler sched;
  std::vector<std::string> seen;
  Timer t(sched, [&] { seen.push_back("run"); }, "tmOneFrame");
  sched.SetObserver([&](const Timer& timer, bool finished) {
    seen.push_back(std::string(timer.Name()) + (finished ? " end@" : " begin@") + std::to_string(sched.Now()));
  });
  t.SetInterval(33);
  t.SetEnabled(true);
  sched.AdvanceTo(70);
  EXPECT_EQ(seen, (std::vector<std::string>{"tmOneFrame begin@33", "run", "tmOneFrame end@33", "tmOneFrame begin@66",
                                            "run", "tmOneFrame end@66"}));
}

TEST(TimerScheduler, AStopNeverFallsBetweenTwoTimersDueAtTheSameMoment) {
  Fixture f;
  Timer& slow = f.Make("slow", 100);
  Timer& frame = f.Make("frame", 20);
  slow.SetEnabled(true);
  frame.SetEnabled(true);
  // The frame timer has made up four ticks when it is due again at 100, where the slow one has
  // just fired: it fires too, so that an input handled after the stop can come between them.
  EXPECT_EQ(f.sched.AdvanceTo(1000), 100);
  EXPECT_EQ(f.log, (std::vector<std::string>{"frame@20", "frame@40", "frame@60", "frame@80", "slow@100", "frame@100"}));
  // Everything due up to the stop has fired; an input now is stamped after it, before the rest.
  EXPECT_EQ(f.sched.FiredThrough(), 100);
  f.sched.SetNow(101);
  EXPECT_EQ(f.sched.FiredThrough(), 100);
  f.sched.AdvanceTo(119);
  EXPECT_EQ(f.sched.FiredThrough(), 119);
  EXPECT_EQ(f.log.back(), "frame@100");
}

TEST(TimerScheduler, APostedActionRunsAfterWhatIsDueBeforeItAndBeforeTheTimersAtItsTime) {
  Fixture f;
  Timer& frame = f.Make("frame", 20);
  frame.SetEnabled(true);
  const auto post = [&f](std::int64_t t, const std::string& name) {
    f.sched.PostAt(t, [&f, name] { f.log.push_back(name + "@" + std::to_string(f.sched.Now())); });
  };
  post(40, "second key");
  post(40, "key");  // posted later for the same time: runs later
  post(31, "early");
  EXPECT_EQ(f.sched.NextDue(), 20);
  f.sched.AdvanceTo(60);
  EXPECT_EQ(f.log, (std::vector<std::string>{"frame@20", "early@31", "second key@40", "key@40", "frame@40", "frame@60"}));
  // One posted for a time gone by runs at once, at the time reached.
  post(10, "late");
  EXPECT_EQ(f.sched.NextDue(), 60);
  f.sched.AdvanceTo(60);
  EXPECT_EQ(f.log.back(), "late@60");
}

TEST(TimerScheduler, APostedActionWaitsBehindATimerHeldBackByItsBurst) {
  Fixture f;
  Timer& frame = f.Make("frame", 20);
  frame.SetEnabled(true);
  f.sched.PostAt(150, [&f] { f.log.push_back("key@" + std::to_string(f.sched.Now())); });
  // The stall stops the clock at the fourth tick; the key comes in its turn on the next advance.
  EXPECT_EQ(f.sched.AdvanceTo(1000), 80);
  EXPECT_EQ(f.log.back(), "frame@80");
  f.sched.AdvanceTo(1000);
  EXPECT_EQ(f.log, (std::vector<std::string>{"frame@20", "frame@40", "frame@60", "frame@80", "frame@100", "frame@120",
                                             "frame@140", "key@150", "frame@160"}));
}

TEST(TimerScheduler, AWaitInsideAHandlerKeepsTheOtherTimersGoing) {
  Fixture f;
  Timer& other = f.Make("other", 20);
  other.SetEnabled(true);
  int waits = 0;
  Timer waiting(f.sched, [&] {
    // A window's loop of its own: half a second in small waits, as a platform would pump them.
    const std::int64_t until = f.sched.Now() + 500;
    while (f.sched.Now() < until && ++waits < 10000) f.sched.AdvanceTo(std::min(f.sched.Now() + 30, until));
  });
  waiting.SetInterval(100);
  waiting.SetEnabled(true);
  for (std::int64_t t = 10; t <= 100; t += 10) f.sched.AdvanceTo(t);
  EXPECT_LT(waits, 100);
  EXPECT_EQ(f.sched.Now(), 600);
  EXPECT_EQ(std::count_if(f.log.begin(), f.log.end(), [](const std::string& s) { return s.rfind("other@", 0) == 0; }), 30);
}

}  // namespace
}  // namespace kv
