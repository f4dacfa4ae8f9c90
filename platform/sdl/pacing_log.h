#pragma once
// A record of when timers ran and frames reached the screen, in real microseconds, for the
// pacing report (tools/pacing). Written only when KV_PACING_LOG names a file; one line each:
//   begin <timer> <period ms> <real us> <logical ms> <thread cpu us>
//   end <timer> <real us> <thread cpu us>
//   present <real us> <real us it began> <thread cpu us it took> <waits for the display server>
//   sent <real us>   (pictures handed over to X were sent to the server, after the presents)
// The thread's CPU time tells a slow handler from one the machine did not let run. The file is
// put in place when the program ends.
#include <cstdint>
#include <memory>
#include <string_view>

#include "platform/files.h"

namespace kv::sdl {

class PacingLog {
 public:
  // Null unless the environment asks for a log; says on stderr when the file will not open.
  static std::unique_ptr<PacingLog> FromEnvironment();
  ~PacingLog();
  PacingLog(const PacingLog&) = delete;
  PacingLog& operator=(const PacingLog&) = delete;

  void Begin(std::string_view timer, int periodMs, std::int64_t realUs, std::int64_t logicalMs);
  void End(std::string_view timer, std::int64_t realUs);
  // CPU time the calling thread has used, microseconds.
  static std::int64_t ThreadCpuUs();
  // serverWaits: how often the present had to wait for the display server to finish the picture
  // before (the program's own hand-over to X; 0 elsewhere).
  void Present(std::int64_t realUs, std::int64_t beganUs, std::int64_t cpuUs, long serverWaits);
  void Sent(std::int64_t realUs);

 private:
  PacingLog() = default;
  void Print(const char* format, ...) __attribute__((format(printf, 2, 3)));
  files::AtomicFile file_;
};

}  // namespace kv::sdl
