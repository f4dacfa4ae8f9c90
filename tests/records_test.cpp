// The Records window: the player's replays listed newest first with what each holds, kept ones
// out of pruning's reach, a delete that asks once, and the high scores read as they are.
#include "shell/records.h"
#include "shell/records_window.h"
#include "shell/replay_store.h"
#include "platform/headless/headless_platform.h"
#include "tests/headless_run.h"
#include "tools/headless/json_line.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <fstream>
#include <iterator>
#include <sstream>

namespace kv::shell {
namespace {

namespace fs = std::filesystem;

constexpr std::time_t kDay = 24 * 3600;
// 2024-03-05 12:00 UTC: whatever the machine's time zone, the days below keep their order.
constexpr std::time_t kFirst = 1709640000;

// Builds a replay whose times are fixed except its length: created 1000, start 2000, end start
// plus seconds times 1000, so ListReplays can report the seconds and the end kind back.
Replay Mission(std::string game, std::int64_t score, MissionEnd ended, std::int64_t seconds) {
  Replay r;
  r.program = "test";
  r.setup.game = std::move(game);
  r.setup.created = 1000;
  r.start = 2000;
  r.end = r.start + seconds * 1000;
  r.ended = ended;
  r.score = score;
  // One zero check per whole second from created to end; for 95 seconds that is (97000 - 1000) /
  // 1000 = 96 entries.
  r.checks.assign(static_cast<std::size_t>((r.end - r.setup.created) / 1000), 0);
  return r;
}

// Formats in the machine's local zone, as the listing's when column does, so the expectations hold
// in any zone; 32 bytes hold the 19 characters and the terminator.
std::string Stamp(std::time_t when) {
  std::tm local{};
  localtime_r(&when, &local);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local);
  return text;
}

// Reads the whole file in binary, so a byte-for-byte comparison before and after a move is exact.
std::string Slurp(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Each test gets its own directory, named by process id and emptied both before and after, so
// files left by an earlier crashed run never show in a listing.
class Records : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("kv_records_" + std::to_string(::getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  // A failed store is recorded as a test failure but returns an empty path, so the test goes on
  // and fails at its own checks.
  fs::path Store(const Replay& r, std::time_t when) {
    auto stored = StoreReplay(dir_, r, when);
    EXPECT_TRUE(stored.ok()) << stored.error();
    return stored.ok() ? stored.value() : fs::path();
  }

  fs::path dir_;
};

TEST_F(Records, TheListIsNewestFirstWithEachReplaysFactsAndTheUnreadableOnesSayWhy) {
  const fs::path first = Store(Mission("main", 1250, MissionEnd::Over, 95), kFirst);
  const fs::path extra = Store(Mission("extra", 300, MissionEnd::Left, 20), kFirst + kDay);
  const fs::path again = Store(Mission("extra", 300, MissionEnd::Left, 20), kFirst + kDay);  // the same second: -2
  const fs::path sub = Store(Mission("sub", 40, MissionEnd::Cut, 5), kFirst + 2 * kDay);
  // A player's copy under a name of their own goes by the file's time.
  const fs::path own = dir_ / "replays" / "my-best-run.kvr";
  // The copy holds first's bytes, which is why list[0] later reads game "main".
  fs::copy_file(first, own);
  // Ten years ahead of now puts it ahead of every stored replay, whose times are all in 2024.
  fs::last_write_time(own, fs::file_time_type::clock::now() + std::chrono::hours(24 * 365 * 10));
  // Named like a stored replay but holding only header lines: its time comes from the name and it
  // lists last, with an error instead of facts.
  std::ofstream(dir_ / "replays" / "main-20200101-000000-5.kvr") << "korvane replay 1\nprogram x\n";
  // Not named as a replay, so it is left out: six files are listed, not seven.
  std::ofstream(dir_ / "replays" / "notes.txt") << "not a replay's name";

  const auto list = ListReplays(dir_);
  std::vector<std::string> names;
  for (const ReplayListing& l : list) names.push_back(l.file.filename().string());
  // Expected order: the future-dated copy, then sub (day 2), then the two from day 1 with the -2
  // one first, then first (day 0), then the 2020 one.
  EXPECT_EQ(names, (std::vector<std::string>{"my-best-run.kvr", sub.filename().string(), again.filename().string(),
                                             extra.filename().string(), first.filename().string(),
                                             "main-20200101-000000-5.kvr"}));
  ASSERT_EQ(list.size(), 6u);
  // Index 4 is the replay stored at kFirst.
  const ReplayListing& l = list[4];
  EXPECT_EQ(l.game, "main");
  EXPECT_EQ(l.when, Stamp(kFirst));
  EXPECT_EQ(l.score, 1250);
  EXPECT_EQ(l.end, "over");
  EXPECT_EQ(l.seconds, 95);
  EXPECT_FALSE(l.kept);
  EXPECT_EQ(l.error, "");
  EXPECT_EQ(list[1].end, "cut");
  EXPECT_EQ(list[1].game, "sub");
  EXPECT_EQ(list[0].game, "main");
  const ReplayListing& damaged = list[5];
  // A damaged file still gets a when from its name even though no game could be read.
  EXPECT_EQ(damaged.game, "");
  EXPECT_EQ(damaged.when, "2020-01-01 00:00:00");
  EXPECT_EQ(damaged.error, "is cut short");
}

// Kept replays sit in replays/kept/, bytes untouched: fifty-five newer missions later, and read
// afresh as after a restart, the kept one is still there and still kept.
TEST_F(Records, AKeptReplayOutlivesPruningAndARestartAndCanBeLetGo) {
  const fs::path oldest = Store(Mission("main", 7, MissionEnd::Over, 3), kFirst);
  // Captured before keeping, to show the move leaves the bytes unchanged.
  const std::string bytes = Slurp(oldest);
  auto listed = ListReplays(dir_);
  ASSERT_EQ(listed.size(), 1u);
  auto kept = ToggleKept(dir_, listed[0]);
  ASSERT_TRUE(kept.ok()) << kept.error();
  EXPECT_EQ(kept.value(), dir_ / "replays" / "kept" / oldest.filename());
  // Each new mission is i seconds after the kept one, so all 55 are newer and any pruning would
  // reach the kept one first if it counted.
  for (int i = 1; i <= 55; ++i) Store(Mission("main", i, MissionEnd::Over, 3), kFirst + i);

  listed = ListReplays(dir_);
  // Pruning leaves kReplaysKept unkept replays; the kept one comes on top of them.
  ASSERT_EQ(listed.size(), kReplaysKept + 1);
  // The kept replay is the oldest, so it sorts last.
  const ReplayListing& last = listed.back();
  EXPECT_EQ(last.file, kept.value());
  EXPECT_TRUE(last.kept);
  EXPECT_EQ(Slurp(last.file), bytes);
  EXPECT_EQ(std::count_if(listed.begin(), listed.end(), [](const ReplayListing& l) { return l.kept; }), 1);

  // Letting go moves it back to exactly the path it was stored at.
  auto back = ToggleKept(dir_, last);
  ASSERT_TRUE(back.ok()) << back.error();
  EXPECT_EQ(back.value(), oldest);
  EXPECT_FALSE(ListReplays(dir_).back().kept);
  // A name taken at the other place moves nothing.
  fs::create_directories(dir_ / "replays" / "kept");
  // A file of the same name now waits in kept/, so keeping the replay again would land on it.
  std::ofstream(dir_ / "replays" / "kept" / oldest.filename()) << "another";
  auto clash = ToggleKept(dir_, ListReplays(dir_).back());
  EXPECT_FALSE(clash.ok());
  EXPECT_TRUE(fs::exists(oldest));
}

// Adds a headless platform to the temporary directory; Records::SetUp runs first so the directory
// exists, and a failed Create stops the test there.
class RecordsWindowTest : public Records {
 protected:
  void SetUp() override {
    Records::SetUp();
    auto p = headless::HeadlessPlatform::Create();
    ASSERT_TRUE(p.ok()) << p.error();
    hp_ = std::move(p.value());
  }
  std::unique_ptr<headless::HeadlessPlatform> hp_;
};

TEST_F(RecordsWindowTest, DeleteAsksOnceThenRemovesTheChosenReplay) {
  // The newer replay lists first, so the older one is at index 1.
  const fs::path older = Store(Mission("main", 1, MissionEnd::Over, 3), kFirst);
  const fs::path newer = Store(Mission("extra", 2, MissionEnd::Over, 3), kFirst + kDay);
  RecordsWindow w(*hp_, dir_);
  w.Show();
  ASSERT_EQ(w.Listings().size(), 2u);
  w.window.OnKeyDown(40, 0);  // Down: the older one
  EXPECT_EQ(w.Selected(), 1);
  w.window.OnKeyDown(46, 0);  // Delete, once
  EXPECT_TRUE(fs::exists(older));
  EXPECT_NE(w.Status->Caption().find("Press Delete again"), std::string::npos) << w.Status->Caption();
  // Another choice takes the question back.
  w.window.OnKeyDown(38, 0);
  w.window.OnKeyDown(40, 0);
  w.Delete->Pressed();
  EXPECT_TRUE(fs::exists(older));
  // The second press in a row deletes only the selected, older replay.
  w.Delete->Pressed();
  EXPECT_FALSE(fs::exists(older));
  EXPECT_TRUE(fs::exists(newer));
  ASSERT_EQ(w.Listings().size(), 1u);
  // With one replay left, the selection falls back to index 0.
  EXPECT_EQ(w.Selected(), 0);
}

TEST_F(RecordsWindowTest, TheHighScoresAreShownAsTheFilesHoldThemAndNothingIsWritten) {
  RecordsWindow w(*hp_, dir_);
  w.Show();
  // Both files are missing; each view says so instead of showing nothing.
  EXPECT_EQ(w.Report(), "No report yet: HiScore.txt is missing.");
  EXPECT_EQ(w.SubmarineTable(), "No table yet: data.dat is missing.");
  // Reading the table must not create data.dat.
  EXPECT_FALSE(fs::exists(dir_ / "data.dat"));
  // Hiding and showing again makes the window read the files once more.
  w.Hide();
  // CRLF line ends and a non-printing byte, to show how the report is cleaned for display.
  std::ofstream(dir_ / "HiScore.txt", std::ios::binary) << "\"High Score : 50\"\r\n\"Main Gun   : Chaingun\"\r\n\x1b[2J";
  // A 540-byte table, all zero except the fields set below, written in binary so the zero bytes
  // survive.
  std::string table(540, '\0');
  table[0] = 3;
  table.replace(2, 3, "Ann");
  table.replace(18, 4, "\x10\x27\0\0", 4);  // 10000
  std::ofstream(dir_ / "data.dat", std::ios::binary) << table;
  w.Show();
  // CRLF becomes LF and the non-printing byte becomes a question mark; the rest is kept as
  // written.
  EXPECT_EQ(w.Report(), "\"High Score : 50\"\n\"Main Gun   : Chaingun\"\n?[2J");
  // Only the text up to the second newline is compared: the first entry's name line and its score
  // line up to Date.
  EXPECT_EQ(w.SubmarineTable().substr(0, w.SubmarineTable().find('\n', w.SubmarineTable().find('\n') + 1)),
            "1: Ann\nScore: 10000   Date: ");
}

// The runner opens the window over a launcher and plays a replay chosen there on its own clock:
// the run's clock waits meanwhile, and the window comes back with the same replay chosen.
TEST_F(Records, WatchPlaysTheChosenReplayAndReturnsToTheList) {
  std::string err;
  const fs::path recorded = dir_ / "recorded.kvr";
  // Records a short real run to a file, then stores it below so the Records window has a replay to
  // watch.
  ASSERT_EQ(RunHeadless({"--dir", dir_.string(), "--play", "--seed", "3", "--until", "6000", "--record", recorded.string()}, err), 0)
      << err;
  auto replay = LoadReplay(recorded);
  ASSERT_TRUE(replay.ok()) << replay.error();
  Store(replay.value(), kFirst);
  const auto listed = ListReplays(dir_);
  ASSERT_EQ(listed.size(), 1u);
  // The key script presses and releases key 40 at 500, then clicks Watch at 1000.
  std::ofstream(dir_ / "keys.txt") << "500 down 40\n500 up 40\n1000 click Watch\n";
  const fs::path trace = dir_ / "trace.jsonl";
  const fs::path final = dir_ / "final.json";
  ASSERT_EQ(RunHeadless({"--game", "records", "--dir", dir_.string(), "--keys", (dir_ / "keys.txt").string(), "--until",
                         "1500", "--trace", trace.string(), "--final", final.string()},
                        err),
            0)
      << err;
  std::ifstream traced(trace);
  std::vector<std::string> lines;
  for (std::string line; std::getline(traced, line);) lines.push_back(line);
  // differs is null, and exactly one such line is expected, so the replay is watched once at t
  // 1000.
  const std::string watched =
      R"({"t":1000,"watched":")" + listed[0].file.filename().string() + R"(","differs":null})";
  EXPECT_EQ(std::count(lines.begin(), lines.end(), watched), 1) << Slurp(trace);
  const auto f = headless::Json::parse(Slurp(final));
  // The final state is taken at the --until time, with only the Records window open again.
  EXPECT_EQ(f["t"], 1500);
  EXPECT_EQ(f["windows"], headless::Json::array({"Records"}));
  const auto& records = f["records"];
  ASSERT_EQ(records["replays"].size(), 1u);
  EXPECT_EQ(records["replays"][0]["file"], listed[0].file.filename().string());
  // The listing reports this recording's end as cut.
  EXPECT_EQ(records["replays"][0]["end"], "cut");
  EXPECT_EQ(records["replays"][0]["kept"], false);
  EXPECT_EQ(records["selected"], 0);
  EXPECT_EQ(records["hiscore"], "No report yet: HiScore.txt is missing.");
}

// Escape goes back to the launcher as it was, F2 opens the window again, and an entry unlocked
// meanwhile stays unlocked.
TEST_F(Records, TheWindowComesAndGoesOverTheLauncherAsItWas) {
  // The script leaves the window, types into the launcher's Text2 and clicks its button, reopens
  // the window, then clicks Close.
  std::ofstream(dir_ / "keys.txt") << "100 down 27\n150 up 27\n200 text Text2 qzbtr\n300 click <- ok\n"
                                      "400 down 113\n450 up 113\n600 click Close\n";
  const fs::path trace = dir_ / "trace.jsonl";
  const fs::path final = dir_ / "final.json";
  std::string err;
  ASSERT_EQ(RunHeadless({"--game", "records", "--dir", dir_.string(), "--keys", (dir_ / "keys.txt").string(), "--until",
                         "1000", "--trace", trace.string(), "--final", final.string()},
                        err),
            0)
      << err;
  std::ifstream traced(trace);
  std::vector<std::string> events;
  for (std::string line; std::getline(traced, line);) {
    // Only window open and close events are kept, so other trace lines cannot disturb the
    // comparison.
    if (line.find("\"open\"") != std::string::npos || line.find("\"close\"") != std::string::npos) events.push_back(line);
  }
  // Each switch closes one window and opens the other at the same t; at start the launcher opens
  // and at once gives way to Records.
  EXPECT_EQ(events, (std::vector<std::string>{
                        R"({"t":0,"open":"Form2"})", R"({"t":0,"close":"Form2"})", R"({"t":0,"open":"Records"})",
                        R"({"t":100,"close":"Records"})", R"({"t":100,"open":"Form2"})", R"({"t":400,"close":"Form2"})",
                        R"({"t":400,"open":"Records"})", R"({"t":600,"close":"Records"})", R"({"t":600,"open":"Form2"})"}));
  const auto f = headless::Json::parse(Slurp(final));
  EXPECT_EQ(f["windows"], headless::Json::array({"Form2"}));
  // The launcher's text and its enabled Command5 outlive the window's second visit.
  EXPECT_EQ(f["Form2"]["Text2"], "PasswordOK!!");
  EXPECT_EQ(f["Form2"]["enabled"]["Command5"], true);
  // With no replays stored, the list is empty and there is no selection, so selected is null.
  EXPECT_EQ(f["records"]["replays"], headless::Json::array());
  EXPECT_EQ(f["records"]["selected"], nullptr);
}

}  // namespace
}  // namespace kv::shell
