// How precisely this machine wakes a sleeping thread: the floor under any timer's pacing.
// Sleeps 5 ms a few thousand times with the same timer slack the game asks for and prints how
// late the wake-ups came.
//
//   kv_sleep_probe [COUNT]
#include <sys/prctl.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>
#include <vector>

int main(int argc, char** argv) {
  const int count = argc > 1 ? std::max(100, std::atoi(argv[1])) : 3000;
  prctl(PR_SET_TIMERSLACK, 1000UL);
  std::vector<double> late;
  late.reserve(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) {
    const auto start = std::chrono::steady_clock::now();
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    late.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count() - 5.0);
  }
  std::sort(late.begin(), late.end());
  const auto at = [&](double p) { return late[static_cast<std::size_t>(p / 100.0 * static_cast<double>(late.size() - 1))]; };
  const auto over = [&](double ms) { return std::count_if(late.begin(), late.end(), [ms](double v) { return v > ms; }); };
  std::printf("%d sleeps of 5 ms: late by p50 %.3f ms, p99 %.3f ms, max %.3f ms; %ld over 1 ms, %ld over 20 ms\n", count,
              at(50), at(99), late.back(), static_cast<long>(over(1.0)), static_cast<long>(over(20.0)));
  return 0;
}
