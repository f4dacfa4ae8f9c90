// One copy of the program holds the lock; a second process finds it taken until the first ends.
#include "platform/instance_lock.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>

namespace kv {
namespace {

// Runs in a separate process, as a second copy of the program would: exit 0 if it got the lock.
int SecondCopyGetsTheLock(const std::filesystem::path& file) {
  const pid_t child = fork();
  if (child == 0) {
    const InstanceLock lock(file);
    _exit(lock.Held() ? 0 : 1);
  }
  int status = 0;
  waitpid(child, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(InstanceLockTest, ASecondProcessFindsTheLockTakenUntilTheFirstLetsGo) {
  const auto file = std::filesystem::temp_directory_path() / ("kv_lock_test_" + std::to_string(getpid()));
  std::filesystem::remove(file);
  {
    const InstanceLock first(file);
    ASSERT_TRUE(first.Held());
    EXPECT_EQ(SecondCopyGetsTheLock(file), 1);
  }
  EXPECT_EQ(SecondCopyGetsTheLock(file), 0);
  std::filesystem::remove(file);
}

}  // namespace
}  // namespace kv
