// HiScore.txt: the report's lines, when it is written, and that a write never leaves half a file.
#include "shooter/frontend/report.h"

#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <sstream>

#include "shooter/frontend/mission.h"
#include "tests/shooter_fixture.h"

namespace kv::testing {
namespace {

using namespace kv::shooter;
namespace fs = std::filesystem;

std::string Slurp(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// The average is frames divided by seconds, shown with at most two decimals and no trailing zeros:
// 51/2 gives "25.5" and 100/3 gives "33.33". The three eighths are exact binary ties, and 0.125,
// 0.375 and 0.625 give "0.12", "0.38" and "0.62", so a tie goes to the even digit. Zero seconds is
// taken as one, so 25/0 gives "25".
TEST(ReportFormat, AverageFramesPerSecond) {
  struct Case {
    i32 frames, seconds;
    const char* want;
  };
  const Case cases[] = {{51, 2, "25.5"}, {52, 2, "26"},    {100, 3, "33.33"}, {200, 3, "66.67"},
                        {1, 8, "0.12"},  {3, 8, "0.38"},   {5, 8, "0.62"},    {25, 0, "25"},
                        {0, 5, "0"},     {2701, 100, "27.01"}, {2710, 100, "27.1"}};
  for (const Case& c : cases) EXPECT_EQ(AverageFps(c.frames, c.seconds), c.want) << c.frames << "/" << c.seconds;
}

// Each label is padded to thirteen characters including " : ", each line is wrapped in double
// quotes and ended with CRLF, and the report always has these eleven lines in this order.
TEST(ReportFormat, ElevenQuotedCrLfLinesWithThirteenCharacterLabels) {
  ReportFacts f;
  f.score = 1250;
  // The six names fill the Main Gun, Side Gun, Special, Shield, Generator and Engine lines in that
  // order.
  f.equipment = {"Chaingun", "Missiles", "Fire Cutter", "KVS Mark I", "Core Type A", "Slow"};
  f.frames = 7431;
  f.kills = 12;
  f.lastBossDestroyed = false;
  // 51 frames over 2 seconds gives the "25.5" on the last line.
  f.framesTotal = 51;
  f.fpsSeconds = 2;
  EXPECT_EQ(FormatReport(f),
            "\"High Score : 1250\"\r\n"
            "\"Main Gun   : Chaingun\"\r\n"
            "\"Side Gun   : Missiles\"\r\n"
            "\"Special    : Fire Cutter\"\r\n"
            "\"Shield     : KVS Mark I\"\r\n"
            "\"Generator  : Core Type A\"\r\n"
            "\"Engine     : Slow\"\r\n"
            "\"Duration   : 7431 Frame(s)\"\r\n"
            "\"Total Kill : 12 Ship(s)\"\r\n"
            "\"Last Boss  : Failed\"\r\n"
            "\"Ave. FPS   : 25.5\"\r\n");
  // Only the Last Boss word depends on this flag, "Failed" or "Destroyed".
  f.lastBossDestroyed = true;
  EXPECT_NE(FormatReport(f).find("\"Last Boss  : Destroyed\"\r\n"), std::string::npos);
}

// Store writes the given bytes unchanged in binary mode, and Stored reads them back the same way,
// so the CRLF endings are compared exactly.
class ReportFileTest : public FlyingTest {
 protected:
  void Store(const std::string& text) { std::ofstream(dataDir_ / "HiScore.txt", std::ios::binary) << text; }
  std::string Stored() { return Slurp(dataDir_ / "HiScore.txt"); }
};

// StoredHighScore reads the number after "High Score :" on the first line. The quotes are
// optional, blanks before the number are skipped, and the digits end at the first non-digit, so
// "77x" gives 77. A leading UTF-8 byte-order mark is skipped. A missing, empty, short or garbled
// file counts as 0.
TEST_F(ReportFileTest, TheStoredScoreIsReadFromTheFirstLine) {
  struct Case {
    const char* name;
    bool exists;
    std::string text;
    i64 want;
  };
  const Case cases[] = {
      {"shipped", true, "\"High Score : 0\"\r\n", 0},
      {"a run", true, "\"High Score : 98765\"\r\n\"Main Gun   : Chaingun\"\r\n", 98765},
      {"missing", false, "", 0},
      {"empty", true, "", 0},
      {"short", true, "\"High\"\r\n", 0},
      {"garbled", true, "\x01\x02 nonsense\r\n", 0},
      {"no quotes", true, "High Score : 400\r\n", 400},
      {"blanks before the number", true, "\"High Score :    77x\"\r\n", 77},
      {"byte-order mark", true, "\xEF\xBB\xBF\"High Score : 500\"\r\n", 500},
  };
  for (const Case& c : cases) {
    // Each case starts with no file, so the "missing" case really has none and no earlier case
    // carries over.
    fs::remove(dataDir_ / "HiScore.txt");
    if (c.exists) Store(c.text);
    EXPECT_EQ(StoredHighScore(dataDir_ / "HiScore.txt"), c.want) << c.name;
  }
}

TEST_F(ReportFileTest, AFirstGameOverAStoredZeroRewritesAllElevenLines) {
  // With this equipment the report names C-Laser, Steel Blades and Hyper, as the checks below
  // show.
  Shooter& g = Fly({1, 2, 3, 4, 2, 3});
  Store("\"High Score : 0\"\r\n");
  g.st.Score = 1250;
  g.st.FrameCount = 7431;
  g.st.Kills = 12;
  g.st.FramesTotal = 51;
  g.st.FpsSeconds = 2;
  WriteReport(g);
  const std::string report = Stored();
  // An rfind from position 0 that returns 0 is a starts-with test: the score and the first
  // equipment lines open the file.
  EXPECT_EQ(report.rfind("\"High Score : 1250\"\r\n\"Main Gun   : C-Laser\"\r\n\"Side Gun   : Steel Blades\"\r\n", 0), 0u)
      << report;
  EXPECT_NE(report.find("\"Engine     : Hyper\"\r\n\"Duration   : 7431 Frame(s)\"\r\n"), std::string::npos);
  // Exactly eleven newlines shows the old one-line file was replaced, not added to.
  EXPECT_EQ(std::count(report.begin(), report.end(), '\n'), 11);
  // No temporary file is left beside it.
  for (const auto& entry : fs::directory_iterator(dataDir_)) {
    EXPECT_EQ(entry.path().filename().string().find(".tmp"), std::string::npos) << entry.path();
  }
}

// A report that is there but cannot be read (here a FIFO, which also must not hang the game) is
// kept as it is, and this game's report is not written.
TEST_F(ReportFileTest, AReportThatCannotBeReadIsNeverReplaced) {
  Shooter& g = Fly();
  const fs::path file = dataDir_ / "HiScore.txt";
  fs::remove(file);
  ASSERT_EQ(::mkfifo(file.c_str(), 0644), 0);
  // A file that exists but cannot be read gives nullopt, not the 0 a missing file gives. The
  // caller uses this difference to leave the file alone.
  EXPECT_EQ(StoredHighScore(file), std::nullopt);
  g.st.Score = 99999;
  WriteReport(g);
  // The path is still a FIFO, so the 99999 report did not replace it.
  EXPECT_TRUE(fs::is_fifo(file));
  fs::remove(file);
}

// The report is rewritten only for a strictly higher score. An equal score of 1250 and a lower one
// of 900 both leave the old bytes in place.
TEST_F(ReportFileTest, AnEqualOrLowerScoreLeavesTheReportAlone) {
  Shooter& g = Fly();
  const std::string old = "\"High Score : 1250\"\r\n\"Main Gun   : E-Wave\"\r\n";
  for (i32 score : {1250, 900}) {
    Store(old);
    g.st.Score = score;
    WriteReport(g);
    EXPECT_EQ(Stored(), old) << score;
  }
}

TEST_F(ReportFileTest, DyingBeforeTheFirstSecondDividesByOne) {
  Shooter& g = Fly();
  fs::remove(dataDir_ / "HiScore.txt");  // a missing report counts as 0
  g.st.Score = 50;
  g.st.FramesTotal = 20;
  // With zero seconds counted, the death raises FpsSeconds to 1 before it averages, so 20 frames
  // give "20" and the field stays at 1 afterwards.
  g.st.FpsSeconds = 0;
  PlayerDeath(g);
  EXPECT_NE(Stored().find("\"Ave. FPS   : 20\"\r\n"), std::string::npos) << Stored();
  EXPECT_EQ(g.st.FpsSeconds, 1);
}

TEST_F(ReportFileTest, TheDeathFreezesTheShipAndStartsTheGameOver) {
  Shooter& g = Fly();
  g.st.FrameCount = 345;
  g.st.Score = 10;
  // The tick is cleared so that sfxCount counts only the sounds the death plays.
  g.tick.Clear();
  PlayerDeath(g);
  EXPECT_EQ(g.st.DeathFlag, 1);
  EXPECT_EQ(g.st.ShipLocked, -1);
  EXPECT_EQ(g.st.AutoPilot, -1);
  EXPECT_EQ(g.st.StatsBarMove, 1);
  EXPECT_EQ(g.st.ShipX, 0);
  EXPECT_EQ(g.st.ShipY, 0);
  // The report written during the death still shows 345 frames, so the report is taken before
  // FrameCount is set to -300.
  EXPECT_EQ(g.st.FrameCount, -300);
  EXPECT_EQ(g.hud.BufferText[0]->Caption(), "Captain 'K: AHHHH!");
  EXPECT_EQ(g.st.Explosions[0].Kind, 1);
  // The expected X is written as the sum it is built from and converted the same way the game
  // converts it.
  EXPECT_EQ(g.st.Explosions[0].X, ToI16(2720 + 360 - 532.5));
  ASSERT_EQ(g.tick.sfxCount, 1);
  EXPECT_EQ(g.tick.sfx[0], 101);
  EXPECT_NE(Stored().find("\"Duration   : 345 Frame(s)\""), std::string::npos);
}

}  // namespace
}  // namespace kv::testing
