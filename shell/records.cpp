/*
 * Lists the replay files in replays/ and replays/kept/, moves files between those two folders,
 * deletes them, and renders HiScore.txt and data.dat as text. A listing reads its replay to fill
 * in the game, score, end and length, or keeps the reason when the file cannot be read. Every read
 * is capped in size. All text shown from player files goes through Shown.
 */
#include "shell/records.h"

#include <algorithm>
#include <chrono>
#include <ctime>
#include <system_error>

#include "platform/files.h"
#include "shell/replay.h"
#include "shell/replay_store.h"
#include "subgame/high_scores.h"

namespace kv::shell {

namespace fs = std::filesystem;

namespace {

// Far beyond an eleven-line report; a file of junk is shown only this far.
constexpr std::size_t kMostReportBytes = 4096;
// All a data.dat's table holds; what follows is never read.
constexpr std::size_t kTableBytes = 3 * subgame::kHighScoreEntries * subgame::kRecordBytes;

// "YYYY-mm-dd HH:MM:SS" from the YYYYmmddHHMMSS of a name the game gave.
std::string ShownStamp(const std::string& stamp) {
  // The stamp is cut at fixed positions: four digits for the year, then two each for month, day,
  // hour, minute and second.
  return stamp.substr(0, 4) + "-" + stamp.substr(4, 2) + "-" + stamp.substr(6, 2) + " " + stamp.substr(8, 2) + ":" +
         stamp.substr(10, 2) + ":" + stamp.substr(12, 2);
}

// The file's own time, for a name the game did not give.
std::string FileTime(const fs::path& file) {
  std::error_code ec;
  const auto written = fs::last_write_time(file, ec);
  if (ec) return "?";
  // The file clock is moved onto the system clock by the gap between the two clocks' current
  // readings, so the result is only as exact as that gap.
  const auto system = std::chrono::time_point_cast<std::chrono::system_clock::duration>(
      written - fs::file_time_type::clock::now() + std::chrono::system_clock::now());
  const std::time_t when = std::chrono::system_clock::to_time_t(system);
  std::tm local{};
  localtime_r(&when, &local);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local);
  return text;
}

ReplayListing Listed(const fs::path& file, bool kept) {
  ReplayListing l;
  l.file = file;
  l.kept = kept;
  const auto named = ParseStoredName(file.filename().string());
  l.when = named ? ShownStamp(named->stamp) : FileTime(file);
  const auto parsed = ReadReplay(file);
  // An unreadable file still gets its path, its kept flag and its time; game stays empty, which
  // marks it as no replay.
  if (!parsed.ok()) {
    l.error = parsed.error();
    return l;
  }
  const Replay& r = parsed.value();
  l.game = r.setup.game;
  l.score = r.score;
  l.end = std::string(kMissionEndNames[static_cast<std::size_t>(r.ended)]);
  // Milliseconds are truncated to seconds: 61999 ms shows as 61.
  l.seconds = (r.end - r.start) / 1000;
  return l;
}

// Line ends and printable characters kept, every other byte a question mark: a player's file may
// hold anything. Bytes from 0x80 up stay only in text already made UTF-8.
std::string Shown(std::string_view text, bool utf8) {
  std::string out;
  for (const char c : text) {
    const auto b = static_cast<unsigned char>(c);
    // A tab (0x09) or 0x7F becomes '?', and '\r' is dropped. A byte such as 0xC3 is kept only when
    // utf8 is true.
    if (b == '\n' || (b >= 0x20 && b != 0x7F && (b < 0x80 || utf8))) {
      out += c;
    } else if (b != '\r') {
      out += '?';
    }
  }
  while (!out.empty() && out.back() == '\n') out.pop_back();
  return out;
}

}  // namespace

