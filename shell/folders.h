#pragma once
// Where the program finds its own files and keeps the player's. Two layouts share one program:
//
//   portable   the pictures (the graphic folder) lie beside the executable, as in the build
//              tree or a folder unpacked anywhere: everything is read and written there.
//   installed  the executable lies in PREFIX/games and its files in PREFIX/share/games/korvane,
//              which is never written; the player's files live in $XDG_DATA_HOME/korvane and
//              korvane.ini in $XDG_CONFIG_HOME/korvane.
//
// --data-dir DIR puts everything the program writes in DIR, in either layout.
#include <filesystem>
#include <string>

#include "platform/image.h"

namespace kv::shell {

enum class Layout { Portable, Installed };

struct Folders {
  Layout layout = Layout::Portable;
  std::filesystem::path gameFiles;    // pictures, sounds, music and the shipped data files
  std::filesystem::path playerFiles;  // custom.cfg, HiScore.txt, data.dat, replays/, screenshots/
  std::filesystem::path settings;     // korvane.ini
  bool chosen = false;                // playerFiles came from --data-dir
};

// What the folders depend on besides the executable's place; empty where unset.
struct Environment {
  std::string xdgDataHome;
  std::string xdgConfigHome;
  std::string home;
};
// The process's own: HOME, or the password database's home when HOME is unset.
Environment ReadEnvironment();

// The folder the running executable lies in (the working folder if the system cannot say).
std::filesystem::path ExecutableFolder();

// The folders for an executable in programFolder; dataDir is --data-dir's value, or empty. An
// installed program without a home folder and without --data-dir is an error saying so.
Result<Folders> FindFolders(const std::filesystem::path& programFolder, const Environment& env,
                            const std::filesystem::path& dataDir);

// Makes the player's folders where they are missing (mode 0700) and copies the shipped
// custom.cfg, HiScore.txt and data.dat into the player's folder, never over a file that is there.
// A folder that cannot be made or written is an error naming it. A portable program writing
// beside itself needs nothing of this and is left as it is.
Result<bool> PrepareFolders(const Folders& folders);

// The folders in use, one "what: path" line each, for --version; korvane.ini's only if asked.
std::string DescribeFolders(const Folders& folders, bool withSettings);

}  // namespace kv::shell
