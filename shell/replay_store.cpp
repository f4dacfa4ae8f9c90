#include "shell/replay_store.h"

#include <algorithm>
#include <system_error>
#include <vector>

namespace kv::shell {

namespace fs = std::filesystem;

namespace {

// A replay is a few kilobytes a minute; a file far beyond any session is not read at all.
constexpr std::size_t kMostReplayBytes = 512 * 1024 * 1024;

std::string BaseName(const Replay& r, std::time_t when) {
  std::tm local{};
  localtime_r(&when, &local);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
  return r.setup.game + "-" + stamp + "-" + std::to_string(r.score);
}

// The date and time in a replay's name (<game>-<YYYYmmdd-HHMMSS>-...); empty for another name.
std::string StampOf(const std::string& name) {
  constexpr std::size_t kStampLength = 15;
  const auto dash = name.find('-');
  if (dash == std::string::npos || name.size() < dash + 1 + kStampLength) return {};
  return name.substr(dash + 1, kStampLength);
}

// The oldest first: by when they were written. The file clock ticks coarsely, so replays written
// in quick succession may share a time; then their names tell: the earlier second first, and in
// one second the name without a number before its -2, -2 before -10 (the shorter name first).
void KeepNewest(const fs::path& folder) {
  struct Entry {
    fs::file_time_type written;
    std::string stamp;
    std::string name;
    fs::path file;
  };
  std::vector<Entry> found;
  std::error_code ec;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const fs::path& file = it->path();
    if (file.extension() != kReplayExtension || !it->is_regular_file(ec)) continue;
    const auto written = fs::last_write_time(file, ec);
    if (ec) continue;
    std::string name = file.filename().string();
    found.push_back({written, StampOf(name), std::move(name), file});
  }
  if (found.size() <= kReplaysKept) return;
  std::sort(found.begin(), found.end(), [](const Entry& a, const Entry& b) {
    if (a.written != b.written) return a.written < b.written;
    if (a.stamp != b.stamp) return a.stamp < b.stamp;
    if (a.name.size() != b.name.size()) return a.name.size() < b.name.size();
    return a.name < b.name;
  });
  for (std::size_t i = 0; i + kReplaysKept < found.size(); ++i) fs::remove(found[i].file, ec);
}

}  // namespace

Result<fs::path> StoreReplay(const fs::path& dataDir, const Replay& replay, std::time_t when) {
  using R = Result<fs::path>;
  const fs::path folder = dataDir / "replays";
  std::error_code ec;
  fs::create_directories(folder, ec);
  if (ec) return R::Error("cannot make the folder " + folder.string() + ": " + ec.message());
  const std::string bytes = FormatReplay(replay);
  const std::string base = BaseName(replay, when);
  // Two missions ending within a second get names of their own.
  for (int n = 1; n < 100; ++n) {
    const fs::path file = folder / (base + (n == 1 ? "" : "-" + std::to_string(n)) + std::string(kReplayExtension));
    auto written = files::WriteFileAtomically(file, bytes, files::Existing::Keep);
    if (!written.ok()) return R::Error(written.error());
    if (!written.value()) continue;
    KeepNewest(folder);
    return file;
  }
  return R::Error("no free name for " + base + " in " + folder.string());
}

Result<Replay> LoadReplay(const fs::path& file) {
  const files::FileBytes read = files::ReadRegularFile(file, kMostReplayBytes);
  if (!read.ok()) return Result<Replay>::Error(file.string() + " " + std::string(read.Why()));
  auto parsed = ParseReplay(read.bytes);
  if (!parsed.ok()) return Result<Replay>::Error(file.string() + " " + parsed.error());
  return parsed;
}

}  // namespace kv::shell
