#pragma once
// korvane-headless for the whole program: from the intro (--game shell), the piano (--game piano)
// or the submarine game (--game sub), with the launcher, the settings dialog and the games behind
// them.
#include <memory>
#include <optional>
#include <ostream>

#include "shell/program.h"
#include "tools/headless/runner.h"

namespace kv::headless {

int RunShell(const RunOptions& opt, std::ostream& err);

// Every picture of the program and a headless platform to run it on; a failure says why on err.
struct HeadlessProgram {
  std::unique_ptr<shell::ProgramPictures> pictures;
  std::unique_ptr<HeadlessPlatform> platform;
  shell::ProgramFiles Files(const RunOptions& opt) const {
    return {opt.programDir, opt.dataDir, &pictures->main, &pictures->extra, &pictures->shell, &pictures->sub};
  }
};
std::optional<HeadlessProgram> OpenHeadlessProgram(const RunOptions& opt, std::ostream& err);

}  // namespace kv::headless
