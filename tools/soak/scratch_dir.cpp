/*
 * Makes a uniquely named temporary folder with mkdtemp and copies into it whichever of the three
 * data files exist in the source folder. The destructor deletes the folder and everything in it.
 */
#include "tools/soak/scratch_dir.h"

#include <stdlib.h>

#include <string>
#include <system_error>

namespace kv::soak {

Result<std::unique_ptr<ScratchDir>> ScratchDir::Create(const std::filesystem::path& from) {
  using Made = Result<std::unique_ptr<ScratchDir>>;
  std::error_code ec;
  std::string pattern = (std::filesystem::temp_directory_path(ec) / "korvane-soak-XXXXXX").string();
  // mkdtemp replaces the XXXXXX in place, so pattern then names the folder it made.
  if (ec || ::mkdtemp(pattern.data()) == nullptr) return Made::Error("cannot make a temporary folder for a run");
  std::unique_ptr<ScratchDir> dir(new ScratchDir(pattern));
  for (const char* name : {"custom.cfg", "HiScore.txt", "data.dat"}) {
    const auto source = from / name;
    if (!std::filesystem::is_regular_file(source, ec)) continue;
    std::filesystem::copy_file(source, dir->path_ / name, ec);
    // Returning early destroys dir through its unique_ptr, which removes the partly filled folder.
    if (ec) return Made::Error("cannot copy " + source.string() + ": " + ec.message());
  }
  return dir;
}

ScratchDir::~ScratchDir() {
  std::error_code ec;
  std::filesystem::remove_all(path_, ec);
}

}  // namespace kv::soak
