#pragma once
// The program's command line: korvane [--data-dir DIR] [[--replay] FILE] | --version | --help.
// A file named alone is a replay to play, so that a file manager can open one.
#include <filesystem>
#include <string>
#include <vector>

#include "platform/image.h"

namespace kv::shell {

struct CommandLine {
  bool help = false;
  bool version = false;
  std::filesystem::path replay;
  std::filesystem::path dataDir;
};

// args without the program's name; an error is one line saying what is wrong.
Result<CommandLine> ParseCommandLine(const std::vector<std::string>& args);

}  // namespace kv::shell
