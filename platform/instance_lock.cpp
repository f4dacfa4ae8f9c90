#include "platform/instance_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cstdlib>
#include <system_error>

namespace kv {

std::filesystem::path InstanceLock::DefaultFile() {
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  std::error_code ec;
  if (runtime != nullptr && *runtime != '\0' && std::filesystem::is_directory(runtime, ec)) {
    return std::filesystem::path(runtime) / "korvane.lock";
  }
  return std::filesystem::temp_directory_path(ec) / ("korvane-" + std::to_string(getuid()) + ".lock");
}

InstanceLock::InstanceLock(const std::filesystem::path& file) {
  // O_NOFOLLOW: a link planted at the lock's name is not followed.
  fd_ = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
  // A lock that cannot even be made counts as held: better a second copy than no program.
  if (fd_ < 0) {
    held_ = true;
    return;
  }
  held_ = ::flock(fd_, LOCK_EX | LOCK_NB) == 0;
}

InstanceLock::~InstanceLock() {
  if (fd_ >= 0) ::close(fd_);
}

}  // namespace kv
