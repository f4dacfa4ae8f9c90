/*
 * Blocks SIGINT and SIGTERM and collects them on a detached thread with sigwait, so the folder
 * removal runs on an ordinary thread rather than inside a signal handler.
 */
#include "tools/headless/interrupt.h"

#include <pthread.h>
#include <signal.h>

#include <cstdlib>
#include <system_error>
#include <thread>

namespace kv::headless {

namespace {
sigset_t Interrupts() {
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, SIGINT);
  sigaddset(&set, SIGTERM);
  return set;
}
}  // namespace

void HoldInterrupts() {
  const sigset_t set = Interrupts();
  pthread_sigmask(SIG_BLOCK, &set, nullptr);
}

void RemoveOnInterrupt(std::filesystem::path folder) {
  std::thread([folder = std::move(folder)] {
    const sigset_t set = Interrupts();
    int signal = 0;
    if (sigwait(&set, &signal) != 0) return;
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
    // _Exit ends the process at once, running no destructors or atexit handlers.
    std::_Exit(128 + signal);
  }).detach();
}

}  // namespace kv::headless
