#pragma once
// What the program remembers of its windows between runs, in a small file of its own beside the
// data files (never in custom.cfg, whose format is the game's): key = value lines.
//
//   scale = 2         the factor the windows are shown at (0: the largest that fits)
//   fullscreen = 1    whether they fill the screen
//   display = 0       the display they were on
#include <filesystem>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "platform/image.h"

namespace kv {

struct WindowPrefs {
  int scale = 0;
  bool fullscreen = false;
  int display = 0;
  bool operator==(const WindowPrefs&) const = default;
};

inline constexpr std::string_view kWindowPrefsFile = "korvane.ini";

// Reads the lines it knows; blank lines and lines starting with '#' or ';' are skipped. Each
// line it cannot take (no '=', an unknown key, a value out of range) is named in problems and
// leaves its value as it was.
WindowPrefs ParseWindowPrefs(std::string_view text, std::vector<std::string>& problems);
std::string FormatWindowPrefs(const WindowPrefs& prefs);

// The folder's korvane.ini; a missing one is the defaults, silently; one that cannot be read,
// or a line of it that cannot be taken, says so on err in a line and keeps the defaults for it.
WindowPrefs LoadWindowPrefs(const std::filesystem::path& dataDir, std::ostream& err);
// Written through a temporary file, so that a crash leaves the old file or the new one. A
// korvane.ini that is there but cannot be read is left as it is: false, and no error.
Result<bool> SaveWindowPrefs(const std::filesystem::path& dataDir, const WindowPrefs& prefs);

}  // namespace kv
