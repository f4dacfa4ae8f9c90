#pragma once
// korvane-headless for the whole program: from the intro (--game shell), the piano (--game piano)
// or the submarine game (--game sub), with the launcher, the settings dialog and the games behind
// them.
#include <ostream>

#include "tools/headless/runner.h"

namespace kv::headless {

int RunShell(const RunOptions& opt, std::ostream& err);

}  // namespace kv::headless
