// Replay files: written and read back field for field; any file cut short, damaged or made up
// refused with a word on what is wrong; played by the headless runner with the exit status that
// tells a good replay, a bad file and a game that went another way; and kept on disk, the
// newest fifty of them.
#include "shell/replay.h"
#include "shell/replay_store.h"
#include "tests/headless_run.h"
#include "tools/headless/runner.h"

#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace kv::shell {
namespace {

namespace fs = std::filesystem;
using Kind = InputRecord::Kind;
using Status = files::FileBytes::Status;

files::FileBytes Read(std::string bytes) { return {Status::Read, std::move(bytes)}; }
files::FileBytes WithStatus(Status status) { return {status, {}}; }

// Every field set, every kind of input, both windows, and data files of every sort: bytes that
// need escaping in a line (a line end, a blank, a zero, high bytes), an empty one, an unreadable one.
Replay FullReplay() {
  Replay r;
  r.program = "v1.2-3-gabcdef0 (local build)";
  SessionSetup& s = r.setup;
  s.game = "extra";
  s.created = 41250;
  s.seed = 0xFEDCBA9876543210ULL;
  s.draws = 77;
  s.period = 20;
  s.detail = 2;
  s.mute = true;
  s.LabelX = "1";
  s.nowep = "y";
  s.play = true;
  s.equip = {4, 3, 2, 1, 0, 3};
  s.files = {Read(std::string("Volume=80\r\n\0 \n\xff\x80", 16)), Read(""), WithStatus(Status::Unreadable)};
  r.start = 43850;
  r.end = 45400;
  r.ended = MissionEnd::Left;
  r.score = 1250;
  r.endChecksum = 0x0123456789ABCDEFULL;
  r.events = {{43900, 0, Kind::KeyDown, 37, 1}, {43900, 0, Kind::KeyUp, 37, 0},   {44000, 0, Kind::KeyPress, 'q', 0},
              {44100, 1, Kind::MouseDown, -3, 480}, {44133, 1, Kind::MouseMove, 12, -7}, {44166, 1, Kind::MouseUp, 0, 0},
              {44200, 1, Kind::Click, 5, 6},    {45400, 0, Kind::Close, 0, 0}};
  r.checks = {0, 0xFFFFFFFFFFFFFFFFULL, 0x8000000000000001ULL, 42};  // seconds 1 to 4 of 4.15
  return r;
}

// The other end of each choice: the submarine game, no program name, missing files, nothing typed.
Replay BareReplay() {
  Replay r;
  r.setup.game = "sub";
  r.setup.files = {WithStatus(Status::Missing), WithStatus(Status::Missing), Read(std::string(1, '\0'))};
  r.ended = MissionEnd::Cut;
  r.score = -5;
  return r;
}

void ExpectSameReplay(const Replay& a, const Replay& b) {
  EXPECT_EQ(a.program, b.program);
  EXPECT_EQ(a.setup.game, b.setup.game);
  EXPECT_EQ(a.setup.created, b.setup.created);
  EXPECT_EQ(a.setup.seed, b.setup.seed);
  EXPECT_EQ(a.setup.draws, b.setup.draws);
  EXPECT_EQ(a.setup.period, b.setup.period);
  EXPECT_EQ(a.setup.detail, b.setup.detail);
  EXPECT_EQ(a.setup.mute, b.setup.mute);
  EXPECT_EQ(a.setup.LabelX, b.setup.LabelX);
  EXPECT_EQ(a.setup.nowep, b.setup.nowep);
  EXPECT_EQ(a.setup.play, b.setup.play);
  EXPECT_EQ(a.setup.equip, b.setup.equip);
  for (std::size_t i = 0; i < a.setup.files.size(); ++i) {
    EXPECT_EQ(a.setup.files[i].status, b.setup.files[i].status) << kRecordedFiles[i];
    EXPECT_EQ(a.setup.files[i].bytes, b.setup.files[i].bytes) << kRecordedFiles[i];
  }
  EXPECT_EQ(a.start, b.start);
  EXPECT_EQ(a.end, b.end);
  EXPECT_EQ(a.ended, b.ended);
  EXPECT_EQ(a.score, b.score);
  EXPECT_EQ(a.endChecksum, b.endChecksum);
  EXPECT_EQ(a.events, b.events);
  EXPECT_EQ(a.checks, b.checks);
}

std::string Hex64(std::uint64_t v) {
  char text[17];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(v));
  return text;
}

