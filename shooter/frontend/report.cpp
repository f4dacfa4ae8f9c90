/*
 * Writes and reads HiScore.txt. FormatReport puts the score on the first line behind a
 * 13-character label. ReportHighScore reads that line back by skipping those 13 characters, and
 * StoredHighScore adds the file reading around it.
 */
#include "shooter/frontend/report.h"

#include <cstdio>
#include <cstdlib>

#include "shooter/frontend/form.h"
#include "platform/files.h"

namespace kv::shooter {

std::string AverageFps(i32 framesTotal, i32 fpsSeconds) {
  if (fpsSeconds == 0) fpsSeconds = 1;
  // Hundredths, rounded half to even in whole numbers so that no binary fraction can tip them.
  const i64 num = static_cast<i64>(framesTotal) * 100;
  const i64 den = fpsSeconds;
  // The sign is worked out separately, so the rounding runs on non-negative whole numbers.
  const bool negative = (num < 0) != (den < 0);
  const i64 n = std::llabs(num), d = std::llabs(den);
  i64 q = n / d;
  const i64 twice = 2 * (n % d);
  // Halves go to even: 1 frame in 8 seconds is 12.5 hundredths and stays 12 ("0.12"), while 3
  // frames in 8 seconds is 37.5 and becomes 38 ("0.38").
  if (twice > d || (twice == d && q % 2 != 0)) ++q;
  const i64 whole = q / 100, hundredths = q % 100;
  std::string out = (negative && q != 0 ? "-" : "") + std::to_string(whole);
  if (hundredths != 0) {
    char frac[4];
    std::snprintf(frac, sizeof frac, "%02lld", static_cast<long long>(hundredths));
    out += '.';
    out += frac[0];
    // A trailing zero is dropped: 250 hundredths gives "2.5", and 200 gives "2" with no point.
    if (frac[1] != '0') out += frac[1];
  }
  return out;
}

std::string FormatReport(const ReportFacts& f) {
  const std::array<std::string, 11> lines{
      "High Score : " + std::to_string(f.score),
      "Main Gun   : " + f.equipment[0],
      "Side Gun   : " + f.equipment[1],
      "Special    : " + f.equipment[2],
      "Shield     : " + f.equipment[3],
      "Generator  : " + f.equipment[4],
      "Engine     : " + f.equipment[5],
      "Duration   : " + std::to_string(f.frames) + " Frame(s)",
      "Total Kill : " + std::to_string(f.kills) + " Ship(s)",
      f.lastBossDestroyed ? "Last Boss  : Destroyed" : "Last Boss  : Failed",
      "Ave. FPS   : " + AverageFps(f.framesTotal, f.fpsSeconds),
  };
  std::string out;
  for (const std::string& line : lines) out += "\"" + line + "\"\r\n";
  return out;
}

i64 ReportHighScore(std::string_view text) {
  std::string_view first = files::WithoutByteOrderMark(text);
  // Only the first line is read; a CR or an LF ends it.
  first = first.substr(0, first.find_first_of("\r\n"));
  // The text between the quotes; an unquoted line is read up to its first comma.
  if (!first.empty() && first.front() == '"') {
    first.remove_prefix(1);
    // A quote that is never closed keeps the rest of the line.
    first = first.substr(0, first.find('"'));
  } else {
    first = first.substr(0, first.find(','));
  }
  // "High Score : " is 13 characters long, so a line no longer than that stores 0; otherwise "High
  // Score : 4200" passes "4200" to Val.
  if (first.size() <= 13) return 0;
  return Val(first.substr(13));
}

std::optional<i64> StoredHighScore(const std::filesystem::path& file) {
  const files::FileBytes text = files::ReadRegularFile(file, 4096);
  if (text.status == files::FileBytes::Status::Missing) return 0;
  if (!text.ok()) return std::nullopt;
  return ReportHighScore(text.bytes);
}

}  // namespace kv::shooter
