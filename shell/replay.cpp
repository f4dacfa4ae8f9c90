#include "shell/replay.h"

#include <algorithm>
#include <cstdio>

#include "shell/replay_words.h"
#include "shooter/content/game_definition.h"
#include "shooter/frontend/shooter.h"
#include "subgame/game_window.h"
#include "subgame/high_score_window.h"

namespace kv::shell {

namespace {

constexpr std::string_view kMagic = "korvane replay ";
// Far above anything a player records (a day of mouse moves), far below what would exhaust memory.
constexpr std::size_t kMostEvents = 50'000'000;
constexpr std::size_t kMostChecks = 10'000'000;
constexpr std::size_t kMostFileBytes = 4 * 1024 * 1024;
// Two days of a window left open: playing back more is no replay but a hang.
constexpr std::int64_t kLongestSessionMs = 48LL * 3600 * 1000;
// Thirty days of logical time from the clock's start: every time a replay carries lies within it,
// so that the clock's arithmetic on them cannot overflow.
constexpr std::int64_t kLatestMs = 2'592'000'000LL;
// A player's hands give far fewer; more is no recording but a flood.
constexpr std::int64_t kMostInputsPerSecond = 1000;
// Key codes and characters are bytes; the shift state holds Shift, Ctrl and Alt.
constexpr int kHighestKey = 255;
constexpr int kHighestShift = 7;

// The client size of a game's window: 0 the game's own, 1 the submarine game's high scores.
struct ClientSize {
  int width = 0;
  int height = 0;
};
ClientSize WindowOf(std::string_view game, int window) {
  if (game != "sub") return {shooter::kClientWidthPx, shooter::kClientHeightPx};
  return window == 0 ? ClientSize{subgame::kGameWindowWidthPx, subgame::kGameWindowHeightPx}
                     : ClientSize{subgame::kHighWindowWidthPx, subgame::kHighWindowHeightPx};
}

// What an input's two numbers may be. A mouse held down follows the pointer past the window's
// edges: a position counts while it lies within the window's own size of them.
bool InputFits(const InputRecord& e, std::string_view game) {
  using Kind = InputRecord::Kind;
  switch (e.kind) {
    case Kind::KeyDown:
    case Kind::KeyUp:
    case Kind::KeyPress: return e.a >= 0 && e.a <= kHighestKey && e.b >= 0 && e.b <= kHighestShift;
    case Kind::Close: return e.a == 0 && e.b == 0;
    default: {
      const ClientSize c = WindowOf(game, e.window);
      return e.a >= -c.width && e.a < 2 * c.width && e.b >= -c.height && e.b < 2 * c.height;
    }
  }
}


std::string Hex64(std::uint64_t v) {
  char text[17];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(v));
  return text;
}

std::string HexBytes(std::string_view bytes) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string out;
  out.reserve(bytes.size() * 2);
  for (const char c : bytes) {
    const auto b = static_cast<unsigned char>(c);
    out += kDigits[b >> 4];
    out += kDigits[b & 15];
  }
  return out;
}

bool Hex64Word(std::string_view word, std::uint64_t& out) { return word.size() == 16 && Number(word, out, 16); }

bool FromHex(std::string_view hex, std::string& out) {
  if (hex.size() % 2 != 0 || hex.size() / 2 > kMostFileBytes) return false;
  out.clear();
  out.reserve(hex.size() / 2);
  for (std::size_t i = 0; i < hex.size(); i += 2) {
    unsigned v = 0;
    if (!Number(hex.substr(i, 2), v, 16)) return false;
    out += static_cast<char>(v);
  }
  return true;
}

template <std::size_t N>
int IndexOf(const std::array<std::string_view, N>& names, std::string_view word) {
  const auto at = std::find(names.begin(), names.end(), word);
  return at == names.end() ? -1 : static_cast<int>(at - names.begin());
}

// The body of a replay (its checksum already found right), read line by line.
class Reader {
 public:
  explicit Reader(std::string_view body) : body_(body) {}

