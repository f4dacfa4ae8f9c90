// The stage script: the opening, the acts counted from the boss kills, the ending, the spawn
// lists, and the two ways a boss could once be lost.
#include "shooter/content/timeline.h"

#include <map>

#include "shooter/content/spawn_lists.h"
#include "shooter/core/enemies.h"
#include "shooter/extra/extra_game.h"
#include "shooter/frontend/hud.h"
#include "shooter/frontend/menus.h"
#include "shooter/frontend/mission.h"
#include "shooter/core/drawing.h"
#include "tests/shooter_fixture.h"

namespace kv::testing {
namespace {

using namespace kv::shooter;

// Sums each spawn line's count into its section and checks that lines run by section, then by key
// within a section, with equal keys allowed. The five act totals, 35 + 305 + 44 + 127 + 389, come
// to 900, which is the count the cross-game test below expects.
TEST(SpawnLists, NineHundredEnemiesActByActInKeyOrder) {
  std::map<int, int> perSection;
  for (std::size_t i = 0; i < kSpawnLines.size(); ++i) {
    perSection[kSpawnLines[i].section] += kSpawnLines[i].count;
    if (i > 0) {
      const auto& a = kSpawnLines[i - 1];
      const auto& b = kSpawnLines[i];
      // The index streamed after the check names the first line that breaks the order.
      EXPECT_TRUE(a.section < b.section || (a.section == b.section && a.key <= b.key)) << i;
    }
  }
  EXPECT_EQ(perSection[kActI], 35);
  EXPECT_EQ(perSection[kActII], 305);
  EXPECT_EQ(perSection[kActIII], 44);
  EXPECT_EQ(perSection[kActIV], 127);
  EXPECT_EQ(perSection[kFinalAct], 389);
}

TEST(Scripts, SortedAndEachActEndsWithItsBoss) {
  // Wraps each constant in a Script so that one loop checks the same section-then-key order for
  // both games.
  for (Script script : {Script(kMainScript), Script(kExtraScript)}) {
    for (std::size_t i = 1; i < script.size(); ++i) {
      const auto& a = script[i - 1];
      const auto& b = script[i];
      EXPECT_TRUE(a.section < b.section || (a.section == b.section && a.key <= b.key)) << i;
    }
  }
  // The last spawn of each act is its boss.
  for (Section s : {kActI, kActII, kActIII, kActIV, kFinalAct}) {
    // After the scan this points at the last line of the act. It stays null only if the act has no
    // lines, and the ASSERT stops the test before that pointer is used.
    const SpawnLine* last = nullptr;
    for (const SpawnLine& l : kSpawnLines)
      if (l.section == s) last = &l;
    ASSERT_NE(last, nullptr);
    // The line's set field is an index into kSpawnSets, and that entry must carry the boss flag.
    EXPECT_TRUE(kSpawnSets[static_cast<std::size_t>(last->set)].boss) << s;
  }
}

// Loads a game straight into play and then switches off its frame timer, so each test moves the
// clock only by calling tmOneFrame_Timer itself.
class ScriptTest : public ShooterTest {
 protected:
  Shooter& Mission(const GameDefinition& def = kMainGame) {
    ShooterSettings s = Settings();
    // The settings keep a pointer to nowep_. The game writes the no-second-weapon flag through it
    // and reads it back, and the tests below watch and change it there.
    s.nowep = &nowep_;
    s.shieldHitCost = "1";  // the pilot survives the script's fire
    Shooter& g = Load(def, std::move(s));
    g.skipTitleToPlay = true;
    // Lets the platform clock run past kMissionStartMs, so the title is skipped and the mission
    // has begun before the test takes control.
    platform_->RunUntil(platform_->NowMs() + kMissionStartMs);
    g.tmOneFrame->SetEnabled(false);  // ticks by hand
    return g;
  }
  // Runs ticks until the clock reads `frame`.
  void Ticks(Shooter& g, int n) {
    // Calls the tick exactly n times, whatever the clock reads, unlike To.
    for (int i = 0; i < n; ++i) tmOneFrame_Timer(g);
  }
  void To(Shooter& g, i32 frame) {
    // The guard stops after 20000 ticks if the clock stalls or jumps past frame. The ASSERT then
    // reports the frame it actually reached instead of the test hanging.
    for (int guard = 0; g.st.FrameCount < frame && guard < 20000; ++guard) tmOneFrame_Timer(g);
    ASSERT_EQ(g.st.FrameCount, frame);
  }
  void ClearEnemies(Shooter& g) {
    // Only clears the Active flags, without going through the kill path, so no kill frame is
    // recorded.
    for (Enemy& e : g.st.Enemies) e.Active = 0;
  }
  // Destroys the boss in play now, as a shot would.
  void KillBoss(Shooter& g) {
    // Searches slots 1 to 40 and leaves slot 0 out. In this state -1 means true for both Active
    // and IsBoss.
    for (int i = 1; i <= 40; ++i) {
      Enemy& e = g.st.Enemies[static_cast<std::size_t>(i)];
      if (e.Active == -1 && e.IsBoss == -1) {
        // HP is set to zero before EnemyDown, as a hit would leave it, so the kill path sees a
        // destroyed enemy.
        e.HP = 0;
        EnemyDown(g, i);
        return;
      }
    }
    FAIL() << "no boss in play";
  }
  // Starts at a value other than "ok". Loading the extra game rewrites it, as the side-gun test
  // shows.
  std::string nowep_ = "x";
};

// Frame 1 parks the ship at 2800,8000 and locks it. By frame 20 the banner, music and autopilot
// are on, by 46 the ship has climbed to 6000, and at 150 it is released and the stats bar starts
// moving.
TEST_F(ScriptTest, TheOpeningParksFliesInAndHandsOver) {
  Shooter& g = Mission();
  To(g, 1);
  EXPECT_EQ(g.st.ShipX, 2800);
  EXPECT_EQ(g.st.ShipY, 8000);
  EXPECT_EQ(g.st.ShipLocked, -1);
  To(g, 20);
  EXPECT_EQ(g.hud.BufferText[0]->Caption(), " MISSION START ");
  EXPECT_EQ(g.hud.BufferText[0]->ForeColor, 0xFFFFFFu);
  EXPECT_EQ(g.hud.BufferText[0]->BackColor, 0x0000FFu);
  ASSERT_EQ(g.tick.musicCount, 1);
  EXPECT_EQ(g.tick.music[0], "track2.mp3");
  EXPECT_EQ(g.tick.sfx[g.tick.sfxCount - 1], 5);
  EXPECT_EQ(g.st.AutoPilot, -1);
  To(g, 46);
  EXPECT_EQ(g.st.ShipY, 6000);  // 25 ticks up at the slow engine's 80
  To(g, 149);
  EXPECT_EQ(g.st.ShipLocked, -1);
  EXPECT_EQ(g.st.ShipY, 6000);
  To(g, 150);
  EXPECT_EQ(g.st.ShipLocked, 0);
  EXPECT_EQ(g.st.AutoPilot, 0);
  EXPECT_TRUE(g.hud.Stats_Bar->Visible);
  EXPECT_EQ(g.st.StatsBarMove, 2);
}

TEST_F(ScriptTest, ActOneSpawnsAndItsBossComesAtTwelveFifty) {
  Shooter& g = Mission();
  To(g, 170);
  EXPECT_EQ(g.hud.BufferText[0]->Caption(), " ACT I ");
  EXPECT_EQ(g.st.Enemies[1].Active, -1);
  EXPECT_EQ(g.st.Enemies[1].X, 1760);
  EXPECT_EQ(g.st.Enemies[1].Behaviour, 88);
  To(g, 1249);
  // Emptying the table one tick early lets the boss spawned at 1250 take slot 1, where the checks
  // read it.
  ClearEnemies(g);
  To(g, 1250);
  EXPECT_EQ(g.hud.Boss_Name->Caption(), "BOSS I");
  EXPECT_EQ(g.st.Enemies[1].IsBoss, -1);
  EXPECT_EQ(g.st.Enemies[1].Sprite, 19);
  EXPECT_EQ(g.st.BossBarMove, 1);
}

TEST_F(ScriptTest, KillingBossOneStartsActTwoFiftyTicksLaterAndItsBossAt1420) {
  Shooter& g = Mission();
  To(g, 1250);
  To(g, 1300);
  KillBoss(g);
  // f is the clock at the kill. Act II's banner must appear exactly at f + 50 and not at f + 49,
  // and its boss exactly at f + 1420.
  const i32 f = g.st.FrameCount;
  EXPECT_EQ(g.st.BossKillFrames[0], f);
  To(g, f + 49);
  EXPECT_NE(g.hud.BufferText[0]->Caption(), " ACT II ");
  To(g, f + 50);
  EXPECT_EQ(g.hud.BufferText[0]->Caption(), " ACT II ");
  To(g, f + 1419);
  // Frees the table before key 1420 so the boss finds a slot and spawns on time.
  ClearEnemies(g);
  EXPECT_NE(g.hud.Boss_Name->Caption(), "BOSS II");
  To(g, f + 1420);
  EXPECT_EQ(g.hud.Boss_Name->Caption(), "BOSS II");
}

TEST_F(ScriptTest, TheEndEntryComesTheTickAfterTheFifthKill) {
  Shooter& g = Mission();
  std::filesystem::remove(dataDir_ / "HiScore.txt");
  g.st.FrameCount = 5000;
  // Four earlier kills recorded and a fifth slot still at 0 put the script in its final act.
  g.st.BossKillFrames = {1300, 2000, 3000, 4000, 0};
  g.st.Score = 5000;
  // Puts in play an enemy that KillBoss can find as a boss, so the fifth kill is recorded at the
  // clock's 5000.
  SpawnEnemy(g, {18, 22, 2400, 1500, 0, 0, 1, 8000, 666, -1, 0});
  KillBoss(g);  // at 5000
  EXPECT_EQ(g.st.BossKillFrames[4], 5000);
  EXPECT_EQ(g.st.LastBossDestroyed, 0);
  RunTimeline(g);  // nothing at F5 itself
  EXPECT_EQ(g.st.LastBossDestroyed, 0);
  tmOneFrame_Timer(g);  // F5 + 1
  EXPECT_EQ(g.st.LastBossDestroyed, -1);
  // The ending moves the clock to -400. Thirty ticks later it reads -370, so it keeps counting up
  // through negative values.
  EXPECT_EQ(g.st.FrameCount, -400);
  // The file was removed at the start, so its presence shows that the ending wrote a score.
  EXPECT_TRUE(std::filesystem::exists(dataDir_ / "HiScore.txt"));
  Ticks(g, 30);
  EXPECT_EQ(g.st.FrameCount, -370);
}

TEST_F(ScriptTest, AWallOfFourteenFillsOnlyTheFreeSlotsFromItsLeftEnd) {
  Shooter& g = Mission();
  g.st.BossKillFrames = {100, 200, 300, 0, 0};
  // The third kill at 300 plus 1079 puts the clock one tick short of Act IV's key 1080.
  g.st.FrameCount = 300 + 1079;
  // Fills slots 1 to 35 with identical active enemies, so only slots 36 to 40 are free.
  for (int i = 1; i <= 35; ++i) g.st.Enemies[static_cast<std::size_t>(i)] = Enemy{-1, 25, 11, 1, 3000, 3000, 0, 0, 0, 10, 10, 0, 0, 0, 0};
  tmOneFrame_Timer(g);  // Act IV key 1080
  std::vector<int> xs;
  for (int i = 36; i <= 40; ++i) xs.push_back(g.st.Enemies[static_cast<std::size_t>(i)].X);
  // The wall's first five positions, 300 apart from 900, land in the five free slots in order.
  EXPECT_EQ(xs, (std::vector<int>{900, 1200, 1500, 1800, 2100}));
}

TEST_F(ScriptTest, NothingFiresWhileTheClockIsNegative) {
  Shooter& g = Mission();
  g.st.FrameCount = -300;
  g.st.BossKillFrames = {1300, 0, 0, 0, 0};
  // 299 ticks take the clock from -300 only as far as -1, and no slot may become active on the
  // way.
  for (int i = 0; i < 299; ++i) tmOneFrame_Timer(g);
  for (const Enemy& e : g.st.Enemies) EXPECT_EQ(e.Active, 0);
}

TEST_F(ScriptTest, ABossThatFindsTheTableFullWaitsForTheFirstFreeSlot) {
  Shooter& g = Mission();
  To(g, 1249);
  // Every slot from 1 to 40 is full when the boss's key comes at 1250.
  for (int i = 1; i <= 40; ++i) g.st.Enemies[static_cast<std::size_t>(i)] = Enemy{-1, 25, 11, 1, 3000, 3000, 0, 0, 0, 10, 10, 0, 0, 0, 0};
  To(g, 1250);
  for (const Enemy& e : g.st.Enemies) EXPECT_NE(e.IsBoss, -1);
  Ticks(g, 5);
  g.st.Enemies[17].Active = 0;  // a slot frees
  tmOneFrame_Timer(g);
  EXPECT_EQ(g.st.Enemies[17].IsBoss, -1);
  EXPECT_EQ(g.st.Enemies[17].Behaviour, 4646);
  EXPECT_EQ(g.st.Enemies[17].X, 2400);
  // Once the boss has been placed, WaitingBossSet goes back to -1.
  EXPECT_EQ(g.st.WaitingBossSet, -1);
}

TEST_F(ScriptTest, APilotWhoDiesWhileABossWaitsSeesNoBossDuringTheGameOver) {
  Shooter& g = Mission();
  To(g, 1249);
  for (int i = 1; i <= 40; ++i) g.st.Enemies[static_cast<std::size_t>(i)] = Enemy{-1, 25, 11, 1, 3000, 3000, 0, 0, 0, 10, 10, 0, 0, 0, 0};
  To(g, 1250);
  // A value of 0 or more shows that a boss is waiting for a slot.
  ASSERT_GE(g.st.WaitingBossSet, 0);
  PlayerDeath(g);
  // Every slot is freed after the death, so only the game over can keep the waiting boss out.
  for (auto& e : g.st.Enemies) e.Active = 0;  // every slot frees
  for (int i = 0; i < 299; ++i) {
    tmOneFrame_Timer(g);
    // The failure message gives the clock at which a boss appeared.
    for (const Enemy& e : g.st.Enemies) ASSERT_NE(e.IsBoss, -1) << "clock " << g.st.FrameCount;
  }
}

TEST_F(ScriptTest, ABossThatDriftsOutComesBackWithTheHitPointsItHadLeft) {
  Shooter& g = Mission();
  g.st.FrameCount = 5000;
  g.st.ShipX = 720;
  // Keeps the slot SpawnEnemy returns, so the same Enemy can be followed after it leaves and comes
  // back.
  const int slot = SpawnEnemy(g, {23, 11, 3050, 0, 3311, 80, 4500, 1700, 999, -1, 0});
  Enemy& boss = g.st.Enemies[static_cast<std::size_t>(slot)];
  boss.HP = 1234;
  boss.X = 40;  // the next left step takes it out
  boss.Age = 10;
  Ticks(g, 1);
  EXPECT_EQ(boss.Active, -1);
  EXPECT_EQ(boss.X, 3050);
  EXPECT_EQ(boss.Y, 0);
  EXPECT_EQ(boss.HP, 1234);
  // Thirty more ticks must bring its Y to 24 * 80, the same as on its first entry.
  Ticks(g, 30);
  EXPECT_EQ(boss.Y, 24 * 80);  // it enters again as it first did
}

TEST_F(ScriptTest, BothGamesSpawnTheSameEnemiesForTheSameRandomNumbers) {
  auto record = [&](const GameDefinition& def) {
    // The same seed before each game makes any difference in the spawns come from the scripts, not
    // from the random numbers.
    rng_.Seed(42);
    Shooter& g = Mission(def);
    std::vector<std::array<int, 6>> spawns;
    std::array<Enemy, kEnemySlots> before{};
    for (int kill = 0; kill < 5; ++kill) {
      for (int t = 0; t < 1700; ++t) {
        before = g.st.Enemies;
        tmOneFrame_Timer(g);
        for (std::size_t i = 1; i <= 40; ++i) {
          const Enemy& e = g.st.Enemies[i];
          // A spawn is an active slot with Age 0 that was empty or older before the tick, so a
          // slot emptied and filled again in one tick still counts.
          if (e.Active == -1 && e.Age == 0 && (before[i].Active == 0 || before[i].Age != 0))
            spawns.push_back({e.Sprite, e.X, e.Y, e.Behaviour, e.HP, e.FirePattern});
        }
        // Empties the table, the shots and any waiting boss after every tick, so each spawn finds
        // a free slot and nothing is killed in play.
        ClearEnemies(g);  // nothing lives on to shoot or be shot
        for (EnemyShot& s : g.st.EnemyShots) s.Active = 0;
        g.st.WaitingBossSet = -1;
      }
      // After 1700 ticks this act's kill is written by hand at the current clock, which starts the
      // next act's keys.
      g.st.BossKillFrames[static_cast<std::size_t>(kill)] = g.st.FrameCount;
    }
    return spawns;
  };
  const auto main = record(kMainGame);
  const auto extra = record(kExtraGame);
  // 900 matches the spawn-list total checked in the first test.
  EXPECT_EQ(main.size(), 900u);
  EXPECT_EQ(main, extra);
}

TEST_F(ScriptTest, TheExtraGameHasNoRadioLinesFromHeadquarters) {
  Shooter& g = Mission(kExtraGame);
  std::vector<std::string> lines;
  std::string last;
  for (int t = 0; t < 1300; ++t) {
    tmOneFrame_Timer(g);
    const std::string& line = g.hud.BufferText[0]->Caption();
    // A caption is recorded only when it differs from the one on the previous tick, so a line
    // shown over many ticks counts once and empty captions are skipped.
    if (!line.empty() && line != last) lines.push_back(line);
    last = line;
    // Clears the table each tick so the first boss cannot block the banner.
    ClearEnemies(g);
  }
  EXPECT_EQ(lines, (std::vector<std::string>{" REVENGE START ", "> VADIR ER: I WILL MAKE YOU SUFFER  ", " ACT I "}));
  EXPECT_EQ(g.hud.Boss_Name->Caption(), "TARGET I");
}

TEST_F(ScriptTest, ActFourStillSpawnsItsPodAtTwelveSixtyInTheExtraGame) {
  Shooter& g = Mission(kExtraGame);
  g.st.BossKillFrames = {100, 200, 300, 0, 0};
  // The third kill at 300 plus 1259 makes the next tick fall on Act IV's key 1260.
  g.st.FrameCount = 300 + 1259;
  ClearEnemies(g);
  tmOneFrame_Timer(g);
  EXPECT_EQ(g.st.Enemies[1].Sprite, 21);
  EXPECT_EQ(g.st.Enemies[1].X, 1000);
  // An empty caption shows that the extra game gives this key no radio line.
  EXPECT_TRUE(g.hud.BufferText[0]->Caption().empty());
}

TEST_F(ScriptTest, TheExtraGamesTwoEndings) {
  struct Case {
    const char* nowep;
    const char* line;
    const char* music;
    const char* hint;
  };
  const Case cases[] = {
      {"ok", " NO 2ND WEAPON GAME BEAT!! CONGRADULATIONS!", "theme.mp3", " TYPE DUNEKETTLE AS PASSWORD FOR SOMETHING "},
      {"x", " VADIR ER: I WIN...", "track1.mp3", " TYPE PLOMVARTE AS PASSWORD FOR SOMETHING "},
  };
  for (const Case& c : cases) {
    Shooter& g = Mission(kExtraGame);
    // Set after Mission, because loading the extra game rewrites nowep_. The ending then reads the
    // value set here.
    nowep_ = c.nowep;
    // -400 is the clock at which the ending starts after the fifth kill, as the test above shows.
    g.st.FrameCount = -400;
    std::vector<std::string> lines, music;
    std::string last;
    for (int t = 0; t < 320; ++t) {
      tmOneFrame_Timer(g);
      const std::string& line = g.hud.BufferText[0]->Caption();
      if (!line.empty() && line != last) lines.push_back(line);
      last = line;
      // Collects every track queued on each tick. Exactly one may be queued over the whole ending.
      for (int i = 0; i < g.tick.musicCount; ++i) music.emplace_back(g.tick.music[static_cast<std::size_t>(i)]);
    }
    EXPECT_EQ(lines, (std::vector<std::string>{c.line, c.hint, " REVENGE OVER "})) << c.nowep;
    EXPECT_EQ(music, std::vector<std::string>{c.music}) << c.nowep;
  }
}

TEST_F(ScriptTest, TheNoSecondWeaponFlagFollowsTheSideGunShownLast) {
  Shooter& g = Mission(kExtraGame);
  // Loading alone already sets the flag, before any side gun is chosen.
  EXPECT_EQ(nowep_, "ok");  // loading shows "None (Pro)"
  SetEquipName(g, 1, 3);
  EXPECT_EQ(nowep_, "x");
  SetEquipName(g, 1, 0);
  EXPECT_EQ(nowep_, "ok");
  // A call whose first argument is 0 leaves the flag as it was.
  SetEquipName(g, 0, 2);
  EXPECT_EQ(nowep_, "ok");
}

TEST_F(ScriptTest, TheExtraGamesSideGunZeroFiresNothingAndItsShipIsItsOwnSize) {
  Shooter& g = Mission(kExtraGame);
  g.st.FrameCount = 5000;
  g.st.ShipLocked = 0;
  g.st.ShipY = 5000;
  // Holds fire for ten ticks with the ship unlocked, so the main gun fires.
  g.st.FireHeld = -1;
  Ticks(g, 10);
  int main = 0, side = 0;
  // The test counts shot slots 0 to 199 as the main gun's and 200 to 289 as the side gun's.
  for (int i = 0; i <= 199; ++i) main += g.st.PlayerShots[static_cast<std::size_t>(i)].Active == -1;
  for (int i = 200; i <= 289; ++i) side += g.st.PlayerShots[static_cast<std::size_t>(i)].Active == -1;
  EXPECT_GT(main, 0);
  EXPECT_EQ(side, 0);
  EXPECT_EQ(PictureSize(g, 0), (PixelSize{43, 38}));
  EXPECT_EQ(g.menus.menu[0]->Caption(), "REVENGE");
  EXPECT_EQ(g.menus.WBox[1]->Caption(), "None (Pro)");
}

TEST_F(ScriptTest, TheExtraGamesDeathLine) {
  Shooter& g = Mission(kExtraGame);
  g.st.FrameCount = 5000;
  PlayerDeath(g);
  EXPECT_EQ(g.hud.BufferText[0]->Caption(), "VADIR ER: NO NOT AGAIN!!");
}

}  // namespace
}  // namespace kv::testing
