#include <iostream>
#include <string>
#include <vector>

#include "shell/folders.h"
#include "shell/session_tap.h"
#include "tools/headless/runner.h"

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  const std::filesystem::path here = kv::shell::ExecutableFolder();
  auto opt = kv::headless::ParseArgs(args, here);
  if (!opt.ok()) {
    std::cerr << "korvane-headless: " << opt.error() << "\n";
    return 2;
  }
  kv::headless::RunOptions& run = opt.value();
  // --dir names the data files' folder outright: no home folder is needed then.
  auto folders = kv::shell::FindFolders(here, kv::shell::ReadEnvironment(), run.dirGiven ? run.dataDir : run.dataDirOption);
  if (!folders.ok()) {
    std::cerr << "korvane-headless: " << folders.error() << "\n";
    return 2;
  }
  kv::headless::ApplyFolders(run, folders.value());
  if (run.version) {
    std::cout << "korvane-headless " << kv::shell::ProgramVersion() << "\n"
              << kv::shell::DescribeFolders(folders.value(), false);
    return 0;
  }
  // A replay plays on a private copy of its own files, and --dir names a folder that is there.
  if (run.replay.empty() && !run.dirGiven) {
    if (auto prepared = kv::shell::PrepareFolders(folders.value()); !prepared.ok()) {
      std::cerr << "korvane-headless: " << prepared.error() << "\n";
      return 2;
    }
  }
  return kv::headless::Run(run, std::cerr);
}
