#pragma once
// The headless runner run in the test's own process, as its command line would run it.
#include <sstream>
#include <string>
#include <vector>

#include "tools/headless/runner.h"

namespace kv {

// The runner's exit status (-1 for arguments it refuses); err gets what it printed.
inline int RunHeadless(const std::vector<std::string>& args, std::string& err) {
  auto o = headless::ParseArgs(args, KV_PROGRAM_DIR);
  if (!o.ok()) {
    err = o.error();
    return -1;
  }
  std::ostringstream out;
  const int status = headless::Run(o.value(), out);
  err = out.str();
  return status;
}

}  // namespace kv