// A replay's text without its sum line.
std::string BodyOf(const std::string& file) {
  const auto lastLine = file.rfind('\n', file.size() - 2);
  return file.substr(0, lastLine + 1);
}

// The text with the right sum line after it, so that only what the text says can be wrong.
std::string Summed(const std::string& body) { return body + "sum " + Hex64(ReplaySum(body)) + "\n"; }

// The body of a replay with one line of it changed (the line must be there).
std::string WithLine(const Replay& r, const std::string& line, const std::string& replacement) {
  std::string body = BodyOf(FormatReplay(r));
  const auto at = body.find("\n" + line + "\n");
  EXPECT_NE(at, std::string::npos) << line;
  if (at == std::string::npos) return body;
  return body.replace(at + 1, line.size(), replacement);
}

bool Contains(const std::string& text, std::string_view part) { return text.find(part) != std::string::npos; }

TEST(ReplayFormat, EveryFieldComesBackAsItWasWritten) {
  for (const Replay& r : {FullReplay(), BareReplay()}) {
    const std::string text = FormatReplay(r);
    auto parsed = ParseReplay(text);
    ASSERT_TRUE(parsed.ok()) << parsed.error() << "\n" << text;
    ExpectSameReplay(parsed.value(), r);
    EXPECT_EQ(FormatReplay(parsed.value()), text);
  }
}

TEST(ReplayFormat, TheFileIsTheDocumentedText) {
  const std::string text = FormatReplay(FullReplay());
  const std::string body =
      "korvane replay 1\n"
      "program v1.2-3-gabcdef0 (local build)\n"
      "game extra\n"
      "created 41250\n"
      "seed 18364758544493064720 77\n"
      "settings 20 2 1\n"
      "stores 1 y\n"
      "play 1 4 3 2 1 0 3\n"
      "file custom.cfg read 566f6c756d653d38300d0a00200aff80\n"
      "file HiScore.txt read\n"
      "file data.dat unreadable\n"
      "mission 43850 45400 left 1250 0123456789abcdef\n"
      "events 8\n"
      "43900 0 down 37 1\n"
      "43900 0 up 37 0\n"
      "44000 0 press 113 0\n"
      "44100 1 mdown -3 480\n"
      "44133 1 mmove 12 -7\n"
      "44166 1 mup 0 0\n"
      "44200 1 click 5 6\n"
      "45400 0 close 0 0\n"
      "checks 4\n"
      "0000000000000000\n"
      "ffffffffffffffff\n"
      "8000000000000001\n"
      "000000000000002a\n";
  EXPECT_EQ(text, Summed(body));
}

TEST(ReplayFormat, AnEmptyFileSaysSo) {
  auto r = ParseReplay("");
  ASSERT_FALSE(r.ok());
  EXPECT_EQ(r.error(), "is empty");
}

TEST(ReplayFormat, AFileCutShortAnywhereIsRefusedAsCutShort) {
  const std::string text = FormatReplay(FullReplay());
  for (std::size_t n = 1; n < text.size(); ++n) {
    auto r = ParseReplay(text.substr(0, n));
    ASSERT_FALSE(r.ok()) << "cut after " << n << " bytes";
    EXPECT_EQ(r.error(), "is cut short") << "cut after " << n << " bytes";
  }
}

TEST(ReplayFormat, EveryByteChangedIsRefused) {
  const std::string text = FormatReplay(FullReplay());
  // Hex is read in either case, so a change of case alone in the sum line would still say the
  // same sum: these changes all alter what a byte says.
  for (const unsigned char flip : {0x01, 0x80, 0xFF}) {
    for (std::size_t i = 0; i < text.size(); ++i) {
      std::string changed = text;
      changed[i] = static_cast<char>(changed[i] ^ flip);
      auto r = ParseReplay(changed);
      ASSERT_FALSE(r.ok()) << "byte " << i << " ^ " << int{flip};
      EXPECT_TRUE(r.error().starts_with("is ") || r.error().starts_with("was made by replay format"))
          << "byte " << i << ": " << r.error();
      EXPECT_EQ(r.error().find('\n'), std::string::npos);
    }
  }
}

