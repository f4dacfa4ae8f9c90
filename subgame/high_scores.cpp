#include "subgame/high_scores.h"

#include "platform/files.h"

namespace kv::subgame {
namespace {

constexpr std::size_t kFileBytes = 3 * kHighScoreEntries * kRecordBytes;

// 0x80..0x9F of Windows-1252; the rest of the upper half is Latin-1.
constexpr std::array<char16_t, 32> kCp1252High{
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

void AppendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

// The record numbered from 1, or nothing when it does not lie wholly inside the bytes.
std::span<const std::uint8_t> Record(std::span<const std::uint8_t> bytes, int n) {
  const std::size_t start = static_cast<std::size_t>(n - 1) * kRecordBytes;
  if (start + kRecordBytes > bytes.size()) return {};
  return bytes.subspan(start, kRecordBytes);
}

std::string TextRecord(std::span<const std::uint8_t> bytes, int n) {
  const auto r = Record(bytes, n);
  if (r.empty()) return {};
  const auto length = static_cast<std::int16_t>(r[0] | (r[1] << 8));
  if (length < 0 || length > kMaxTextBytes) return {};
  const std::string raw(reinterpret_cast<const char*>(r.data() + 2), static_cast<std::size_t>(length));
  return Cp1252ToUtf8(raw);
}

std::int32_t ScoreRecord(std::span<const std::uint8_t> bytes, int n) {
  const auto r = Record(bytes, n);
  if (r.empty()) return 0;
  const std::uint32_t u = r[0] | (r[1] << 8) | (r[2] << 16) | (static_cast<std::uint32_t>(r[3]) << 24);
  return static_cast<std::int32_t>(u);
}

// Leaves an empty data.dat where there was none. A file that turned up in the meantime is never
// replaced. A folder the player cannot write to just stays without one: the table is empty
// either way.
void CreateEmptyFile(const std::filesystem::path& file) { files::WriteFileAtomically(file, {}, files::Existing::Keep); }

}  // namespace

std::string Cp1252ToUtf8(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (const char ch : text) {
    const auto b = static_cast<std::uint8_t>(ch);
    if (b >= 0x80 && b < 0xA0) {
      AppendUtf8(out, kCp1252High[b - 0x80]);
    } else {
      AppendUtf8(out, b);
    }
  }
  return out;
}

HighScoreTable ParseHighScores(std::span<const std::uint8_t> bytes) {
  HighScoreTable table;
  for (int i = 1; i <= kHighScoreEntries; ++i) {
    HighScoreEntry& e = table[static_cast<std::size_t>(i - 1)];
    e.name = TextRecord(bytes, 3 * i - 2);
    e.score = ScoreRecord(bytes, 3 * i - 1);
    e.date = TextRecord(bytes, 3 * i);
  }
  return table;
}

std::string HighScoreText(const HighScoreTable& table) {
  std::string text;
  for (int i = 1; i <= kHighScoreEntries; ++i) {
    const HighScoreEntry& e = table[static_cast<std::size_t>(i - 1)];
    text += std::to_string(i) + ": " + e.name + "\r\n";
    text += "Score: " + std::to_string(e.score) + "   Date: " + e.date + "\r\n";
  }
  return text;
}

Result<HighScoreTable> LoadHighScores(const std::filesystem::path& programDir) {
  const std::filesystem::path file = programDir / kHighScoreFile;
  // Only the first 540 bytes matter; whatever follows them is never read.
  const files::FileBytes read = files::ReadRegularFile(file, kFileBytes);
  if (read.status == files::FileBytes::Status::Missing) {
    CreateEmptyFile(file);
    return HighScoreTable{};
  }
  if (!read.ok()) return Result<HighScoreTable>::Error(file.string() + " " + std::string(read.Why()));
  const auto* data = reinterpret_cast<const std::uint8_t*>(read.bytes.data());
  return ParseHighScores(std::span<const std::uint8_t>(data, read.bytes.size()));
}

}  // namespace kv::subgame
