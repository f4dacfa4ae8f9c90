#pragma once
// The program's replays on disk: one file a mission in a folder replays/ beside the data files,
// the newest kReplaysKept of them kept; and reading one back.
#include <ctime>
#include <filesystem>

#include "platform/image.h"
#include "shell/replay.h"

namespace kv::shell {

inline constexpr std::size_t kReplaysKept = 50;
inline constexpr std::string_view kReplayExtension = ".kvr";

// Writes the replay (crash-safe) as replays/<game>-<date>-<time>-<score>.kvr, then removes the
// oldest of the replays it wrote beyond the kept number, by the time in their names; files of
// other names, links and files with a second name are the player's and stay. Returns the file
// written.
Result<std::filesystem::path> StoreReplay(const std::filesystem::path& dataDir, const Replay& replay, std::time_t when);

// Reads a replay file; an error is a line naming the file and what is wrong with it.
Result<Replay> LoadReplay(const std::filesystem::path& file);

}  // namespace kv::shell