std::vector<ReplayListing> ListReplays(const fs::path& dataDir) {
  std::vector<ReplayListing> list;
  const fs::path folder = ReplaysFolder(dataDir);
  // The plain folder is read first, then kept/.
  for (const bool kept : {false, true}) {
    std::error_code ec;
    // Listing a folder stops at its first error, so a missing kept/ adds nothing.
    for (fs::directory_iterator it(kept ? folder / std::string(kKeptFolder) : folder, ec), end; !ec && it != end;
         it.increment(ec)) {
      const fs::path& file = it->path();
      std::error_code typeEc;
      // The extension must match exactly, and a directory named like a replay is skipped. When the
      // directory check fails, the entry is listed anyway.
      if (file.extension() != kReplayExtension || fs::is_directory(file, typeEc)) continue;
      list.push_back(Listed(file, kept));
    }
  }
  // Newest first; of two at the same second, the one the game numbered later.
  std::stable_sort(list.begin(), list.end(), [](const ReplayListing& a, const ReplayListing& b) {
    // The times compare as text, which orders dates because every field is zero-padded. A "?" time
    // sorts above any digit, so such files come first.
    if (a.when != b.when) return a.when > b.when;
    const auto na = ParseStoredName(a.file.filename().string());
    const auto nb = ParseStoredName(b.file.filename().string());
    // A name the game did not give counts as number 0; full ties fall back to the file name,
    // ascending.
    const long long ka = na ? na->number : 0;
    const long long kb = nb ? nb->number : 0;
    if (ka != kb) return ka > kb;
    return a.file.filename() < b.file.filename();
  });
  return list;
}

Result<fs::path> ToggleKept(const fs::path& dataDir, const ReplayListing& listing) {
  using R = Result<fs::path>;
  const fs::path folder = ReplaysFolder(dataDir);
  const fs::path to = (listing.kept ? folder : folder / std::string(kKeptFolder)) / listing.file.filename();
  std::error_code ec;
  // A folder is made only when moving into kept/; the replays folder is assumed to exist already.
  if (!listing.kept) fs::create_directories(to.parent_path(), ec);
  if (ec) return R::Error("cannot make the folder " + to.parent_path().string() + ": " + ec.message());
  // symlink_status counts even a dangling link as taken, so rename never replaces an existing
  // entry.
  if (fs::exists(fs::symlink_status(to, ec))) return R::Error("cannot move " + listing.file.filename().string() + ": " + to.string() + " is already there");
  fs::rename(listing.file, to, ec);
  if (ec) return R::Error("cannot move " + listing.file.string() + ": " + ec.message());
  files::SyncFolder(folder);
  return to;
}

Result<bool> DeleteReplayFile(const fs::path& file) {
  std::error_code ec;
  // remove returns false without an error when nothing was there, which gives the "it is gone"
  // message.
  if (!fs::remove(file, ec) || ec) {
    return Result<bool>::Error("cannot remove " + file.string() + ": " + (ec ? ec.message() : "it is gone"));
  }
  files::SyncFolder(file.parent_path());
  return true;
}

std::string ReportText(const fs::path& dataDir) {
  const files::FileBytes read = files::ReadRegularFile(dataDir / "HiScore.txt", kMostReportBytes);
  if (read.status == files::FileBytes::Status::Missing) return "No report yet: HiScore.txt is missing.";
  if (!read.ok()) return "HiScore.txt " + std::string(read.Why()) + ".";
  // The byte order mark is stripped first. With utf8 false, every byte from 0x80 up shows as '?'.
  return Shown(files::WithoutByteOrderMark(read.bytes), false);
}

std::string SubmarineTableText(const fs::path& dataDir) {
  const files::FileBytes read = files::ReadRegularFile(dataDir / subgame::kHighScoreFile, kTableBytes);
  if (read.status == files::FileBytes::Status::Missing) return "No table yet: data.dat is missing.";
  if (!read.ok()) return "data.dat " + std::string(read.Why()) + ".";
  const auto* data = reinterpret_cast<const std::uint8_t*>(read.bytes.data());
  const auto table = subgame::ParseHighScores(std::span<const std::uint8_t>(data, read.bytes.size()));
  // The text comes from HighScoreText, so bytes from 0x80 up are kept.
  return Shown(subgame::HighScoreText(table), true);
}

}  // namespace kv::shell
