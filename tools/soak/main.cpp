/*
 * Parses the command line into soak options resolved against the program's own folder. On a parse
 * error it prints the error and usage and exits with 2; otherwise it returns Soak's result.
 */
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "shell/folders.h"
#include "tools/soak/soak_command.h"

int main(int argc, char** argv) {
  const std::filesystem::path programDir = kv::shell::ExecutableFolder();
  const std::vector<std::string> args(argv + 1, argv + argc);
  auto options = kv::soak::ParseSoakArgs(args, programDir);
  if (!options.ok()) {
    std::cerr << "korvane-soak: " << options.error() << "\n"
              << "usage: korvane-soak [--seed S] [--ticks N] [--seconds T] [--game main|extra|sub|all] [--dir D]\n";
    return 2;
  }
  return kv::soak::Soak(options.value(), programDir, std::cout, std::cerr);
}
