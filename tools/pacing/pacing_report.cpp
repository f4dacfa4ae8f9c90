// Reads the pacing log the SDL platform writes when KV_PACING_LOG names a file, and prints how
// evenly one timer ticked, how long its handlers ran and how soon their pictures reached the
// screen.
//
//   kv_pacing_report LOG [TIMER]      (TIMER defaults to tmOneFrame)
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct Tick {
  std::int64_t beginUs = 0;
  std::int64_t endUs = -1;
  std::int64_t presentUs = -1;  // the first picture presented after the handler returned
  std::int64_t presentBeganUs = -1;  // when its drawing began, and the thread's CPU time it took
  std::int64_t presentCpuUs = -1;
  long serverWaits = -1;
  std::int64_t sentUs = -1;  // its picture sent to the X server, where the log has it  // the present waited for the display server's last picture, where logged
  std::int64_t beginCpuUs = -1;  // the thread's CPU time, where the log has it
  std::int64_t endCpuUs = -1;
  int periodMs = 0;
};

double Percentile(std::vector<double> v, double p) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  const auto i = static_cast<std::size_t>(p / 100.0 * static_cast<double>(v.size() - 1) + 0.5);
  return v[std::min(i, v.size() - 1)];
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2 || argc > 3) {
    std::cerr << "usage: kv_pacing_report LOG [TIMER]\n";
    return 2;
  }
  const std::string timer = argc == 3 ? argv[2] : "tmOneFrame";
  std::ifstream in(argv[1]);
  if (!in) {
    std::cerr << "kv_pacing_report: cannot read " << argv[1] << "\n";
    return 1;
  }
  std::vector<Tick> ticks;
  bool awaitingPresent = false;  // the last tick of the timer has ended and nothing was shown since
  bool awaitingSent = false;     // the last tick's picture was handed over and not yet sent
  std::string line;
  while (std::getline(in, line)) {
    std::istringstream fields(line);
    std::string what;
    fields >> what;
    if (what == "sent") {
      if (awaitingSent) fields >> ticks.back().sentUs;
      awaitingSent = false;
      continue;
    }
    if (what == "present") {
      std::int64_t us = 0;
      std::int64_t began = -1;
      std::int64_t cpu = -1;
      long waits = -1;
      fields >> us;
      if (!(fields >> began >> cpu)) began = cpu = -1;
      if (!(fields >> waits)) waits = -1;
      if (awaitingPresent) {
        ticks.back().presentUs = us;
        ticks.back().presentBeganUs = began;
        ticks.back().presentCpuUs = cpu;
        ticks.back().serverWaits = waits;
        awaitingSent = true;
      }
      awaitingPresent = false;
      continue;
    }
    std::string name;
    fields >> name;
    if (what == "begin") {
      // Other timers may run between a tick and its picture; a new tick of this one may not.
      if (name != timer) continue;
      awaitingPresent = false;
      awaitingSent = false;
      Tick t;
      std::int64_t logical = 0;
      fields >> t.periodMs >> t.beginUs >> logical;
      if (!(fields >> t.beginCpuUs)) t.beginCpuUs = -1;
      ticks.push_back(t);
    } else if (what == "end" && name == timer && !ticks.empty()) {
      fields >> ticks.back().endUs;
      if (!(fields >> ticks.back().endCpuUs)) ticks.back().endCpuUs = -1;
      awaitingPresent = true;
    }
  }
  if (ticks.size() < 2) {
    std::cerr << "kv_pacing_report: fewer than two ticks of " << timer << " in the log\n";
    return 1;
  }
  std::vector<double> deviation;
  std::vector<double> duration;
  std::vector<double> cpu;
  std::vector<double> toPresent;
  std::vector<double> toSent;
  std::vector<double> presentWall;
  std::vector<double> presentCpu;
  int backToBack = 0;
  int logsWaits = 0;
  int waited = 0;
  double longest = 0;
  for (std::size_t i = 0; i < ticks.size(); ++i) {
    const Tick& t = ticks[i];
    if (t.endUs >= 0) {
      const double ms = static_cast<double>(t.endUs - t.beginUs) / 1000.0;
      duration.push_back(ms);
      longest = std::max(longest, ms);
      if (t.beginCpuUs >= 0 && t.endCpuUs >= 0) cpu.push_back(static_cast<double>(t.endCpuUs - t.beginCpuUs) / 1000.0);
    }
    if (t.presentUs >= 0) toPresent.push_back(static_cast<double>(t.presentUs - t.beginUs) / 1000.0);
    if (t.sentUs >= 0) toSent.push_back(static_cast<double>(t.sentUs - t.beginUs) / 1000.0);
    if (t.serverWaits >= 0) {
      ++logsWaits;
      if (t.serverWaits > 0) ++waited;
    }
    if (t.presentUs >= 0 && t.presentBeganUs >= 0) {
      presentWall.push_back(static_cast<double>(t.presentUs - t.presentBeganUs) / 1000.0);
      presentCpu.push_back(static_cast<double>(t.presentCpuUs) / 1000.0);
    }
    if (i == 0) continue;
    const double interval = static_cast<double>(t.beginUs - ticks[i - 1].beginUs) / 1000.0;
    // Only neighbours of one run count: a gap of many periods is a pause, not a late tick.
    if (interval > 4.0 * t.periodMs) continue;
    deviation.push_back(std::abs(interval - t.periodMs));
    if (interval < t.periodMs / 2.0) ++backToBack;
  }
  std::printf("timer %s: %zu ticks, period %d ms\n", timer.c_str(), ticks.size(), ticks.back().periodMs);
  std::printf("  interval deviation  p50 %.2f ms  p99 %.2f ms  max %.2f ms\n", Percentile(deviation, 50),
              Percentile(deviation, 99), Percentile(deviation, 100));
  std::printf("  back-to-back ticks  %d of %zu (%.1f %%)\n", backToBack, deviation.size(),
              deviation.empty() ? 0.0 : 100.0 * backToBack / static_cast<double>(deviation.size()));
  std::printf("  handler time        p50 %.3f ms  p99 %.3f ms  max %.3f ms\n", Percentile(duration, 50),
              Percentile(duration, 99), longest);
  if (!cpu.empty()) {
    std::printf("  handler CPU time    p50 %.3f ms  p99 %.3f ms  max %.3f ms\n", Percentile(cpu, 50), Percentile(cpu, 99),
                Percentile(cpu, 100));
  }
  std::printf("  tick to present     p50 %.2f ms  p99 %.2f ms  (%zu of the ticks presented)\n",
              Percentile(toPresent, 50), Percentile(toPresent, 99), toPresent.size());
  if (!presentWall.empty()) {
    // Its own time against the CPU it used: the rest is waiting (the display server, the machine).
    std::printf("  the present itself  p50 %.2f ms  p99 %.2f ms  (its CPU time p50 %.2f ms  p99 %.2f ms)\n",
                Percentile(presentWall, 50), Percentile(presentWall, 99), Percentile(presentCpu, 50),
                Percentile(presentCpu, 99));
  }
  if (!toSent.empty()) {
    // Sending wakes the display server, which may take the processor from the game there and
    // then: the time from the picture's hand-over to the send's return is the server's and the
    // machine's, spent after the game's work.
    std::printf("  tick to sent to X  p50 %.2f ms  p99 %.2f ms\n", Percentile(toSent, 50), Percentile(toSent, 99));
  }
  if (logsWaits > 0) {
    // Handed to X without waiting, a picture is on screen once the server has copied it; a
    // present that found the server still busy with the picture before waited for it.
    std::printf("  display server behind  %d of %d presents waited for it\n", waited, logsWaits);
  }
  return 0;
}
