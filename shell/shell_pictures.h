#pragma once
// The pictures of the intro and the launcher, read from the program folder at start-up; a
// missing or wrongly sized file is an error naming it.
#include <filesystem>

#include "platform/image.h"

namespace kv::shell {

struct ShellPictures {
  Image introBackground;
  Image introBlink1;
  Image introBlink2;
  Image logo;
};

Result<ShellPictures> LoadShellPictures(const std::filesystem::path& programDir);

}  // namespace kv::shell
