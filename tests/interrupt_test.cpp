#include "tools/headless/interrupt.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace kv::headless {
namespace {

namespace fs = std::filesystem;

// A run stopped by Ctrl+C or a kill takes its replay's private folder with it, and ends as the
// signal would have ended it. Each signal in a child process of its own.
TEST(Interrupt, ASignalRemovesTheReplaysFolderAndEndsTheRunAsTheSignalWould) {
  for (const int signal : {SIGINT, SIGTERM}) {
    const fs::path folder = fs::temp_directory_path() / ("kv_interrupt_" + std::to_string(::getpid()) + "_" +
                                                         std::to_string(signal));
    fs::create_directories(folder / "inner");
    std::ofstream(folder / "inner" / "data.dat") << "x";
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      HoldInterrupts();
      RemoveOnInterrupt(folder);
      ::kill(::getpid(), signal);
      ::sleep(10);
      ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status)) << signal;
    EXPECT_EQ(WEXITSTATUS(status), 128 + signal);
    EXPECT_FALSE(fs::exists(folder)) << signal;
    fs::remove_all(folder);
  }
}

}  // namespace
}  // namespace kv::headless