TEST(ReplayFormat, WhatIsNoReplayOrAnotherFormatIsToldApart) {
  const std::string body = BodyOf(FormatReplay(BareReplay()));
  const std::string rest = body.substr(body.find('\n'));
  struct Case {
    std::string bytes;
    std::string error;
  };
  const Case cases[] = {
      {"\x89PNG\r\n\x1a\n", "is not a replay"},
      {"korvane replay\n", "is not a replay"},
      {"korvane replay x" + rest, "is not a replay"},
      {Summed("korvane replay 1x" + rest), "is not a replay"},
      {Summed("korvane replay 99999999999999999999" + rest), "is not a replay"},
      {Summed("korvane replay 2" + rest), "was made by replay format 2; this program plays format 1"},
      {Summed("korvane replay 0" + rest), "was made by replay format 0; this program plays format 1"},
      {Summed("korvane replay 17" + rest), "was made by replay format 17; this program plays format 1"},
      {body, "is cut short"},
      {body + "sum 0123\n", "is damaged (its sum line cannot be read)"},
      {body + "sum " + Hex64(ReplaySum(body) ^ 1) + "\n", "is damaged (its bytes do not match their sum)"},
  };
  for (const Case& c : cases) {
    auto r = ParseReplay(c.bytes);
    ASSERT_FALSE(r.ok()) << c.bytes;
    EXPECT_EQ(r.error(), c.error) << c.bytes;
  }
}

// Files whose sum is right but whose text is not: each refused at the line that is wrong, and none
// of them makes the reader take memory for a count it was only told.
TEST(ReplayFormat, ALineThatCannotBeRightIsRefusedThoughTheSumIs) {
  const Replay full = FullReplay();  // created 41250, mission 43850 to 45400, 8 events, 4 checks
  struct Case {
    std::string line;
    std::string replacement;
    std::string where;
  };
  const Case cases[] = {
      {"events 8", "events 99999999999999", "events"},
      {"events 8", "events 4000000000", "events"},
      {"events 8", "events 18446744073709551616", "events"},
      {"events 8", "events -1", "events"},
      {"events 8", "events 4000", "event"},  // a count below the limit but far beyond the lines
      {"events 8", "events 9", "event"},
      {"events 8", "events 7", "checks"},
      {"checks 4", "checks 99999999999999", "checks"},
      {"checks 4", "checks 4000000000", "checks"},
      {"checks 4", "checks 3", "what follows the checks"},
      {"44133 1 mmove 12 -7", "44099 1 mmove 12 -7", "event"},  // before the input ahead of it
      {"43900 0 down 37 1", "41249 0 down 37 1", "event"},      // before the window was made
      {"45400 0 close 0 0", "45401 0 close 0 0", "event"},      // after the mission's end
      {"44200 1 click 5 6", "44200 2 click 5 6", "event"},
      {"44200 1 click 5 6", "44200 -1 click 5 6", "event"},
      {"44200 1 click 5 6", "44200 1 wheel 5 6", "event"},
      {"44200 1 click 5 6", "44200 1 click 5", "event"},
      {"44200 1 click 5 6", "44200 1 click 5 6 7", "event"},
      {"44200 1 click 5 6", "44200 1 click  5 6", "event"},
      {"44200 1 click 5 6", "44200 1 click 5 99999999999", "event"},
      {"000000000000002a", "2a", "check"},
      {"000000000000002a", "000000000000002g", "check"},
      {"mission 43850 45400 left 1250 0123456789abcdef", "mission 43850 43849 left 1250 0123456789abcdef",
       "mission times"},
      {"mission 43850 45400 left 1250 0123456789abcdef", "mission 41249 45400 left 1250 0123456789abcdef",
       "mission times"},
      {"mission 43850 45400 left 1250 0123456789abcdef", "mission 43850 45400 won 1250 0123456789abcdef", "mission"},
      // Years of game time would only hang the player.
      {"mission 43850 45400 left 1250 0123456789abcdef", "mission 43850 999999999999 left 1250 0123456789abcdef",
       "mission times"},
      {"game extra", "game piano", "game"},
      {"created 41250", "created -1", "created"},
      {"settings 20 2 1", "settings 0 2 1", "settings"},
      {"settings 20 2 1", "settings 20 3 1", "settings"},
      {"settings 20 2 1", "settings 20 2 2", "settings"},
      {"settings 20 2 1", "settings 20 +2 1", "settings"},
      {"stores 1 y", "stores 1", "stores"},
      {"play 1 4 3 2 1 0 3", "play 1 4 3 2 1 0 -1", "play"},
      {"play 1 4 3 2 1 0 3", "play 1 4 3 2 1 0", "play"},
      {"file data.dat unreadable", "file data.dat read 0", "file"},
      {"file data.dat unreadable", "file data.dat read zz", "file"},
      {"file data.dat unreadable", "file data.dat lost", "file"},
      {"file data.dat unreadable", "file custom.cfg unreadable", "file"},
  };
  for (const Case& c : cases) {
    auto r = ParseReplay(Summed(WithLine(full, c.line, c.replacement)));
    ASSERT_FALSE(r.ok()) << c.replacement;
    EXPECT_EQ(r.error().rfind("is damaged (its " + c.where + " line cannot be read", 0), 0u) << r.error() << " / " << c.replacement;
  }
  // Anything after the checks, though it only looked like another sum.
  const std::string body = BodyOf(FormatReplay(full));
  auto twice = ParseReplay(Summed(Summed(body)));
  ASSERT_FALSE(twice.ok());
  EXPECT_EQ(twice.error().rfind("is damaged (its what follows the checks line cannot be read", 0), 0u) << twice.error();
}

