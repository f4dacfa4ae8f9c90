#pragma once
// korvane-headless: the shooter window on the virtual clock, driven by timed key events.
#include <array>
#include <cstdint>
#include <filesystem>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "platform/files.h"
#include "platform/headless/headless_platform.h"
#include "platform/image.h"
#include "shell/folders.h"
#include "shell/replay.h"

namespace kv::headless {

struct Screenshot {
  std::int64_t t = 0;
  std::filesystem::path file;
};

struct RunOptions {
  std::string game = "main";
  std::filesystem::path programDir;  // where the runner lives
  std::filesystem::path dataDir;     // --dir; defaults to programDir
  bool dirGiven = false;             // --dir was given
  std::filesystem::path dataDirOption;  // --data-dir: the player's folder
  std::filesystem::path keepReplays;    // the player's folder, whose replays/ keeps every mission
  bool version = false;                 // --version
  std::uint64_t seed = 1;
  int periodMs = 33;
  int detail = 0;
  bool mute = false;
  bool nodeath = false;
  std::array<int, 6> equip{};
  bool play = false;
  bool bot = false;  // a bot flies the mission (with --play)
  std::vector<KeyEvent> keys;
  std::int64_t until = 600000;
  std::filesystem::path trace;
  std::filesystem::path final;
  std::vector<Screenshot> screenshots;
  std::filesystem::path record;  // the run's replay goes here
  std::filesystem::path replay;  // a replay to play instead of a run of its own
  bool verify = false;           // compare the replay's checksums
};

// Reads the command line (without the program name); a bad argument or an unreadable keys file
// is an error with a one-line message.
Result<RunOptions> ParseArgs(const std::vector<std::string>& args, const std::filesystem::path& programDir);
// Takes the runner's folders: the game's files from where the runner is installed, and, unless
// --dir named a folder, the player's folder for the data files, where every mission is then kept
// as a replay as the game keeps it. A portable runner without --data-dir keeps to its own folder
// and keeps no replays, as it always did.
void ApplyFolders(RunOptions& opt, const shell::Folders& folders);
Result<std::vector<KeyEvent>> ParseKeys(const std::string& text);

// Runs the game; returns the exit status (0, or 2 with a message on err).
int Run(const RunOptions& opt, std::ostream& err);
// Plays a replay; with verify, exit status 3 and one line on err when a checksum differs.
// A file that is no good replay is 2 with a message.
int RunReplay(const RunOptions& opt, std::ostream& err);
// Writes a run's replay; a file that cannot be written says so on err, in one line.
bool WriteReplay(const std::filesystem::path& file, const shell::Replay& replay, std::ostream& err);
// Keeps a mission's replay among the player's files, as the game does; a failure says so on err.
bool KeepReplay(const std::filesystem::path& folder, const shell::Replay& replay, std::ostream& err);

// The trace: written beside its name while the run goes and put in its place when the run ends,
// so that a run that stops early never leaves half a trace where a whole one was.
class TraceFile {
 public:
  // No file asked for is no error; a file that cannot be written says so on err, in one line.
  bool Open(const std::filesystem::path& file, std::ostream& err);
  bool IsOpen() const { return file_.IsOpen(); }
  void Line(std::string_view line);
  bool Close(std::ostream& err);

 private:
  files::AtomicFile file_;
};

// The final object; a file that cannot be written says so on err, in one line.
bool WriteFinal(const std::filesystem::path& file, const std::string& object, std::ostream& err);

}  // namespace kv::headless
