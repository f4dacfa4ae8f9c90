#include "shell/replay_store.h"

#include <sys/stat.h>

#include <algorithm>
#include <optional>
#include <string_view>
#include <system_error>
#include <vector>

namespace kv::shell {

namespace fs = std::filesystem;

namespace {

bool Digits(std::string_view text, std::size_t count) {
  return text.size() == count && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

std::string BaseName(const Replay& r, std::time_t when) {
  std::tm local{};
  localtime_r(&when, &local);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
  return r.setup.game + "-" + stamp + "-" + std::to_string(r.score);
}

// Only what the store itself wrote is pruned: its own names, plain files (no link, no second
// name a player gave it), and never the replay just written. The oldest go first, by the time in
// their names: a file's own time may be anything a copy or a clock gave it.
void KeepNewest(const fs::path& folder, const fs::path& justWritten) {
  struct Entry {
    StoredName order;
    fs::path file;
  };
  std::vector<Entry> found;
  std::error_code ec;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const fs::path& file = it->path();
    const auto order = ParseStoredName(file.filename().string());
    if (!order) continue;
    struct stat st {};
    if (::lstat(file.c_str(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_nlink != 1) continue;
    found.push_back({*order, file});
  }
  if (found.size() <= kReplaysKept) return;
  std::sort(found.begin(), found.end(), [](const Entry& a, const Entry& b) { return a.order < b.order; });
  std::size_t surplus = found.size() - kReplaysKept;
  for (std::size_t i = 0; i < found.size() && surplus > 0; ++i) {
    if (found[i].file == justWritten) continue;
    fs::remove(found[i].file, ec);
    --surplus;
  }
}

}  // namespace

std::optional<StoredName> ParseStoredName(std::string_view name) {
  if (name.size() <= kReplayExtension.size() || !name.ends_with(kReplayExtension)) return std::nullopt;
  name.remove_suffix(kReplayExtension.size());
  std::vector<std::string_view> parts;
  for (std::size_t from = 0;;) {
    const auto dash = name.find('-', from);
    parts.push_back(name.substr(from, dash == std::string_view::npos ? std::string_view::npos : dash - from));
    if (dash == std::string_view::npos) break;
    from = dash + 1;
  }
  // A score below zero reads as an empty part and the digits after it.
  if (parts.size() >= 5 && parts[3].empty()) parts.erase(parts.begin() + 3);
  if (parts.size() != 4 && parts.size() != 5) return std::nullopt;
  if (parts[0] != "main" && parts[0] != "extra" && parts[0] != "sub") return std::nullopt;
  if (!Digits(parts[1], 8) || !Digits(parts[2], 6) || parts[3].empty() || !Digits(parts[3], parts[3].size())) {
    return std::nullopt;
  }
  StoredName order{std::string(parts[1]) + std::string(parts[2]), 1};
  if (parts.size() == 5) {
    if (parts[4].empty() || parts[4].size() > 6 || !Digits(parts[4], parts[4].size())) return std::nullopt;
    order.number = std::stoll(std::string(parts[4]));
  }
  return order;
}

fs::path ReplaysFolder(const fs::path& dataDir) { return dataDir / "replays"; }

Result<fs::path> StoreReplay(const fs::path& dataDir, const Replay& replay, std::time_t when) {
  using R = Result<fs::path>;
  const fs::path folder = ReplaysFolder(dataDir);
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
    KeepNewest(folder, file);
    return file;
  }
  return R::Error("no free name for " + base + " in " + folder.string());
}

Result<Replay> ReadReplay(const fs::path& file) {
  using R = Result<Replay>;
  // One byte more than a replay may have tells a file too large from one cut short; a size the
  // system tells is looked at first, so that such a file is not read at all.
  const std::string tooLarge = "is too large to be a replay (over " + std::to_string(kMostReplayBytes >> 20) + " MB)";
  std::error_code ec;
  if (const auto size = fs::file_size(file, ec); !ec && size > kMostReplayBytes) return R::Error(tooLarge);
  files::FileBytes read = files::ReadRegularFile(file, kMostReplayBytes + 1);
  if (!read.ok()) return R::Error(std::string(read.Why()));
  if (read.bytes.size() > kMostReplayBytes) return R::Error(tooLarge);
  return ParseReplay(std::move(read.bytes));
}

Result<Replay> LoadReplay(const fs::path& file) {
  auto read = ReadReplay(file);
  if (!read.ok()) return Result<Replay>::Error(file.string() + " " + read.error());
  return read;
}

}  // namespace kv::shell
