#pragma once
// The program's replays on disk: one file a mission in a folder replays/ beside the data files,
// the newest kReplaysKept of them kept; and reading one back.
#include <ctime>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "platform/image.h"
#include "shell/replay.h"

namespace kv::shell {

inline constexpr std::size_t kReplaysKept = 50;
inline constexpr std::string_view kReplayExtension = ".kvr";
// A replay is a few kilobytes a minute; a file far beyond any session is not read at all.
inline constexpr std::size_t kMostReplayBytes = 512 * 1024 * 1024;

// Where a name the store gave stands in time: <game>-<YYYYmmdd>-<HHMMSS>-<score>[-<n>].kvr, its
// date and time, then its number (1 without one). Nothing for any other name: those are the
// player's, never pruned.
struct StoredName {
  std::string stamp;
  long long number = 1;
  bool operator<(const StoredName& o) const { return stamp != o.stamp ? stamp < o.stamp : number < o.number; }
};
std::optional<StoredName> ParseStoredName(std::string_view fileName);

// Where the replays are kept: replays/ among the player's files; those the player chose to keep
// for good in its kept/, where pruning never looks.
std::filesystem::path ReplaysFolder(const std::filesystem::path& dataDir);
inline constexpr std::string_view kKeptFolder = "kept";

// Writes the replay (crash-safe) as replays/<game>-<date>-<time>-<score>.kvr, then removes the
// oldest of the replays it wrote beyond the kept number, by the time in their names; files of
// other names, links and files with a second name are the player's and stay. Returns the file
// written.
Result<std::filesystem::path> StoreReplay(const std::filesystem::path& dataDir, const Replay& replay, std::time_t when);

// Reads a replay file; an error is a line naming the file and what is wrong with it.
Result<Replay> LoadReplay(const std::filesystem::path& file);
// The same, the error only what is wrong ("is cut short").
Result<Replay> ReadReplay(const std::filesystem::path& file);

}  // namespace kv::shell