// A replay comes from strangers: every number it carries is held to what the game can hold, and
// the refusal names the line and the reason.
TEST(ReplayFormat, NumbersBeyondWhatTheGameHoldsAreRefusedNamingTheLineAndTheReason) {
  const Replay full = FullReplay();
  struct Case {
    std::string line, replacement, error;
  };
  const std::vector<Case> cases = {
      {"created 41250", "created 2592000001",
       "is damaged (its created line cannot be read: later than thirty days after the clock's start, line 4)"},
      {"play 1 4 3 2 1 0 3", "play 1 4 3 2 1 0 4",
       "is damaged (its play line cannot be read: a choice the equipment does not have, line 8)"},
      {"play 1 4 3 2 1 0 3", "play 1 4 4 2 1 0 3",
       "is damaged (its play line cannot be read: a choice the equipment does not have, line 8)"},
      {"44100 1 mdown -3 480", "44100 1 mdown -2147483648 480",
       "is damaged (its event line cannot be read: a key, a character or a position no window has, line 17)"},
      {"44100 1 mdown -3 480", "44100 1 mdown -3 866",
       "is damaged (its event line cannot be read: a key, a character or a position no window has, line 17)"},
      {"43900 0 down 37 1", "43900 0 down 256 1",
       "is damaged (its event line cannot be read: a key, a character or a position no window has, line 14)"},
      {"43900 0 down 37 1", "43900 0 down 37 8",
       "is damaged (its event line cannot be read: a key, a character or a position no window has, line 14)"},
      {"45400 0 close 0 0", "45400 0 close 0 1",
       "is damaged (its event line cannot be read: a key, a character or a position no window has, line 21)"},
  };
  for (const Case& c : cases) {
    auto r = ParseReplay(Summed(WithLine(full, c.line, c.replacement)));
    ASSERT_FALSE(r.ok()) << c.replacement;
    EXPECT_EQ(r.error(), c.error) << c.replacement;
  }
  // At most a thousand inputs for each second of the session (4.15 s here: five seconds' worth).
  Replay flood = full;
  std::vector<InputRecord> inputs(5001, InputRecord{44000, 0, InputRecord::Kind::KeyUp, 37, 0});
  flood.events = InputList(inputs.begin(), inputs.end());
  auto r = ParseReplay(FormatReplay(flood));
  ASSERT_FALSE(r.ok());
  EXPECT_EQ(r.error(), "is damaged (its events line cannot be read: more than a thousand inputs a second, line 13)");
  flood.events = InputList(inputs.begin(), inputs.end() - 1);
  EXPECT_TRUE(ParseReplay(FormatReplay(flood)).ok());
  // The mission's end, too, within thirty days; made a second before them.
  Replay late = BareReplay();
  late.setup.created = 2'591'999'000;
  late.start = late.end = 2'592'000'000;
  EXPECT_TRUE(ParseReplay(FormatReplay(late)).ok());
  late.end += 1;
  r = ParseReplay(FormatReplay(late));
  ASSERT_FALSE(r.ok());
  EXPECT_EQ(r.error(), "is damaged (its mission line cannot be read: later than thirty days after the clock's start, line 12)");
}

