#include "platform/sdl/pacing_log.h"

#include <cinttypes>
#include <cstdlib>
#include <ctime>

namespace kv::sdl {

namespace {
std::string_view Named(std::string_view timer) { return timer.empty() ? "timer" : timer; }
}  // namespace

std::unique_ptr<PacingLog> PacingLog::FromEnvironment() {
  const char* path = std::getenv("KV_PACING_LOG");
  if (path == nullptr || *path == '\0') return nullptr;
  std::FILE* file = std::fopen(path, "w");
  if (file == nullptr) {
    std::fprintf(stderr, "pacing log: cannot write %s\n", path);
    return nullptr;
  }
  // A large buffer keeps the writes out of the timings being measured.
  std::setvbuf(file, nullptr, _IOFBF, 1 << 20);
  return std::unique_ptr<PacingLog>(new PacingLog(file));
}

PacingLog::~PacingLog() { std::fclose(file_); }

void PacingLog::Begin(std::string_view timer, int periodMs, std::int64_t realUs, std::int64_t logicalMs) {
  const std::string_view name = Named(timer);
  std::fprintf(file_, "begin %.*s %d %" PRId64 " %" PRId64 " %" PRId64 "\n", static_cast<int>(name.size()), name.data(),
               periodMs, realUs, logicalMs, ThreadCpuUs());
}

void PacingLog::End(std::string_view timer, std::int64_t realUs) {
  const std::string_view name = Named(timer);
  std::fprintf(file_, "end %.*s %" PRId64 " %" PRId64 "\n", static_cast<int>(name.size()), name.data(), realUs,
               ThreadCpuUs());
}

std::int64_t PacingLog::ThreadCpuUs() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<std::int64_t>(t.tv_sec) * 1000000 + t.tv_nsec / 1000;
}

void PacingLog::Present(std::int64_t realUs) { std::fprintf(file_, "present %" PRId64 "\n", realUs); }

}  // namespace kv::sdl
