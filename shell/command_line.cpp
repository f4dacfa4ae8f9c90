/*
 * Walks the arguments once, left to right, filling a CommandLine, and stops at the first argument
 * it cannot take with a one-line error.
 */
#include "shell/command_line.h"

namespace kv::shell {

Result<CommandLine> ParseCommandLine(const std::vector<std::string>& args) {
  using Parsed = Result<CommandLine>;
  CommandLine c;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    const auto value = [&](std::filesystem::path& out) {
      // Takes the next argument only when there is one and it is not empty, and moves i past it so
      // the loop never reads it as an option; "--data-dir" given last returns false.
      if (i + 1 >= args.size() || args[i + 1].empty()) return false;
      out = args[++i];
      return true;
    };
    if (a == "--help" || a == "-h") {
      c.help = true;
    } else if (a == "--version") {
      c.version = true;
    } else if (a == "--replay" || (!a.empty() && a.front() != '-')) {
      // A word not starting with '-' counts as --replay, so a second replay given either way is
      // refused; a repeated --data-dir is not refused, and the last one wins.
      if (!c.replay.empty()) return Parsed::Error("one replay at a time");
      if (a == "--replay" && !value(c.replay)) return Parsed::Error("--replay needs the replay's file");
      if (a != "--replay") c.replay = a;
    } else if (a == "--data-dir") {
      if (!value(c.dataDir)) return Parsed::Error("--data-dir needs a folder");
    } else {
      return Parsed::Error("unknown option " + a);
    }
  }
  return c;
}

}  // namespace kv::shell