// A checksum is taken at each whole second since the window's creation, so the mission's end
// bounds how many there can be.
TEST(ReplayFormat, ChecksThatDoNotFitTheSecondsRecordedAreRefused) {
  Replay r = BareReplay();
  r.setup.created = 1000;
  r.start = 2000;
  r.end = 4999;  // three whole seconds
  r.checks = {1, 2, 3};
  ASSERT_TRUE(ParseReplay(FormatReplay(r)).ok());
  r.checks = {1, 2};  // the one due at the end came after it
  ASSERT_TRUE(ParseReplay(FormatReplay(r)).ok());
  for (const std::size_t count : {0, 1, 4, 5, 60, 3601}) {
    r.checks.assign(count, 7);
    auto parsed = ParseReplay(FormatReplay(r));
    ASSERT_FALSE(parsed.ok()) << count;
    EXPECT_EQ(parsed.error().rfind("is damaged (its checks line cannot be read", 0), 0u) << parsed.error();
  }
}

// The headless runner on the program folder of the build, with its generated pictures.
class ReplayRunnerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("kv_replay_" + std::to_string(::getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    fs::copy_file(fs::path(KV_SOURCE_DIR) / "assets" / "custom.cfg", dir_ / "custom.cfg");
    fs::copy_file(fs::path(KV_SOURCE_DIR) / "assets" / "HiScore.txt", dir_ / "HiScore.txt");
  }
  void TearDown() override { fs::remove_all(dir_); }

  // The exit status of korvane-headless with these arguments; what it said goes to err.
  static int Headless(const std::vector<std::string>& args, std::string& err) { return RunHeadless(args, err); }
  static void Put(const fs::path& p, const std::string& bytes) { std::ofstream(p, std::ios::binary) << bytes; }

  fs::path dir_;
};

bool OneLine(const std::string& text) { return !text.empty() && text.find('\n') == text.size() - 1; }

TEST_F(ReplayRunnerTest, VerifyTellsAGoodReplayABadFileAndAGameThatWentAnotherWay) {
  const fs::path recorded = dir_ / "bot.kvr";
  std::string err;
  ASSERT_EQ(Headless({"--dir", dir_.string(), "--play", "--bot", "--nodeath", "--seed", "7", "--until", "9000",
                      "--record", recorded.string()},
                     err),
            0)
      << err;
  auto loaded = LoadReplay(recorded);
  ASSERT_TRUE(loaded.ok()) << loaded.error();
  const Replay& good = loaded.value();
  ASSERT_EQ(good.checks.size(), 9u);
  ASSERT_FALSE(good.events.empty());

  EXPECT_EQ(Headless({"--replay", recorded.string(), "--verify"}, err), 0) << err;
  EXPECT_EQ(err, "");

  // The bot's last input left out, the sum made right again: the game goes another way, and no
  // sooner than the inputs do.
  Replay altered = good;
  const std::int64_t cut = good.events.back().t;
  std::vector<InputRecord> kept;
  std::copy_if(good.events.begin(), good.events.end(), std::back_inserter(kept), [cut](const InputRecord& e) { return e.t < cut; });
  altered.events = InputList(kept.begin(), kept.end());
  const fs::path changed = dir_ / "changed.kvr";
  Put(changed, FormatReplay(altered));
  EXPECT_EQ(Headless({"--replay", changed.string(), "--verify"}, err), 3) << err;
  EXPECT_TRUE(OneLine(err)) << err;
  int second = 0;
  ASSERT_EQ(std::sscanf(err.c_str() + err.find("game second "), "game second %d differs", &second), 1) << err;
  EXPECT_GE(good.setup.created + 1000 * second, cut) << err;
  EXPECT_LE(second, 9) << err;
  EXPECT_TRUE(Contains(err, changed.string())) << err;

  const std::string text = FormatReplay(good);
  struct Case {
    std::string name;
    std::string bytes;
    std::string says;
  };
  const Case bad[] = {
      {"cut.kvr", text.substr(0, text.size() / 2), "is cut short"},
      {"flipped.kvr", std::string(text).replace(text.find("events"), 1, "E"), "is damaged"},
      {"picture.kvr", "\x89PNG\r\n\x1a\n", "is not a replay"},
      {"empty.kvr", "", "is empty"},
  };
  for (const Case& c : bad) {
    Put(dir_ / c.name, c.bytes);
    EXPECT_EQ(Headless({"--replay", (dir_ / c.name).string(), "--verify"}, err), 2) << c.name;
    EXPECT_TRUE(OneLine(err)) << err;
    EXPECT_TRUE(Contains(err, (dir_ / c.name).string() + " " + c.says)) << err;
  }
  EXPECT_EQ(Headless({"--replay", (dir_ / "none.kvr").string(), "--verify"}, err), 2);
  EXPECT_TRUE(OneLine(err) && Contains(err, "none.kvr is missing")) << err;
  // Larger than any replay (a sparse file here): refused unread, not called cut short.
  Put(dir_ / "huge.kvr", text);
  fs::resize_file(dir_ / "huge.kvr", kMostReplayBytes + 1);
  EXPECT_EQ(Headless({"--replay", (dir_ / "huge.kvr").string(), "--verify"}, err), 2);
  EXPECT_TRUE(OneLine(err) && Contains(err, "huge.kvr is too large to be a replay (over 512 MB)")) << err;
}

