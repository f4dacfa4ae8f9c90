/*
 * Writes the pacing log as formatted text lines into an atomic file opened from KV_PACING_LOG and
 * committed in the destructor, so the file is put in place only when the object is destroyed.
 * Begin and End stamp each line with the calling thread's CPU time alongside the real time the
 * caller passes.
 */
#include "platform/sdl/pacing_log.h"

#include <algorithm>
#include <cinttypes>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace kv::sdl {

namespace {
// An empty timer name would leave a field missing and shift the rest of the line, so it is written
// as timer instead.
std::string_view Named(std::string_view timer) { return timer.empty() ? "timer" : timer; }
}  // namespace

std::unique_ptr<PacingLog> PacingLog::FromEnvironment() {
  const char* path = std::getenv("KV_PACING_LOG");
  if (path == nullptr || *path == '\0') return nullptr;
  std::unique_ptr<PacingLog> log(new PacingLog());
  if (auto opened = log->file_.Open(path); !opened.ok()) {
    std::fprintf(stderr, "pacing log: %s\n", opened.error().c_str());
    return nullptr;
  }
  return log;
}

PacingLog::~PacingLog() {
  if (auto done = file_.Commit(); !done.ok()) std::fprintf(stderr, "pacing log: %s\n", done.error().c_str());
}

void PacingLog::Print(const char* format, ...) {
  char line[256];
  va_list args;
  va_start(args, format);
  // vsnprintf returns the length the whole line would have had. A line over 255 characters is cut
  // to what the buffer holds, without its terminating null, and so loses its newline.
  const int n = std::vsnprintf(line, sizeof line, format, args);
  va_end(args);
  if (n > 0) file_.Write(std::string_view(line, std::min<std::size_t>(static_cast<std::size_t>(n), sizeof line - 1)));
}

void PacingLog::Begin(std::string_view timer, int periodMs, std::int64_t realUs, std::int64_t logicalMs) {
  const std::string_view name = Named(timer);
  Print("begin %.*s %d %" PRId64 " %" PRId64 " %" PRId64 "\n", static_cast<int>(name.size()), name.data(),
               periodMs, realUs, logicalMs, ThreadCpuUs());
}

void PacingLog::End(std::string_view timer, std::int64_t realUs) {
  const std::string_view name = Named(timer);
  Print("end %.*s %" PRId64 " %" PRId64 "\n", static_cast<int>(name.size()), name.data(), realUs,
               ThreadCpuUs());
}

std::int64_t PacingLog::ThreadCpuUs() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<std::int64_t>(t.tv_sec) * 1000000 + t.tv_nsec / 1000;
}

void PacingLog::Present(std::int64_t realUs, std::int64_t beganUs, std::int64_t cpuUs, long serverWaits) {
  Print("present %" PRId64 " %" PRId64 " %" PRId64 " %ld\n", realUs, beganUs, cpuUs, serverWaits);
}

void PacingLog::Sent(std::int64_t realUs) { Print("sent %" PRId64 "\n", realUs); }

}  // namespace kv::sdl
