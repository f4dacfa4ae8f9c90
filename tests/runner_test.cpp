// The headless runner: its command line, its key files, and what a run writes.
#include "tools/headless/runner.h"
#include "shell/replay_store.h"
#include "tools/headless/json_line.h"
#include "tools/headless/sub_trace.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <sstream>

namespace kv::testing {
namespace {

using headless::ParseArgs;
using headless::ParseKeys;

// Every argument set here is refused: periods outside 1 to 60, an unknown detail, game or flag,
// equipment with a bad value or count, a non-numeric seed, a screenshot with no time, a negative
// until, missing or over-long paths, --dir together with --data-dir, and an empty --data-dir.
TEST(HeadlessRunnerArgs, BadArgumentsAreRefusedWithAMessage) {
  const std::vector<std::vector<std::string>> bad = {
      {"--period", "0"},      {"--period", "61"},  {"--period"},           {"--detail", "ultra"},
      {"--equip", "5,0,0,0,0,0"}, {"--equip", "0,0,0"}, {"--game", "other"}, {"--seed", "x"},
      {"--screenshot", "100"}, {"--until", "-5"},   {"--frobnicate"},       {"--keys", "/no/such/file"},
      {"--dir", "/no/such/dir"}, {"--dir", std::string(5000, 'v')}, {"--keys", std::string(5000, 'k')},
      {"--dir", "/tmp", "--data-dir", "/tmp/saves"}, {"--data-dir", ""}};
  for (const auto& args : bad) {
    // The second argument is the program folder, which dataDir falls back to when no folder is
    // given.
    auto r = ParseArgs(args, "/tmp");
    EXPECT_FALSE(r.ok()) << args[0];
    if (!r.ok()) {
      EXPECT_FALSE(r.error().empty());
      // The error must fit on one line so it can be printed as a single message.
      EXPECT_EQ(r.error().find('\n'), std::string::npos);
    }
  }
}

TEST(HeadlessRunnerArgs, GoodArgumentsAreTaken) {
  // "high" detail maps to 2. The two screenshots are given out of time order on purpose.
  auto r = ParseArgs({"--seed", "9", "--period", "20", "--detail", "high", "--mute", "--nodeath", "--equip",
                      "4,3,4,4,2,3", "--play", "--until", "5000", "--screenshot", "300:b.png", "--screenshot",
                      "100:a.png"},
                     "/prog");
  ASSERT_TRUE(r.ok()) << r.error();
  const auto& o = r.value();
  EXPECT_EQ(o.seed, 9u);
  EXPECT_EQ(o.periodMs, 20);
  EXPECT_EQ(o.detail, 2);
  EXPECT_TRUE(o.mute && o.nodeath && o.play);
  EXPECT_EQ(o.equip, (std::array<int, 6>{4, 3, 4, 4, 2, 3}));
  EXPECT_EQ(o.until, 5000);
  // Without --dir or --data-dir, the data folder is the program folder passed in.
  EXPECT_EQ(o.dataDir, "/prog");
  ASSERT_EQ(o.screenshots.size(), 2u);
  EXPECT_EQ(o.screenshots[0].t, 100);  // in time order
}

TEST(HeadlessRunnerKeys, LinesCommentsAndErrors) {
  // A key line is "<ms> down|up <code> [shift]". Blank lines and text after # are skipped, and the
  // events come back sorted by time, so the 2900 line written last comes first.
  auto k = ParseKeys("# opening\n3000 down 38\n3100 up 38 # let go\n\n2900 down 115 2\n");
  ASSERT_TRUE(k.ok()) << k.error();
  ASSERT_EQ(k.value().size(), 3u);
  EXPECT_EQ(k.value()[0].t, 2900);  // sorted by time
  EXPECT_EQ(k.value()[0].shift, 2);
  EXPECT_TRUE(k.value()[1].down);
  EXPECT_FALSE(k.value()[2].down);
  // Refused lines: an unknown verb, a non-numeric time, a missing key code, code 300, and a token
  // after the shift.
  for (const char* bad : {"100 press 38\n", "x down 38\n", "100 down\n", "100 down 300\n", "100 up 38 1 extra\n"}) {
    auto r = ParseKeys(bad);
    EXPECT_FALSE(r.ok()) << bad;
  }
}

// Click names and text values take the rest of the line after one separating space. A click drops
// a trailing "# ..." comment but a text keeps it, as "a # b" shows, and text keeps trailing
// blanks. Type takes whatever follows its single separator, so "10 type  " types one space. Set
// needs a name and an integer.
TEST(HeadlessRunnerKeys, ClicksTextsTypingAndSlidersTakeTheRestOfTheLineExactly) {
  using What = headless::KeyEvent::What;
  struct Case {
    const char* line;
    What what;
    const char* name;
    const char* text;
    int value;
  };
  const Case cases[] = {
      {"10 click <- ok\n", What::Click, "<- ok", "", 0},
      {"10 click Command3 # the button\n", What::Click, "Command3", "", 0},
      {"10 text Text2 qzbtr \n", What::Text, "Text2", "qzbtr ", 0},
      {"10 text Text2 a # b\n", What::Text, "Text2", "a # b", 0},
      {"10 type  \n", What::Type, "", " ", 0},
      {"10 type az\n", What::Type, "", "az", 0},
      {"10 set HScrollFrequency 3000\n", What::Set, "HScrollFrequency", "", 3000},
  };
  for (const Case& c : cases) {
    auto k = ParseKeys(c.line);
    ASSERT_TRUE(k.ok()) << c.line << k.error();
    ASSERT_EQ(k.value().size(), 1u) << c.line;
    const auto& e = k.value()[0];
    EXPECT_EQ(e.t, 10) << c.line;
    EXPECT_EQ(e.what, c.what) << c.line;
    EXPECT_EQ(e.name, c.name) << c.line;
    EXPECT_EQ(e.text, c.text) << c.line;
    EXPECT_EQ(e.value, c.value) << c.line;
  }
  // A click with only blanks, a set with no value or a non-numeric value, and a text or type with
  // nothing after the verb are all refused.
  for (const char* bad : {"10 click\n", "10 click  \n", "10 set Slider\n", "10 set Slider x\n", "10 text\n", "10 type\n"}) {
    EXPECT_FALSE(ParseKeys(bad).ok()) << bad;
  }
}

// Reads the file line by line in text mode. A missing file gives an empty vector, and the final
// newline does not add an empty entry.
std::vector<std::string> Lines(const std::filesystem::path& p) {
  std::ifstream in(p);
  std::vector<std::string> out;
  for (std::string line; std::getline(in, line);) out.push_back(line);
  return out;
}

// The runner takes the game's files from where it is installed, and keeps the player's data
// files and replays in the player's folder unless --dir names a folder for the data files alone.
TEST(HeadlessRunnerArgs, FoldersFollowTheLayoutAndDirKeepsItsMeaning) {
  // The cases cover three layouts. The installed layout sends data and replays to the player's
  // folder. A --dir sends data there and keeps no replays, shown by an empty path. The portable
  // layout keeps data beside the program with no replays. A chosen --data-dir keeps both there.
  shell::Folders installed{shell::Layout::Installed, "/usr/share/games/korvane", "/home/ann/.local/share/korvane",
                           "/home/ann/.config/korvane", false};
  shell::Folders portable{shell::Layout::Portable, "/opt/korvane", "/opt/korvane", "/opt/korvane", false};
  shell::Folders chosen{shell::Layout::Portable, "/opt/korvane", "/saves", "/saves", true};
  struct Case {
    std::vector<std::string> args;
    shell::Folders folders;
    std::filesystem::path dataDir;
    std::filesystem::path keepReplays;
  };
  const Case cases[] = {
      {{}, installed, installed.playerFiles, installed.playerFiles},
      {{"--dir", "/tmp"}, installed, "/tmp", ""},
      {{}, portable, "/opt/korvane", ""},  // as the runner always was
      {{"--data-dir", "/saves"}, chosen, "/saves", "/saves"},
  };
  for (const Case& c : cases) {
    auto o = ParseArgs(c.args, "/opt/korvane");
    ASSERT_TRUE(o.ok()) << o.error();
    headless::ApplyFolders(o.value(), c.folders);
    // Whatever the arguments, the game's own files always come from the layout's game folder.
    EXPECT_EQ(o.value().programDir, c.folders.gameFiles);
    EXPECT_EQ(o.value().dataDir, c.dataDir);
    EXPECT_EQ(o.value().keepReplays, c.keepReplays);
  }
}

TEST(HeadlessRun, ThePlayersFolderKeepsEachMissionAsAReplayAsTheGameDoes) {
  // The process id in the folder name keeps test processes running side by side from sharing a
  // folder.
  const auto dir = std::filesystem::temp_directory_path() / ("kv_keep_" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  auto o = ParseArgs({"--data-dir", dir.string(), "--play", "--until", "4000"}, KV_PROGRAM_DIR);
  ASSERT_TRUE(o.ok()) << o.error();
  // The player's folder given here is the temporary folder, so replays are kept under it.
  headless::ApplyFolders(o.value(), shell::Folders{shell::Layout::Portable, KV_PROGRAM_DIR, dir, dir, true});
  std::ostringstream err;
  ASSERT_EQ(headless::Run(o.value(), err), 0) << err.str();
  std::vector<std::filesystem::path> kept;
  for (const auto& e : std::filesystem::directory_iterator(dir / "replays")) kept.push_back(e.path());
  // One mission was played, so exactly one .kvr replay is in the replays subfolder.
  ASSERT_EQ(kept.size(), 1u);
  EXPECT_EQ(kept[0].extension(), ".kvr");
  auto replay = shell::LoadReplay(kept[0]);
  ASSERT_TRUE(replay.ok()) << replay.error();
  EXPECT_EQ(replay.value().setup.game, "main");
  // The run ends at 4000 ms, while the mission is still going, so the replay is marked Cut.
  EXPECT_EQ(replay.value().ended, shell::MissionEnd::Cut);  // the run stopped in the mission
  std::filesystem::remove_all(dir);
}

TEST(HeadlessRun, TitleAtFiveSecondsAndFramesEveryPeriodWhenPlaying) {
  const auto dir = std::filesystem::temp_directory_path() / ("kv_run_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  std::filesystem::copy_file(std::filesystem::path(KV_SOURCE_DIR) / "assets" / "custom.cfg", dir / "custom.cfg",
                             std::filesystem::copy_options::overwrite_existing);
  {
    // Without --play the runner stays on the title. At 5000 ms the final state still shows the
    // menu layer and the key list the copied custom.cfg run starts with.
    auto o = ParseArgs({"--dir", dir.string(), "--until", "5000", "--final", (dir / "f.json").string()}, KV_PROGRAM_DIR);
    ASSERT_TRUE(o.ok()) << o.error();
    std::ostringstream err;
    ASSERT_EQ(headless::Run(o.value(), err), 0) << err.str();
    const auto f = Lines(dir / "f.json");
    ASSERT_EQ(f.size(), 1u);
    EXPECT_NE(f[0].find("\"layers\":{\"menu\":-1,\"remap\":0,\"game\":0,\"play\":0,\"pause\":0}"), std::string::npos) << f[0];
    EXPECT_NE(f[0].find("\"t\":5000"), std::string::npos);
    EXPECT_NE(f[0].find("\"keys\":[38,40,37,39,32,88]"), std::string::npos);
    EXPECT_NE(f[0].find("\"quit\":false"), std::string::npos);
  }
  {
    auto o = ParseArgs({"--dir", dir.string(), "--play", "--until", "3000", "--trace", (dir / "t.jsonl").string(),
                        "--screenshot", "2900:" + (dir / "s.png").string()},
                       KV_PROGRAM_DIR);
    ASSERT_TRUE(o.ok()) << o.error();
    std::ostringstream err;
    ASSERT_EQ(headless::Run(o.value(), err), 0) << err.str();
    const auto t = Lines(dir / "t.jsonl");
    // Each line starts with its time, 2600 + 33 × (i + 1), and frame number i + 1. The next frame,
    // at 3029, is past the 3000 ms limit.
    ASSERT_EQ(t.size(), 12u);  // frames at 2633, 2666, ... 2996
    for (std::size_t i = 0; i < t.size(); ++i) {
      EXPECT_EQ(t[i].rfind("{\"t\":" + std::to_string(2600 + 33 * (i + 1)) + ",\"frame\":" + std::to_string(i + 1) + ",", 0), 0u)
          << t[i];
    }
    // The first frame of the mission already shows 51 stars and sound 99.
    EXPECT_NE(t[0].find("\"stars\":51"), std::string::npos);
    EXPECT_NE(t[0].find("\"sfx\":[99]"), std::string::npos);
    // The size check shows only that the screenshot taken at 2900 was written with real content.
    EXPECT_TRUE(std::filesystem::file_size(dir / "s.png") > 100);
  }
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace kv::testing

namespace kv::testing {
namespace {

TEST(HeadlessRun, AKeyFileWalksTitleEquipmentMissionPauseAndBack) {
  const auto dir = std::filesystem::temp_directory_path() / ("kv_flow_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  std::filesystem::copy_file(std::filesystem::path(KV_SOURCE_DIR) / "assets" / "custom.cfg", dir / "custom.cfg",
                             std::filesystem::copy_options::overwrite_existing);
  // The key file steers the title, the equipment screen, a mission and a pause, then goes back to
  // the menu before 7000 ms.
  auto o = headless::ParseArgs({"--dir", dir.string(), "--mute", "--keys",
                                (std::filesystem::path(KV_SOURCE_DIR) / "tests" / "data" / "menu_flow.keys").string(),
                                "--until", "7000", "--trace", (dir / "t.jsonl").string(), "--final",
                                (dir / "f.json").string()},
                               KV_PROGRAM_DIR);
  ASSERT_TRUE(o.ok()) << o.error();
  std::ostringstream err;
  ASSERT_EQ(headless::Run(o.value(), err), 0) << err.str();
  const auto f = Lines(dir / "f.json");
  ASSERT_EQ(f.size(), 1u);
  // The final equipment indices and the names shown for them must agree.
  EXPECT_NE(f[0].find("\"equip\":[1,1,0,2,0,0]"), std::string::npos) << f[0];
  EXPECT_NE(f[0].find("\"wbox\":[\"C-Laser\",\"Ringu\",\"Fire Cutter\",\"KVS Mark III\",\"Core Type A\",\"Slow\"]"),
            std::string::npos);
  EXPECT_NE(f[0].find("\"layers\":{\"menu\":-1,"), std::string::npos);
  // gameinit is 0 and the menu layer is -1 once the walk has returned to the menu.
  EXPECT_NE(f[0].find("\"gameinit\":0"), std::string::npos);
  const auto t = Lines(dir / "t.jsonl");
  ASSERT_FALSE(t.empty());
  // The mission ran with the chosen shield's bar, stopped while paused and went on after.
  EXPECT_NE(t.front().find("\"shield\":[1305,1305,-1,0]"), std::string::npos) << t.front();
  EXPECT_NE(t.front().find("\"frame\":1,"), std::string::npos);
  std::int64_t lastT = 0;
  bool gap = false;
  for (const std::string& line : t) {
    // substr(5) skips the `{"t":` prefix, so stoll reads the time up to the comma.
    const std::int64_t at = std::stoll(line.substr(5));
    // Frames normally come one period apart. A jump of more than 200 ms between lines can only be
    // the pause. lastT is 0 only before the first line.
    if (lastT != 0 && at - lastT > 200) gap = true;
    lastT = at;
  }
  EXPECT_TRUE(gap);  // the pause
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace kv::testing

namespace kv::testing {
namespace {

// Reads the whole file in binary mode, so traces and the CRLF report are compared byte for byte.
std::string ReadAll(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

TEST(HeadlessBot, FliesAWholeMissionToVictoryTheSameWayEveryTime) {
  const auto dir = std::filesystem::temp_directory_path() / ("kv_bot_" + std::to_string(::getpid()));
  std::string traces[2];
  for (int run = 0; run < 2; ++run) {
    // Each run starts from freshly copied files. Otherwise the first run's report would change the
    // second run's starting high score.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    std::filesystem::copy_file(std::filesystem::path(KV_SOURCE_DIR) / "assets" / "custom.cfg", dir / "custom.cfg");
    std::filesystem::copy_file(std::filesystem::path(KV_SOURCE_DIR) / "assets" / "HiScore.txt", dir / "HiScore.txt");
    // The long --until gives the bot enough time to finish the mission, and --nodeath keeps it
    // from losing.
    auto o = headless::ParseArgs({"--dir", dir.string(), "--play", "--bot", "--nodeath", "--seed", "7", "--equip",
                                  "0,0,0,4,0,3", "--until", "400000", "--trace", (dir / "t.jsonl").string()},
                                 KV_PROGRAM_DIR);
    ASSERT_TRUE(o.ok()) << o.error();
    std::ostringstream err;
    ASSERT_EQ(headless::Run(o.value(), err), 0) << err.str();
    traces[run] = ReadAll(dir / "t.jsonl");
    const std::string report = ReadAll(dir / "HiScore.txt");
    EXPECT_NE(report.find("\"Last Boss  : Destroyed\"\r\n"), std::string::npos) << report;
  }
  // The same seed and options must give identical traces, byte for byte.
  EXPECT_EQ(traces[0], traces[1]);
  EXPECT_NE(traces[0].find("\"log\":[\" HQ: YES! WE DID IT!!! RETURN TO BASE!\""), std::string::npos);
  std::filesystem::remove_all(dir);
}

// The whole program from the intro: the launcher's logo shrinks step by step onto its final
// copy, and the password outcomes show in the trace and the final state.
TEST(HeadlessRun, TheLauncherZoomsAndTakesPasswordsFromAKeyFile) {
  const auto dir = std::filesystem::temp_directory_path() / ("kv_launcher_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  auto o = headless::ParseArgs({"--game", "shell", "--dir", dir.string(), "--keys",
                                (std::filesystem::path(KV_SOURCE_DIR) / "tests" / "data" / "launcher.keys").string(),
                                "--until", "1000", "--trace", (dir / "t.jsonl").string(), "--final",
                                (dir / "f.json").string()},
                               KV_PROGRAM_DIR);
  ASSERT_TRUE(o.ok()) << o.error();
  std::ostringstream err;
  ASSERT_EQ(headless::Run(o.value(), err), 0) << err.str();
  const auto t = Lines(dir / "t.jsonl");
  std::vector<std::string> logo;
  std::vector<std::string> rest;
  for (const std::string& line : t) {
    // Lines with a "logo" entry are cut down to that entry so their positions can be compared
    // alone. Every other line is kept whole in rest.
    const auto at = line.find("\"logo\":");
    (at != std::string::npos ? logo : rest).push_back(at != std::string::npos ? line.substr(at) : line);
  }
  // At least nineteen logo steps are needed, since index 18 is read.
  ASSERT_GE(logo.size(), 19u);
  EXPECT_EQ(logo[0], "\"logo\":[-106,-72,835,314]}");
  EXPECT_EQ(logo[15], "\"logo\":[44,3,535,164]}");
  EXPECT_EQ(logo[16], "\"logo\":[54,8,515,154]}");
  EXPECT_EQ(logo[17], "\"logo\":[64,13,520,156]}");
  EXPECT_EQ(logo[18], "\"logo\":[61,12,520,156]}");
  EXPECT_EQ(rest, (std::vector<std::string>{
                      R"({"t":0,"music":"intro.mp3"})", R"({"t":0,"open":"IntroForm"})", R"({"t":100,"open":"Form2"})",
                      R"({"t":100,"close":"IntroForm"})", R"({"t":870,"wav":"special.wav"})",
                      R"({"t":920,"wav":"special.wav"})"}));
  const auto f = Lines(dir / "f.json");
  ASSERT_EQ(f.size(), 1u);
  // At the end only Form2 is open, with the typed password in Text2 and the enabled state of three
  // buttons.
  EXPECT_NE(f[0].find(R"("windows":["Form2"],"LabelX":"1","nowep":"x","Form2":{"Text2":"ICannotDie!","enabled":{"Command4":false,"Command5":true,"Command6":false}})"),
            std::string::npos)
      << f[0];
  std::filesystem::remove_all(dir);
}

// The piano on its own: typed letters sound their tones, with the caption while they sound.
TEST(HeadlessRun, ThePianoSoundsTypedLettersWithTheCaptionShowing) {
  const auto dir = std::filesystem::temp_directory_path() / ("kv_piano_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  // The letters a, Z and z are typed at 100 ms, the frequency slider is set at 200 ms, and a is
  // typed again at 300 ms.
  std::ofstream(dir / "piano.keys") << "100 type aZz\n200 set HScrollFrequency 3000\n300 type a\n";
  auto o = headless::ParseArgs({"--game", "piano", "--dir", dir.string(), "--keys", (dir / "piano.keys").string(),
                                "--until", "400", "--trace", (dir / "t.jsonl").string(), "--final",
                                (dir / "f.json").string()},
                               KV_PROGRAM_DIR);
  ASSERT_TRUE(o.ok()) << o.error();
  std::ostringstream err;
  ASSERT_EQ(headless::Run(o.value(), err), 0) << err.str();
  std::vector<std::string> tones;
  for (const std::string& line : Lines(dir / "t.jsonl")) {
    if (line.find("\"tone\"") != std::string::npos) tones.push_back(line);
  }
  // The capital sounds nothing; the next letter waits for the tone before it to end.
  EXPECT_EQ(tones, (std::vector<std::string>{R"({"t":100,"tone":[2600,20],"caption":"a"})",
                                              R"({"t":120,"tone":[100,20],"caption":"z"})",
                                              R"({"t":300,"tone":[3000,20],"caption":"a"})"}));
  const auto f = Lines(dir / "f.json");
  ASSERT_EQ(f.size(), 1u);
  // By 400 ms the last tone has ended, so the caption and the edit box are empty and the labels
  // show the slider's 3000 and the tone time of 20.
  EXPECT_NE(f[0].find(R"("frmMain":{"caption":"","LblFrequency":"3000","LblTime":"20","txtEdit":"","red":-1})"),
            std::string::npos)
      << f[0];
  std::filesystem::remove_all(dir);
}

// The submarine game on its own: a run is fully determined by its seed and its keys.
TEST(HeadlessRun, TheSubmarineGameTracesEveryTickTheSameWayForTheSameSeed) {
  const auto dir = std::filesystem::temp_directory_path() / ("kv_sub_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  // The right arrow (39) is held from 300 to 900 ms and space (32) from 1000 to 2500 ms, then the
  // HighScores button is clicked.
  std::ofstream(dir / "sub.keys") << "300 down 39\n900 up 39\n1000 down 32\n2500 up 32\n3000 click HighScores\n";
  // The lambda returns a value, so it uses EXPECT rather than ASSERT, since gtest's ASSERT macros
  // work only in functions that return void.
  const auto run = [&](const std::string& seed, const std::string& name) {
    auto o = headless::ParseArgs({"--game", "sub", "--dir", dir.string(), "--seed", seed, "--keys",
                                  (dir / "sub.keys").string(), "--until", "20000", "--trace", (dir / name).string(),
                                  "--final", (dir / "f.json").string()},
                                 KV_PROGRAM_DIR);
    EXPECT_TRUE(o.ok()) << o.error();
    std::ostringstream err;
    EXPECT_EQ(headless::Run(o.value(), err), 0) << err.str();
    return Lines(dir / name);
  };
  const auto a = run("5", "a.jsonl");
  const auto b = run("5", "b.jsonl");
  const auto c = run("6", "c.jsonl");
  EXPECT_EQ(a, b);
  // A different seed must change the trace, so the seed really drives the game.
  EXPECT_NE(a, c);
  ASSERT_GT(a.size(), 3u);
  EXPECT_EQ(a[0], R"({"t":0,"open":"Form1"})");
  EXPECT_EQ(a[1].rfind(R"({"t":50,"tick":1,"ship":[200,80],"velocity":0,"facing":)", 0), 0u) << a[1];
  EXPECT_NE(a[1].find(R"(,"ammo":7,"strength":20,"score":0,"sunk":0,)"), std::string::npos) << a[1];
  // The second tick comes at 79 ms, after the first at 50 ms.
  EXPECT_EQ(a[2].substr(0, 17), R"({"t":79,"tick":2,)");
  EXPECT_NE(a[1].find(R"("hud":[" Ammo: "," Score: 0"," Strenght: 20"],"paused":false})"), std::string::npos) << a[1];
  // The right arrow from 300 ms: the first held tick moves the ship 1.59, rounded.
  bool moved = false;
  for (const std::string& line : a) moved = moved || line.find(R"("ship":[202,80],"velocity":1.59,)") != std::string::npos;
  EXPECT_TRUE(moved);
  // The click at 3000 ms opens the high-score window exactly once.
  EXPECT_EQ(std::count(a.begin(), a.end(), R"({"t":3000,"open":"frmHigh"})"), 1);
  const auto f = Lines(dir / "f.json");
  ASSERT_EQ(f.size(), 1u);
  // When the final state is taken, the game is paused behind the shown high-score window, whose
  // first entry starts "1: ".
  EXPECT_NE(f[0].find(R"("paused":true},"frmHigh":{"lblScore":"1: )"), std::string::npos) << f[0];
  EXPECT_NE(f[0].find(R"(,"shown":true})"), std::string::npos) << f[0];
  std::filesystem::remove_all(dir);
}

TEST(HeadlessRun, FixedValuesAreWrittenWithAtMostFourDecimals) {
  const std::vector<std::pair<std::int32_t, std::string>> cases{
      {0, "0"}, {15900, "1.59"}, {-60000, "-6"}, {5, "0.0005"}, {-5, "-0.0005"}, {54545, "5.4545"}, {100, "0.01"}};
  for (const auto& [value, text] : cases) EXPECT_EQ(headless::JsonLine(headless::FixedNumber(value)), text) << value;
}

// The shortest form a double is written in need not be the decimal it was made from: from 65536
// up it sometimes is not. Below that, far beyond any speed of the game, it must be.
TEST(HeadlessRun, EveryFixedValueBelow65536IsWrittenAsItsOwnDecimal) {
  // The reference text prints v / 10000 with four decimals and then strips trailing zeros and a
  // bare point. For example 15900 becomes "1.5900" and then "1.59", and 0 becomes "0.0000", then
  // "0." and then "0".
  const auto decimal = [](std::int32_t v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.4f", v / 10000.0);
    std::string text = buf;
    while (text.back() == '0') text.pop_back();
    if (text.back() == '.') text.pop_back();
    return text;
  };
  // 655360000 is 65536 × 10000, so the values checked stay strictly between -65536 and 65536.
  constexpr std::int32_t kEnd = 655360000;
  std::vector<std::int32_t> values{-kEnd + 1, kEnd - 1};
  // Every value within ±30 is checked one by one. The steps of 10007 below then sample the rest of
  // the range.
  for (std::int32_t v = -300000; v <= 300000; ++v) values.push_back(v);
  for (std::int32_t v = -kEnd + 1; v < kEnd; v += 10007) values.push_back(v);
  int wrong = 0;
  for (const std::int32_t v : values) {
    const std::string text = headless::JsonLine(headless::FixedNumber(v));
    // Only the first five mismatches are reported, but wrong counts all of them.
    if (text != decimal(v) && ++wrong <= 5) ADD_FAILURE() << v << " written as " << text;
  }
  EXPECT_EQ(wrong, 0);
}

TEST(HeadlessRun, StringsAreWrittenAsJsonWhateverTheirBytes) {
  const std::vector<std::pair<std::string, std::string>> cases{
      {"plain", R"("plain")"},
      {"a \"quoted\" \\ path", R"("a \"quoted\" \\ path")"},
      {"1: \r\nScore\t\x01", R"("1: \r\nScore\t\u0001")"},
      {"caf\xC3\xA9", "\"caf\xC3\xA9\""},         // UTF-8 stays as it is
      {"caf\xE9!", "\"caf\xEF\xBF\xBD!\""},       // a Latin-1 byte becomes U+FFFD
      {"\xC3", "\"\xEF\xBF\xBD\""},               // a sequence cut short too
  };
  for (const auto& [text, json] : cases) EXPECT_EQ(headless::JsonLine(text), json) << text;
}

// --bot is refused unless --play is also given.
TEST(HeadlessBot, NeedsPlay) { EXPECT_FALSE(headless::ParseArgs({"--bot"}, "/tmp").ok()); }

}  // namespace
}  // namespace kv::testing