  Result<Replay> Read() {
    Replay r;
    SessionSetup& s = r.setup;
    std::string_view w;
    if (!Line("korvane") || !Skip(2) || !End()) return Bad("first line");
    if (!Line("program") || !Rest(r.program)) return Bad("program");
    if (!Line("game") || !Next(w) || (w != "main" && w != "extra" && w != "sub") || !End()) return Bad("game");
    s.game = std::string(w);
    if (!Line("created") || !Int(s.created) || s.created < 0 || !End()) return Bad("created");
    if (s.created > kLatestMs) return Bad("created", "later than thirty days after the clock's start");
    if (!Line("seed") || !Int(s.seed) || !Int(s.draws) || !End()) return Bad("seed");
    int mute = 0;
    if (!Line("settings") || !Int(s.period) || !Int(s.detail) || !Int(mute) || s.period < 1 || s.period > 60 ||
        s.detail < 0 || s.detail > 2 || mute < 0 || mute > 1 || !End()) {
      return Bad("settings");
    }
    s.mute = mute == 1;
    if (!Line("stores") || !Word(s.LabelX) || !Word(s.nowep) || !End()) return Bad("stores");
    int play = 0;
    if (!Line("play") || !Int(play) || play < 0 || play > 1) return Bad("play");
    s.play = play == 1;
    for (std::size_t slot = 0; slot < s.equip.size(); ++slot) {
      int& e = s.equip[slot];
      if (!Int(e)) return Bad("play");
      if (e < 0 || e > shooter::kEquipHighest[slot]) return Bad("play", "a choice the equipment does not have");
    }
    if (!End()) return Bad("play");
    for (std::size_t i = 0; i < kRecordedFiles.size(); ++i) {
      if (!Line("file") || !Next(w) || w != kRecordedFiles[i] || !Next(w)) return Bad("file");
      files::FileBytes& f = s.files[i];
      if (w == "missing" || w == "unreadable") {
        f.status = w == "missing" ? files::FileBytes::Status::Missing : files::FileBytes::Status::Unreadable;
        if (!End()) return Bad("file");
        continue;
      }
      std::string_view hex;
      if (w != "read") return Bad("file");
      if (!words_.AtEnd() && (!Next(hex) || !End())) return Bad("file");
      f.status = files::FileBytes::Status::Read;
      if (!FromHex(hex, f.bytes)) return Bad("file");
    }
    if (!Line("mission") || !Int(r.start) || !Int(r.end) || !Next(w)) return Bad("mission");
    const int ended = IndexOf(kMissionEndNames, w);
    if (ended < 0 || !Int(r.score) || !Next(w) || !Hex64Word(w, r.endChecksum) || !End()) return Bad("mission");
    r.ended = static_cast<MissionEnd>(ended);
    if (r.start < s.created || r.end < r.start || r.end - s.created > kLongestSessionMs) return Bad("mission times");
    if (r.end > kLatestMs) return Bad("mission", "later than thirty days after the clock's start");
    std::size_t count = 0;
    if (!Line("events") || !Int(count) || count > kMostEvents || !End()) return Bad("events");
    if (static_cast<std::int64_t>(count) > kMostInputsPerSecond * ((r.end - s.created) / 1000 + 1)) {
      return Bad("events", "more than a thousand inputs a second");
    }
    // The inputs stay where they are, as lines of the file: only read here.
    events_ = {body_.data(), count};
    std::int64_t last = s.created;
    for (std::size_t i = 0; i < count; ++i) {
      InputRecord e;
      if (!Line() || !ParseInputLine(line_, e)) return Bad("event");
      if (e.window < 0 || e.window > 1 || e.t < last || e.t > r.end) return Bad("event");
      if (!InputFits(e, s.game)) return Bad("event", "a key, a character or a position no window has");
      last = e.t;
    }
    events_.end = body_.data();
    if (!Line("checks") || !Int(count) || count > kMostChecks || !End()) return Bad("checks");
    // One a second from the window's creation to the mission's end (the one due at the end itself
    // may come after it): a count that does not fit the times is no recording.
    const std::int64_t seconds = (r.end - s.created) / 1000;
    if (static_cast<std::int64_t>(count) > seconds || static_cast<std::int64_t>(count) < seconds - 1) return Bad("checks");
    r.checks.reserve(std::min(count, LinesLeft()));
    for (std::size_t i = 0; i < count; ++i) {
      std::uint64_t v = 0;
      if (!Line() || !Next(w) || !Hex64Word(w, v) || !End()) return Bad("check");
      r.checks.push_back(v);
    }
    if (!body_.empty()) return Bad("what follows the checks");
    return r;
  }

  // Where the inputs' lines lie in the body, once Read has taken them.
  struct Span {
    const char* begin = nullptr;
    std::size_t count = 0;
    const char* end = nullptr;
  };
  Span Events() const { return events_; }

 private:
  Result<Replay> Bad(std::string_view where, std::string_view why = {}) const {
    return Result<Replay>::Error("is damaged (its " + std::string(where) + " line cannot be read" +
                                 (why.empty() ? std::string() : ": " + std::string(why)) + ", line " +
                                 std::to_string(lineNo_) + ")");
  }
  // The next line, its first word the given one when one is given.
  bool Line(std::string_view head = {}) {
    const auto nl = body_.find('\n');
    if (nl == std::string_view::npos) return false;
    line_ = body_.substr(0, nl);
    words_ = Words(line_);
    body_.remove_prefix(nl + 1);
    ++lineNo_;
    if (head.empty()) return true;
    std::string_view w;
    return Next(w) && w == head;
  }
  std::size_t LinesLeft() const { return static_cast<std::size_t>(std::count(body_.begin(), body_.end(), '\n')); }
  bool Next(std::string_view& w) { return words_.Next(w); }
  bool Skip(int n) {
    std::string_view w;
    for (int i = 0; i < n; ++i) {
      if (!Next(w)) return false;
    }
    return true;
  }
  bool Word(std::string& out) {
    std::string_view w;
    if (!Next(w)) return false;
    out = std::string(w);
    return true;
  }
  bool Rest(std::string& out) {
    std::string_view w;
    out.clear();
    while (Next(w)) {
      if (!out.empty()) out += ' ';
      out += w;
    }
    return words_.AtEnd();
  }
  template <class T>
  bool Int(T& out) {
    std::string_view w;
    return Next(w) && Number(w, out);
  }
  bool End() const { return words_.AtEnd(); }

