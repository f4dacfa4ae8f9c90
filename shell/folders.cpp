/*
 * Decides where the program reads and where it writes. FindFolders picks the layout from where the
 * graphic folder lies, then takes the player's and settings folders from --data-dir, from the
 * program's own folder, or from the XDG variables and the home folder. ReadEnvironment and
 * ExecutableFolder gather what FindFolders takes. PrepareFolders then makes the folders and seeds
 * the player's folder with the shipped data files, and DescribeFolders reports the result.
 * Filesystem queries here pass error codes, so a missing or unreadable path counts as no folder
 * rather than throwing.
 */
#include "shell/folders.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <system_error>

#include "platform/files.h"
#include "platform/window_prefs.h"

namespace kv::shell {

namespace fs = std::filesystem;

namespace {

// The files the game ships that become the player's own on first start.
constexpr std::array<std::string_view, 3> kShippedDataFiles{"custom.cfg", "HiScore.txt", "data.dat"};
// The byte limit passed to ReadRegularFile for each shipped data file: 1 << 20, one MiB.
constexpr std::size_t kMostDataFileBytes = 1u << 20;

// Taken relative to the executable's folder: PREFIX/games/../share/games/korvane, which
// FindFolders normalises to PREFIX/share/games/korvane.
constexpr std::string_view kInstalledGameFiles = "../share/games/korvane";
constexpr std::string_view kOwnFolder = "korvane";

bool IsFolder(const fs::path& p) {
  std::error_code ec;
  return fs::is_directory(p, ec);
}

// An XDG variable counts only when it holds an absolute path.
fs::path BaseFolder(const std::string& variable, const std::string& home, std::string_view fallback) {
  // With XDG_DATA_HOME unset and HOME=/home/p, the fallback ".local/share" gives
  // /home/p/.local/share; an empty or relative home gives an empty path, which FindFolders turns
  // into an error.
  if (!variable.empty() && fs::path(variable).is_absolute()) return variable;
  if (home.empty() || !fs::path(home).is_absolute()) return {};
  return fs::path(home) / fallback;
}

// Each missing folder on the way is made private to the player, as the XDG rules ask.
Result<bool> MakeFolder(const fs::path& folder, std::string_view what) {
  const auto fail = [&](int error, std::string_view doing) {
    return Result<bool>::Error(std::string(what) + " " + folder.string() + " " + std::string(doing) + ": " +
                               std::strerror(error) + " (give another with --data-dir DIR)");
  };
  fs::path made;
  // Builds the path one component at a time so that every missing level is made; a folder that
  // appears between the check and mkdir (EEXIST) is not an error.
  for (const fs::path& part : folder) {
    made /= part;
    if (IsFolder(made)) continue;
    if (::mkdir(made.c_str(), 0700) != 0 && errno != EEXIST) return fail(errno, "cannot be made");
  }
  // A file standing in the final place passes the loop through EEXIST, so this check catches it,
  // reported as ENOTDIR.
  if (!IsFolder(folder)) return fail(ENOTDIR, "cannot be made");
  // Needs write and search permission, because new files are created inside the folder.
  if (::access(folder.c_str(), W_OK | X_OK) != 0) return fail(errno, "cannot be written");
  return true;
}

}  // namespace

Environment ReadEnvironment() {
  Environment env;
  const auto get = [](const char* name) {
    const char* v = std::getenv(name);
    return v != nullptr ? std::string(v) : std::string();
  };
  env.xdgDataHome = get("XDG_DATA_HOME");
  env.xdgConfigHome = get("XDG_CONFIG_HOME");
  env.home = get("HOME");
  if (env.home.empty()) {
    // The password database is consulted only when HOME is unset or empty.
    if (const passwd* pw = ::getpwuid(::getuid()); pw != nullptr && pw->pw_dir != nullptr) env.home = pw->pw_dir;
  }
  return env;
}

fs::path ExecutableFolder() {
  std::error_code ec;
  // On Linux, /proc/self/exe links to the running executable; if it cannot be read, the working
  // folder is used, or an empty path if that fails too.
  const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  if (!ec) return exe.parent_path();
  return fs::current_path(ec);
}

Result<Folders> FindFolders(const fs::path& programFolder, const Environment& env, const fs::path& dataDir) {
  Folders f;
  const fs::path installed = (programFolder / kInstalledGameFiles).lexically_normal();
  // A folder with neither is taken as portable, so that the missing pictures are what the
  // player is told about.
  f.layout = !IsFolder(programFolder / "graphic") && IsFolder(installed / "graphic") ? Layout::Installed
                                                                                      : Layout::Portable;
  f.gameFiles = f.layout == Layout::Installed ? installed : programFolder;
  // --data-dir overrides both layouts, and korvane.ini goes into the same folder.
  if (!dataDir.empty()) {
    // A working folder that is gone leaves a relative name as it is rather than throwing.
    std::error_code ec;
    const fs::path absolute = fs::absolute(dataDir, ec);
    // lexically_normal drops "." and ".." parts without touching the disk.
    f.playerFiles = (ec ? dataDir : absolute).lexically_normal();
    f.settings = f.playerFiles;
    f.chosen = true;
    return f;
  }
  if (f.layout == Layout::Portable) {
    f.playerFiles = programFolder;
    f.settings = programFolder;
    return f;
  }
  const fs::path data = BaseFolder(env.xdgDataHome, env.home, ".local/share");
  const fs::path config = BaseFolder(env.xdgConfigHome, env.home, ".config");
  // Either base being empty means there was neither a usable XDG variable nor an absolute home.
  if (data.empty() || config.empty()) {
    return Result<Folders>::Error("there is no home folder for the player's files (set HOME, or give --data-dir DIR)");
  }
  f.playerFiles = data / kOwnFolder;
  f.settings = config / kOwnFolder;
  return f;
}

Result<bool> PrepareFolders(const Folders& folders) {
  // A portable program without --data-dir writes beside itself, so nothing is made or copied.
  if (folders.layout == Layout::Portable && !folders.chosen) return true;
  if (auto made = MakeFolder(folders.playerFiles, "the player's folder"); !made.ok()) return made;
  // When settings and player's files are the same folder, as with --data-dir, it is made only
  // once.
  if (folders.settings != folders.playerFiles) {
    if (auto made = MakeFolder(folders.settings, "the settings folder"); !made.ok()) return made;
  }
  for (const std::string_view name : kShippedDataFiles) {
    const files::FileBytes shipped = files::ReadRegularFile(folders.gameFiles / name, kMostDataFileBytes);
    if (!shipped.ok()) continue;  // the game copes without it, as in a portable folder
    // Keep leaves a file the player already has untouched, so only the first start copies it.
    auto copied = files::WriteFileAtomically(folders.playerFiles / name, shipped.bytes, files::Existing::Keep);
    if (!copied.ok()) return Result<bool>::Error(copied.error() + " (give another folder with --data-dir DIR)");
  }
  return true;
}

std::string DescribeFolders(const Folders& folders, bool withSettings) {
  std::string text = "game files: " + folders.gameFiles.string() + "\n";
  text += "player's files: " + folders.playerFiles.string() + "\n";
  // Only when asked, as --version does.
  if (withSettings) text += "window settings: " + (folders.settings / kWindowPrefsFile).string() + "\n";
  return text;
}

}  // namespace kv::shell
