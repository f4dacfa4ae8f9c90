#pragma once
// The submarine game's high-score table and its file data.dat. The file holds 30 records of 18
// bytes; entry i (1..10) is records 3i-2 (name), 3i-1 (score) and 3i (date). A text record is a
// 2-byte little-endian length and that many Windows-1252 bytes; a score record a 4-byte
// little-endian signed integer. The game only ever reads the table: play never changes it.
#include <array>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>

#include "platform/image.h"

namespace kv::subgame {

inline constexpr int kHighScoreEntries = 10;
inline constexpr int kRecordBytes = 18;
inline constexpr int kMaxTextBytes = 16;
inline constexpr const char* kHighScoreFile = "data.dat";

struct HighScoreEntry {
  std::string name;  // UTF-8
  std::int32_t score = 0;
  std::string date;  // UTF-8
};

using HighScoreTable = std::array<HighScoreEntry, kHighScoreEntries>;

// Windows-1252 text as UTF-8. The five bytes the code page leaves unassigned keep their own
// code points, as the system's conversion does.
std::string Cp1252ToUtf8(std::string_view text);

// The table held in the bytes of a data.dat. Only a record lying wholly inside the bytes is
// read; any other reads as an empty text or 0. A text whose length is negative or above 16
// reads as an empty text, since no file of this format holds one.
HighScoreTable ParseHighScores(std::span<const std::uint8_t> bytes);

// The text the high-score window shows: per entry "i: name", then "Score: s   Date: d", each
// line ended by CR LF.
std::string HighScoreText(const HighScoreTable& table);

// Reads programDir/data.dat. A missing file gives an empty table and leaves an empty data.dat
// behind (never replacing one that appeared meanwhile); a folder that cannot be written to
// just leaves no file. An existing file is only ever read. An error only when a data.dat is
// there but cannot be read.
Result<HighScoreTable> LoadHighScores(const std::filesystem::path& programDir);

}  // namespace kv::subgame
