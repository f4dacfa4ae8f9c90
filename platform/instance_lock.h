#pragma once
// One copy of the program at a time can hold this lock: an advisory lock on a file in the
// user's runtime folder (or the system's temporary folder), held until the holder ends. The
// system lets go of it when a copy dies, so a crash never leaves a stale lock.
#include <filesystem>

namespace kv {

class InstanceLock {
 public:
  // Tries once; Held() tells whether this copy got the lock.
  explicit InstanceLock(const std::filesystem::path& file = DefaultFile());
  ~InstanceLock();
  InstanceLock(const InstanceLock&) = delete;
  InstanceLock& operator=(const InstanceLock&) = delete;

  bool Held() const { return held_; }

  static std::filesystem::path DefaultFile();

 private:
  int fd_ = -1;
  bool held_ = false;
};

}  // namespace kv
