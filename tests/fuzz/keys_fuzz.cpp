// korvane-headless's key files, and its command line: the input, split at line ends, is the
// list of arguments.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "tools/headless/runner.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  auto keys = kv::headless::ParseKeys(text);
  if (keys.ok()) {
    for (std::size_t i = 1; i < keys.value().size(); ++i) {
      if (keys.value()[i].t < keys.value()[i - 1].t) __builtin_trap();  // sorted by time
    }
  } else if (keys.error().empty() || keys.error().find('\n') != std::string::npos) {
    __builtin_trap();  // one line saying what is wrong
  }
  std::vector<std::string> args;
  std::string_view rest(text);
  while (!rest.empty()) {
    const auto end = rest.find('\n');
    args.emplace_back(rest.substr(0, end));
    if (end == std::string_view::npos) break;
    rest.remove_prefix(end + 1);
  }
  auto parsed = kv::headless::ParseArgs(args, "/nonexistent");
  if (!parsed.ok() && (parsed.error().empty() || parsed.error().find('\n') != std::string::npos)) __builtin_trap();
  return 0;
}