// The replays folder, filled the way the program fills it.
class ReplayStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("kv_replays_" + std::to_string(::getpid()));
    fs::remove_all(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  // 5 March 2024, 14:07:09 local time, plus some seconds.
  static std::time_t At(int seconds) {
    std::tm t{};
    t.tm_year = 124;
    t.tm_mon = 2;
    t.tm_mday = 5;
    t.tm_hour = 14;
    t.tm_min = 7;
    t.tm_sec = 9 + seconds;
    t.tm_isdst = -1;
    return std::mktime(&t);
  }
  static Replay Of(const std::string& game, std::int64_t score, std::uint64_t mark) {
    Replay r = BareReplay();
    r.setup.game = game;
    r.score = score;
    r.endChecksum = mark;
    return r;
  }
  fs::path Store(const Replay& r, std::time_t when) {
    auto stored = StoreReplay(dir_, r, when);
    EXPECT_TRUE(stored.ok()) << stored.error();
    return stored.ok() ? stored.value() : fs::path();
  }
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir_ / "replays")) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }
  static std::uint64_t MarkOf(const fs::path& file) {
    auto r = LoadReplay(file);
    EXPECT_TRUE(r.ok()) << r.error();
    return r.ok() ? r.value().endChecksum : 0;
  }

  fs::path dir_;
};

TEST_F(ReplayStoreTest, NamesTellTheGameTheTimeAndTheScoreAndNeverTakeAnotherFilesName) {
  const fs::path first = Store(Of("main", 1250, 1), At(0));
  EXPECT_EQ(first, dir_ / "replays" / "main-20240305-140709-1250.kvr");
  EXPECT_EQ(Store(Of("sub", -5, 2), At(51)).filename(), "sub-20240305-140800--5.kvr");
  // The same game, score and second again: a name of its own each time, and the first kept as it was.
  EXPECT_EQ(Store(Of("main", 1250, 3), At(0)).filename(), "main-20240305-140709-1250-2.kvr");
  EXPECT_EQ(Store(Of("main", 1250, 4), At(0)).filename(), "main-20240305-140709-1250-3.kvr");
  EXPECT_EQ(MarkOf(first), 1u);
  EXPECT_EQ(MarkOf(dir_ / "replays" / "main-20240305-140709-1250-2.kvr"), 3u);
  EXPECT_EQ(Names().size(), 4u);
}