  std::string_view body_;
  std::string_view line_;
  Words words_{""};
  Span events_;
  std::size_t lineNo_ = 0;  // of the line last taken, from 1
};

}  // namespace

std::uint64_t ReplaySum(std::string_view bytes) {
  std::uint64_t h = 0xCBF29CE484222325ULL;
  for (const char c : bytes) h = (h ^ static_cast<unsigned char>(c)) * 0x100000001B3ULL;
  return h;
}

std::string FormatReplay(const Replay& r) {
  const SessionSetup& s = r.setup;
  std::string out;
  out.reserve(1024 + r.events.size() * 24 + r.checks.size() * 17);
  const auto line = [&out](const std::string& text) {
    out += text;
    out += '\n';
  };
  line(std::string(kMagic) + std::to_string(kReplayFormat));
  line("program " + r.program);
  line("game " + s.game);
  line("created " + std::to_string(s.created));
  line("seed " + std::to_string(s.seed) + " " + std::to_string(s.draws));
  line("settings " + std::to_string(s.period) + " " + std::to_string(s.detail) + " " + (s.mute ? "1" : "0"));
  line("stores " + s.LabelX + " " + s.nowep);
  std::string play = std::string("play ") + (s.play ? "1" : "0");
  for (const int e : s.equip) play += " " + std::to_string(e);
  line(play);
  for (std::size_t i = 0; i < kRecordedFiles.size(); ++i) {
    const files::FileBytes& f = s.files[i];
    std::string text = "file " + std::string(kRecordedFiles[i]) + " ";
    if (f.status == files::FileBytes::Status::Read) {
      text += "read";
      if (!f.bytes.empty()) text += " " + HexBytes(f.bytes);
    } else {
      text += f.status == files::FileBytes::Status::Missing ? "missing" : "unreadable";
    }
    line(text);
  }
  line("mission " + std::to_string(r.start) + " " + std::to_string(r.end) + " " +
       std::string(kMissionEndNames[static_cast<std::size_t>(r.ended)]) + " " + std::to_string(r.score) + " " +
       Hex64(r.endChecksum));
  line("events " + std::to_string(r.events.size()));
  for (const InputRecord& e : r.events) AppendInputLine(out, e);
  line("checks " + std::to_string(r.checks.size()));
  for (const std::uint64_t c : r.checks) line(Hex64(c));
  line("sum " + Hex64(ReplaySum(out)));
  return out;
}

Result<Replay> ParseReplay(std::string bytes) {
  using R = Result<Replay>;
  const std::string_view all = bytes;
  if (all.empty()) return R::Error("is empty");
  const std::string_view first = all.substr(0, all.find('\n'));
  if (first.substr(0, kMagic.size()) != kMagic) {
    // A file cut inside its first line still shows what it was meant to be.
    if (first.size() < kMagic.size() && kMagic.substr(0, first.size()) == first && first.size() == all.size())
      return R::Error("is cut short");
    return R::Error("is not a replay");
  }
  int version = 0;
  const std::string_view versionText = first.substr(kMagic.size());
  if (!Number(versionText, version)) {
    if (first.size() == all.size()) return R::Error("is cut short");
    return R::Error("is not a replay");
  }
  if (version != kReplayFormat) {
    return R::Error("was made by replay format " + std::string(versionText) + "; this program plays format " +
                    std::to_string(kReplayFormat));
  }
  // The last line carries the sum of all before it.
  constexpr std::string_view kSum = "sum ";
  if (all.back() != '\n') return R::Error("is cut short");
  const std::string_view withoutEnd = all.substr(0, all.size() - 1);
  const auto lastStart = withoutEnd.rfind('\n') + 1;  // npos + 1 is 0
  const std::string_view last = withoutEnd.substr(lastStart);
  std::uint64_t sum = 0;
  if (last.substr(0, kSum.size()) != kSum) return R::Error("is cut short");
  if (!Hex64Word(last.substr(kSum.size()), sum)) return R::Error("is damaged (its sum line cannot be read)");
  const std::string_view body = withoutEnd.substr(0, lastStart);
  if (ReplaySum(body) != sum) return R::Error("is damaged (its bytes do not match their sum)");
  Reader reader(body);
  auto read = reader.Read();
  if (!read.ok()) return read;
  // The file's own bytes become the inputs' lines, cut down in place: a copy of a long replay's
  // inputs would take as much memory again.
  const Reader::Span events = reader.Events();
  bytes.erase(static_cast<std::size_t>(events.end - bytes.data()));
  bytes.erase(0, static_cast<std::size_t>(events.begin - bytes.data()));
  read.value().events = InputList::FromCheckedLines(std::move(bytes), events.count);
  return read;
}

}  // namespace kv::shell
