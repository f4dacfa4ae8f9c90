#pragma once
// What the Records window shows of the player's files: the replays in replays/ (those the player
// kept in replays/kept/, where pruning never looks), and the high scores, only ever read.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/image.h"

namespace kv::shell {

struct ReplayListing {
  std::filesystem::path file;
  std::string game;          // main, extra or sub; empty for a file that is no readable replay
  std::string when;          // "2026-12-12 20:02:43": from the name the game gave it, else the file's time
  std::int64_t score = 0;
  std::string end;           // over, left or cut
  std::int64_t seconds = 0;  // how long the mission lasted
  bool kept = false;
  std::string error;         // why the file is no readable replay
};

// Every .kvr file of replays/ and replays/kept/, newest first (by name where two share a time).
// A file that cannot be read as a replay is listed all the same, with the reason.
std::vector<ReplayListing> ListReplays(const std::filesystem::path& dataDir);

// Moves a replay into replays/kept/ or back out of it, its bytes untouched; the new path. A name
// already taken at the other place is an error, and nothing moves.
Result<std::filesystem::path> ToggleKept(const std::filesystem::path& dataDir, const ReplayListing& listing);

// Removes the file (a link itself, never what it names).
Result<bool> DeleteReplayFile(const std::filesystem::path& file);

// HiScore.txt as its lines (the report the shooters write), or a line saying why there is none.
std::string ReportText(const std::filesystem::path& dataDir);
// data.dat's table as the submarine game's high-score window shows it, or a line saying why
// there is none. Read only: a missing data.dat is not made here.
std::string SubmarineTableText(const std::filesystem::path& dataDir);

}  // namespace kv::shell