TEST_F(ReplayStoreTest, OnlyTheNewestFiftyReplaysAreKeptAndNothingElseIsRemoved) {
  fs::create_directories(dir_ / "replays");
  // Older than every replay, and named much like one: none of them is a replay file.
  const std::vector<std::string> others{"notes.txt", "main-20000101-000000-0.kvr.bak", "kvr"};
  for (const std::string& name : others) {
    std::ofstream(dir_ / "replays" / name) << "keep me";
    fs::last_write_time(dir_ / "replays" / name, fs::file_time_type::clock::now() - std::chrono::hours(24 * 365));
  }
  fs::create_directory(dir_ / "replays" / "old.kvr");
  const std::vector<std::string> games{"main", "extra", "sub"};
  std::vector<fs::path> stored;
  for (int i = 0; i < 52; ++i) stored.push_back(Store(Of(games[i % 3], 100 - i, i), At(60 * i)));
  for (int i = 0; i < 52; ++i) EXPECT_EQ(fs::exists(stored[i]), i >= 2) << stored[i];
  int replays = 0;
  for (const auto& e : fs::directory_iterator(dir_ / "replays")) replays += e.is_regular_file() && e.path().extension() == ".kvr";
  EXPECT_EQ(replays, 50);
  for (const std::string& name : others) EXPECT_TRUE(fs::exists(dir_ / "replays" / name)) << name;
  EXPECT_TRUE(fs::is_directory(dir_ / "replays" / "old.kvr"));
}

// On a file system whose clock ticks slower than replays are written, files get the same time;
// the names then tell which went first: the earlier second, and in one second the name without
// a number before -2, -2 before -10.
TEST_F(ReplayStoreTest, ReplaysWrittenWithinOneTickOfTheFileClockGoInTheOrderTheirNamesTell) {
  const std::vector<std::string> games{"sub", "main", "extra"};
  std::vector<fs::path> stored;
  for (int i = 0; i < 11; ++i) stored.push_back(Store(Of("main", 7, i), At(0)));  // -2 ... -11 after the first
  for (int i = 11; i < 50; ++i) stored.push_back(Store(Of(games[i % 3], i, i), At(i)));
  ASSERT_EQ(stored[10].filename(), "main-20240305-140709-7-11.kvr");
  const auto tick = fs::file_time_type::clock::now() - std::chrono::hours(1);
  for (const fs::path& file : stored) fs::last_write_time(file, tick);
  for (int i = 0; i < 12; ++i) {
    Store(Of("extra", 0, 100 + i), At(3600 + i));
    for (int j = 0; j < 50; ++j) EXPECT_EQ(fs::exists(stored[j]), j > i) << "after " << i + 1 << ": " << stored[j];
  }
}

// The store prunes only what it wrote: a player's own name, a link and a file with a second name
// stay; the age is read from the names, so fifty replays with times in the future (copied from
// another machine, say) neither outlive newer ones nor push out the one just written.
TEST_F(ReplayStoreTest, OnlyTheStoresOwnReplaysArePrunedByTheTimeInTheirNames) {
  fs::create_directories(dir_ / "replays");
  const fs::path mine = dir_ / "replays" / "my-best-run.kvr";
  std::ofstream(mine) << "keep me";
  const fs::path kept = dir_ / "kept.kvr";
  std::ofstream(kept) << "keep me too";
  fs::create_symlink(kept, dir_ / "replays" / "main-20000101-000000-1.kvr");
  const fs::path second = Store(Of("main", 1, 99), At(-3600 * 24));
  fs::create_hard_link(second, dir_ / "hardlink.kvr");
  std::vector<fs::path> stored;
  for (int i = 0; i < 50; ++i) {
    stored.push_back(Store(Of("sub", i, i), At(-3600 + i)));
    fs::last_write_time(stored.back(), fs::file_time_type::clock::now() + std::chrono::hours(24 * 365));
  }
  const fs::path newest = Store(Of("extra", 0, 7), At(0));
  EXPECT_TRUE(fs::exists(newest));
  EXPECT_FALSE(fs::exists(stored[0])) << "the oldest by its name goes, whatever its file time";
  for (int i = 1; i < 50; ++i) EXPECT_TRUE(fs::exists(stored[i])) << stored[i];
  EXPECT_TRUE(fs::exists(mine));
  EXPECT_TRUE(fs::is_symlink(dir_ / "replays" / "main-20000101-000000-1.kvr"));
  EXPECT_TRUE(fs::exists(second)) << "it has a second name elsewhere";
}

}  // namespace
}  // namespace kv::shell
