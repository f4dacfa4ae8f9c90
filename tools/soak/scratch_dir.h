#pragma once
// A run's own data folder: a fresh temporary folder holding copies of the data files a game
// reads and writes (custom.cfg, HiScore.txt, data.dat), removed with the object. The soak never
// writes where the files came from.
#include <filesystem>
#include <memory>

#include "platform/image.h"

namespace kv::soak {

class ScratchDir {
 public:
  // Copies the data files found in `from`; a file that is not there is left out, as a game
  // copes with a missing one.
  static Result<std::unique_ptr<ScratchDir>> Create(const std::filesystem::path& from);
  ~ScratchDir();
  ScratchDir(const ScratchDir&) = delete;
  ScratchDir& operator=(const ScratchDir&) = delete;

  const std::filesystem::path& Path() const { return path_; }

 private:
  explicit ScratchDir(std::filesystem::path path) : path_(std::move(path)) {}
  std::filesystem::path path_;
};

}  // namespace kv::soak
