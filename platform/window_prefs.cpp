#include "platform/window_prefs.h"

#include <charconv>

#include "platform/files.h"

namespace kv {

namespace {

// A settings file of a few lines; anything near this size is not ours.
constexpr std::size_t kMostPrefsBytes = 64 * 1024;
constexpr int kMostScale = 16;
constexpr int kMostDisplay = 63;
// A file of junk would otherwise fill the terminal: the first few problems are told, then how
// many more there were; a line is shown no longer than this.
constexpr std::size_t kMostProblemsTold = 10;
constexpr std::size_t kMostShownBytes = 60;

std::string_view Trimmed(std::string_view s) {
  const auto first = s.find_first_not_of(" \t\r");
  if (first == std::string_view::npos) return {};
  const auto last = s.find_last_not_of(" \t\r");
  return s.substr(first, last - first + 1);
}

// A line as it may go to a terminal: printable ASCII as it is, every other byte as \xNN, cut
// short with "..." past kMostShownBytes.
std::string Shown(std::string_view line) {
  std::string out;
  for (std::size_t i = 0; i < line.size() && i < kMostShownBytes; ++i) {
    const auto c = static_cast<unsigned char>(line[i]);
    if (c >= 0x20 && c < 0x7F) {
      out += static_cast<char>(c);
    } else {
      static constexpr char kDigits[] = "0123456789abcdef";
      out += "\\x";
      out += kDigits[c >> 4];
      out += kDigits[c & 15];
    }
  }
  if (line.size() > kMostShownBytes) out += "...";
  return out;
}

bool WholeNumber(std::string_view text, int lowest, int highest, int& out) {
  int v = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  if (ec != std::errc() || end != text.data() + text.size() || v < lowest || v > highest) return false;
  out = v;
  return true;
}

}  // namespace

WindowPrefs ParseWindowPrefs(std::string_view text, std::vector<std::string>& problems) {
  WindowPrefs prefs;
  int lineNo = 0;
  while (!text.empty()) {
    const auto nl = text.find('\n');
    const std::string_view raw = text.substr(0, nl);
    text = nl == std::string_view::npos ? std::string_view() : text.substr(nl + 1);
    ++lineNo;
    const std::string_view line = Trimmed(raw);
    if (line.empty() || line.front() == '#' || line.front() == ';') continue;
    const auto eq = line.find('=');
    const std::string_view key = eq == std::string_view::npos ? line : Trimmed(line.substr(0, eq));
    const std::string_view value = eq == std::string_view::npos ? std::string_view() : Trimmed(line.substr(eq + 1));
    int fullscreen = 0;
    bool taken = false;
    if (eq == std::string_view::npos) {
      taken = false;
    } else if (key == "scale") {
      taken = WholeNumber(value, 0, kMostScale, prefs.scale);
    } else if (key == "fullscreen") {
      taken = WholeNumber(value, 0, 1, fullscreen);
      if (taken) prefs.fullscreen = fullscreen == 1;
    } else if (key == "display") {
      taken = WholeNumber(value, 0, kMostDisplay, prefs.display);
    }
    if (!taken) problems.push_back("line " + std::to_string(lineNo) + " (" + Shown(line) + ") is not taken");
  }
  return prefs;
}

std::string FormatWindowPrefs(const WindowPrefs& prefs) {
  return "# The program's windows as they were last left.\n"
         "scale = " + std::to_string(prefs.scale) + "\n" +
         "fullscreen = " + (prefs.fullscreen ? "1" : "0") + "\n" +
         "display = " + std::to_string(prefs.display) + "\n";
}

WindowPrefs LoadWindowPrefs(const std::filesystem::path& dataDir, std::ostream& err) {
  const auto file = dataDir / std::string(kWindowPrefsFile);
  const files::FileBytes read = files::ReadRegularFile(file, kMostPrefsBytes);
  if (read.status == files::FileBytes::Status::Missing) return {};
  if (!read.ok()) {
    err << "korvane: " << file.string() << " " << read.Why() << "; the windows open as on a first run\n";
    return {};
  }
  std::vector<std::string> problems;
  const WindowPrefs prefs = ParseWindowPrefs(files::WithoutByteOrderMark(read.bytes), problems);
  for (std::size_t i = 0; i < problems.size() && i < kMostProblemsTold; ++i) {
    err << "korvane: " << file.string() << ": " << problems[i] << "\n";
  }
  if (problems.size() > kMostProblemsTold) {
    err << "korvane: " << file.string() << ": \u2026and " << problems.size() - kMostProblemsTold << " more\n";
  }
  return prefs;
}

Result<bool> SaveWindowPrefs(const std::filesystem::path& dataDir, const WindowPrefs& prefs) {
  const auto file = dataDir / std::string(kWindowPrefsFile);
  // One that is there but cannot be read (a device, a folder, a file the player locked) is not
  // ours to replace, at this exit or any other.
  if (files::ReadRegularFile(file, kMostPrefsBytes).status == files::FileBytes::Status::Unreadable) return false;
  return files::WriteFileAtomically(file, FormatWindowPrefs(prefs));
}

}  // namespace kv
