// The submarine game's rules, boss and drawing, on the game alone: a clock, keys and sounds the
// test holds in its hands, the real pictures, and the real collision layer.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <vector>

#include "platform/headless/headless_platform.h"
#include "subgame/sub_game.h"

namespace kv::subgame {
namespace {

// Pixels are compared after masking with this value on both sides, so only the 24 colour bits
// count and any upper byte is ignored.
constexpr std::uint32_t kWhite = 0xFFFFFF;

// The game is run with no platform window: time, keys, sounds and game over all come through hooks
// that read and write this fixture's fields.
class SubRules : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    auto p = LoadSubPictures(KV_PROGRAM_DIR);
    ASSERT_TRUE(p.ok()) << p.error();
    // The pictures and the platform are raw statics made once for the suite and deleted in
    // TearDownTestSuite. The platform serves only as the source of text metrics.
    pictures_ = new SubPictures(std::move(p.value()));
    auto h = headless::HeadlessPlatform::Create();
    ASSERT_TRUE(h.ok()) << h.error();
    text_ = h.value().release();
  }
  static void TearDownTestSuite() {
    delete pictures_;
    delete text_;
  }

  // The first hook returns now as the clock and the second returns it as an unsigned 64-bit value.
  // The key hook answers from held, sounds are recorded in order, and each game over increments
  // overs.
  SubRules()
      : game(*pictures_, text_->Metrics(),
             SubHooks{[this] { return now; }, [this] { return static_cast<std::uint64_t>(now); },
                      [this](int vk) { return held.count(vk) != 0; },
                      [this](SubSound sound) { sounds.push_back(sound); }, [this] { ++overs; }}) {
    // Start arms IgnoreKeysOnce. It is cleared so a test's first DoKeys reads the keys, and the
    // sounds list is emptied so only what the test causes is counted.
    game.Start();
    game.s.IgnoreKeysOnce = false;
    sounds.clear();
  }

  // A submarine afloat, standing still, at (x, y).
  int PlaceSub(int slot, int x, int y, int points = 40) {
    // The slot is written directly, so SubsAfloat has to be raised by hand to keep the count
    // matching the table.
    Submarine& m = game.s.Subs[slot];
    m = Submarine{static_cast<i16>(x), static_cast<i16>(y), true, static_cast<i16>(points), 2, 0, 0};
    game.s.SubsAfloat = static_cast<i16>(game.s.SubsAfloat + 1);
    return slot;
  }
  void PlaceCharge(int slot, int x, int y) {
    game.s.Charges[slot] = Charge{static_cast<i16>(x), static_cast<i16>(y), true};
    game.s.ChargesInFlight = static_cast<i16>(game.s.ChargesInFlight + 1);
  }
  // A point of the collision layer inside the box, top row first: where a silhouette is.
  std::pair<int, int> SolidPointIn(int left, int top, int width, int height) const {
    // The box is scanned row by row from its top. The result is {-1, -1} when nothing is solid,
    // which the tests catch with ASSERT_GE on x.
    for (int y = top; y < top + height; ++y) {
      for (int x = left; x < left + width; ++x) {
        if (game.Solid(x, y)) return {x, y};
      }
    }
    return {-1, -1};
  }
  int Count(SubSound sound) const { return static_cast<int>(std::count(sounds.begin(), sounds.end(), sound)); }

  static SubPictures* pictures_;
  static headless::HeadlessPlatform* text_;
  // The clock starts at 100000 ms and only moves when a test adds to it, usually 29 ms per tick.
  std::int64_t now = 100000;
  std::set<int> held;
  std::vector<SubSound> sounds;
  int overs = 0;
  // game is declared after now, held, sounds and overs, so the fields its hooks read are
  // constructed before it is.
  SubGame game;
};

SubPictures* SubRules::pictures_ = nullptr;
headless::HeadlessPlatform* SubRules::text_ = nullptr;

TEST_F(SubRules, EveryGameStartsFromTheStartValues) {
  // Fields changed on purpose must all come back to their start values, including a placed
  // submarine's slot and the tick count.
  game.s.ShipX = 17;
  game.s.Score = 999;
  game.s.BossActive = true;
  PlaceSub(3, 100, 200);
  game.Start();
  EXPECT_EQ(game.s.ShipX, 200);
  EXPECT_EQ(game.s.ShipY, 80);
  EXPECT_EQ(game.s.Ammo, 7);
  EXPECT_EQ(game.s.Strength, 20);
  EXPECT_EQ(game.s.Score, 0);
  EXPECT_TRUE(game.s.IgnoreKeysOnce);
  EXPECT_FALSE(game.s.BossActive);
  EXPECT_FALSE(game.s.Subs[3].active);
  // Facing is the one start value not fixed; either direction is accepted.
  EXPECT_TRUE(game.s.Facing == 1 || game.s.Facing == 2);
  EXPECT_EQ(game.Ticks(), 0);
}

TEST_F(SubRules, TheFirstPollIgnoresTheKeys) {
  // With the flag set, the first poll does nothing even with Left and Space held. The second poll
  // moves: -1.59 in four-decimal fixed point (-15900) rounds to a 2-pixel step, 200 to 198, and
  // one charge is dropped.
  game.s.IgnoreKeysOnce = true;
  held = {kVkLeft, kVkSpace};
  game.DoKeys();
  EXPECT_EQ(game.s.ShipX, 200);
  EXPECT_EQ(game.s.ShipVelocity, 0);
  EXPECT_EQ(game.s.ChargesInFlight, 0);
  game.DoKeys();
  EXPECT_EQ(game.s.ShipVelocity, -15900);  // -1.5 x 1.06
  EXPECT_EQ(game.s.ShipX, 198);
  EXPECT_EQ(game.s.ChargesInFlight, 1);
}

TEST_F(SubRules, BothArrowsMoveLeft) {
  // With both arrows held, Left wins: the speed and facing are those of a left press.
  held = {kVkLeft, kVkRight};
  game.DoKeys();
  EXPECT_EQ(game.s.ShipVelocity, -15900);
  EXPECT_EQ(game.s.Facing, 1);
}

TEST_F(SubRules, AHeldArrowReachesTheTopSpeedOnTheTwentyFourthTickAndSlidesToAStopOnRelease) {
  // The ship starts at x 0 so 24 ticks of rightward travel never reach the right edge. The speed
  // starts at 1.5, is multiplied by 1.06 each held tick and capped at 6.0. 1.5 x 1.06^23 is about
  // 5.73 and 1.5 x 1.06^24 about 6.07, so the cap is first met on the 24th tick.
  game.s.ShipX = 0;
  held = {kVkRight};
  std::vector<Fixed4> speeds;
  for (int i = 0; i < 24; ++i) {
    game.DoKeys();
    speeds.push_back(game.s.ShipVelocity);
  }
  EXPECT_EQ(speeds[0], 15900);
  EXPECT_EQ(speeds[1], 16854);  // 1.59 x 1.06
  EXPECT_LT(speeds[22], 60000);
  EXPECT_EQ(speeds[23], 60000);
  EXPECT_EQ(game.s.Facing, 2);
  held.clear();
  game.DoKeys();
  EXPECT_EQ(game.s.ShipVelocity, 54545);  // 6 / 1.1 = 5.45454..., to four decimals
  for (int i = 0; i < 200; ++i) game.DoKeys();
  // 0.0005 / 1.1 rounds back to 0.0005: the speed never reaches 0, but the ship stands still.
  EXPECT_EQ(game.s.ShipVelocity, 5);
  // At 5, which is 0.0005 pixels, the rounded step is 0 pixels, so the position no longer changes.
  const int x = game.s.ShipX;
  game.DoKeys();
  EXPECT_EQ(game.s.ShipX, x);
}

// The position is rounded, not the step. 200 + 2.5 = 202.5 gives 202, 201 + 2.5 = 203.5 gives 204,
// 201 - 2.5 = 198.5 gives 198, and 200 - 2.5 = 197.5 gives 198.
TEST_F(SubRules, PixelPositionsRoundHalvesToEven) {
  struct Case {
    int x;
    Fixed4 velocity;  // before the division by 1.1 of a tick without keys
    int want;
  };
  // 2.75 / 1.1 is exactly 2.5.
  for (const Case c : {Case{200, 27500, 202}, Case{201, 27500, 204}, Case{201, -27500, 198}, Case{200, -27500, 198}}) {
    game.s.ShipX = static_cast<i16>(c.x);
    game.s.ShipVelocity = c.velocity;
    game.DoKeys();
    EXPECT_EQ(game.s.ShipX, c.want) << c.x << " " << c.velocity;
  }
}

TEST_F(SubRules, TheShipStopsAtTheEdgesButKeepsItsSpeed) {
  // From x 3, a -5.3 step is clamped to 0 while the speed still grows by 1.06 to -5.3. On the
  // right, 338 + 6 is clamped to 340 and the speed stays at the 6.0 cap.
  game.s.ShipX = 3;
  game.s.ShipVelocity = -50000;
  held = {kVkLeft};
  game.DoKeys();
  EXPECT_EQ(game.s.ShipX, 0);
  EXPECT_EQ(game.s.ShipVelocity, -53000);
  game.s.ShipX = 338;
  held = {kVkRight};
  game.s.ShipVelocity = 60000;
  game.DoKeys();
  EXPECT_EQ(game.s.ShipX, 340);
  EXPECT_EQ(game.s.ShipVelocity, 60000);
}

TEST_F(SubRules, SpaceHeldDropsACargeEvery300MsWhileAmmunitionLasts) {
  // A charge drops on the first poll, then whenever at least 300 ms have passed. With 29 ms ticks,
  // tick 10 is only 290 ms on and tick 11 is 319 ms, so drops land 11 ticks apart.
  held = {kVkSpace};
  std::vector<int> dropTicks;
  for (int tick = 0; tick < 100; ++tick) {
    const int before = game.s.Ammo;
    game.DoKeys();
    if (game.s.Ammo < before) dropTicks.push_back(tick);
    now += 29;
  }
  // 11 ticks of 29 ms are the first to reach 300 ms; seven charges, then none.
  EXPECT_EQ(dropTicks, (std::vector<int>{0, 11, 22, 33, 44, 55, 66}));
  EXPECT_EQ(game.s.Ammo, 0);
  EXPECT_EQ(game.s.ChargesInFlight, 7);
  // A new charge starts 30 pixels right of the ship's x at y 123.
  EXPECT_EQ(game.s.Charges[1].x, game.s.ShipX + 30);
  EXPECT_EQ(game.s.Charges[1].y, 123);
}

TEST_F(SubRules, AmmunitionComesBackOneChargeEveryFortyOneTicksUpToSeven) {
  game.s.Ammo = 5;
  std::vector<int> refills;
  // No keys are held, so within Tick the ammunition changes only by refills, and each change marks
  // one. From 5, the refills at ticks 41 and 82 reach 7, and none follow.
  for (int tick = 1; tick <= 130; ++tick) {
    const int before = game.s.Ammo;
    game.Tick();
    if (game.s.Ammo != before) refills.push_back(tick);
  }
  EXPECT_EQ(refills, (std::vector<int>{41, 82}));
  EXPECT_EQ(game.s.Ammo, 7);
}

TEST_F(SubRules, AChargeReachingTheBottomVanishesWithoutAnExplosion) {
  // The board is drawn first so the charge's hit test has layers to read.
  game.PaintBoard();
  PlaceCharge(4, 200, 357);
  // Charges fall 2 pixels per move. 357 becomes 359 and stays active; the next move takes it past
  // the bottom, and it is removed without an explosion or a sound.
  game.MoveShots();
  EXPECT_TRUE(game.s.Charges[4].active);
  EXPECT_EQ(game.s.Charges[4].y, 359);
  game.MoveShots();
  EXPECT_FALSE(game.s.Charges[4].active);
  EXPECT_EQ(game.s.ChargesInFlight, 0);
  EXPECT_FALSE(game.s.SubExplosions[1].active);
  EXPECT_TRUE(sounds.empty());
}

// The hit test reads the collision layer as the last drawing left it: a charge explodes on a
// submarine's silhouette, and passes through one that is sinking or not drawn yet.
TEST_F(SubRules, ChargesExplodeOnTheSilhouettesOfTheCollisionLayerOnly) {
  PlaceSub(1, 100, 200, 55);
  PlaceCharge(1, 112, 194);
  game.MoveShots();  // the layer does not hold the submarine yet
  EXPECT_TRUE(game.s.Charges[1].active);
  EXPECT_EQ(game.s.Score, 0);

  game.PaintBoard();
  // The search finds the first solid pixel of the drawn submarine, since a charge only hits where
  // the collision layer is solid.
  const auto [sx, sy] = SolidPointIn(100, 200, kSubWidth, kSubHeight);
  ASSERT_GE(sx, 0) << "the submarine left no silhouette";
  // A solid point is black in Pic2, and points outside the layer on either axis are never solid.
  EXPECT_EQ(game.Pic2().At(sx, sy) & kWhite, 0u);
  EXPECT_FALSE(game.Solid(-1, 200));
  EXPECT_FALSE(game.Solid(100, kLayerHeight));

  // Its lower-left corner lands on the silhouette after the 2-pixel move.
  game.s.Charges[1] = Charge{static_cast<i16>(sx), static_cast<i16>(sy - 8), true};
  game.MoveShots();
  EXPECT_FALSE(game.s.Charges[1].active);
  EXPECT_EQ(game.s.ChargesInFlight, 0);
  // The score gains the submarine's 55 points. The explosion is placed at the charge's landing
  // point shifted by (-30, -25), and the sign sits at the submarine's x + 10, which is 110.
  EXPECT_EQ(game.s.Score, 55);
  EXPECT_EQ(game.s.Subs[1].sinking, 1);
  EXPECT_EQ(game.s.SubsSunk, 1);
  EXPECT_EQ(game.s.SubsAfloat, 0);
  EXPECT_TRUE(game.s.SubJustSunk);
  EXPECT_TRUE(game.s.SubExplosions[1].active);
  EXPECT_EQ(game.s.SubExplosions[1].x, sx - 30);
  EXPECT_EQ(game.s.SubExplosions[1].y, sy - 6 - 25);
  EXPECT_EQ(Count(SubSound::Explo), 1);
  EXPECT_EQ(game.s.Signs[1].value, 55);
  EXPECT_EQ(game.s.Signs[1].x, 110);

  // Sinking, it is drawn into the decoration layer: the next charge passes through.
  game.PaintBoard();
  EXPECT_FALSE(game.Solid(sx, sy));
  PlaceCharge(2, sx, sy - 8);
  game.MoveShots();
  EXPECT_TRUE(game.s.Charges[2].active);
  EXPECT_EQ(game.s.Score, 55);
}

TEST_F(SubRules, ASinkingSubmarineFallsThreePixelsATickAndIsGoneOnTheNinth) {
  // SinkSub starts the sinking at once. The first eight moves lower the submarine 3 pixels each,
  // 200 to 224, and the ninth move clears the slot.
  PlaceSub(6, 150, 200, 40);
  game.SinkSub(6);
  std::vector<int> ys;
  for (int i = 0; i < 9; ++i) {
    game.MoveSubs();
    ys.push_back(game.s.Subs[6].active ? game.s.Subs[6].y : -1);
  }
  EXPECT_EQ(ys, (std::vector<int>{203, 206, 209, 212, 215, 218, 221, 224, -1}));
  // Nine ticks of sinking in all; the count of those afloat went down once, at the sinking.
  EXPECT_EQ(game.s.SubsAfloat, 0);
}

TEST_F(SubRules, ASinkingSubmarineHitAgainScoresNothingButCountsAgain) {
  // A second SinkSub on a submarine already sinking adds no score and leaves a zero-valued sign.
  // It still raises SubsSunk and lowers SubsAfloat again, taking it to -1.
  PlaceSub(2, 150, 200, 40);
  game.SinkSub(2);
  game.MoveSubs();
  game.MoveSubs();
  game.SinkSub(2);
  EXPECT_EQ(game.s.Score, 40);
  EXPECT_EQ(game.s.SubsSunk, 2);
  EXPECT_EQ(game.s.SubsAfloat, -1);
  EXPECT_EQ(game.s.Subs[2].sinking, 1);
  EXPECT_EQ(game.s.Signs[2].value, 0);
  // An inactive slot is ignored entirely.
  game.SinkSub(9);  // an empty slot
  EXPECT_EQ(game.s.SubsSunk, 2);
}

TEST_F(SubRules, SubmarinesLeaveTheFieldPastItsEdges) {
  // Moving left from -37, the submarine survives one move but not a second, and its slot and the
  // afloat count are freed together.
  PlaceSub(1, -37, 150);
  game.s.Subs[1].direction = 1;
  game.s.Subs[1].speed = 1;
  game.MoveSubs();
  EXPECT_TRUE(game.s.Subs[1].active);
  game.MoveSubs();
  EXPECT_FALSE(game.s.Subs[1].active);
  EXPECT_EQ(game.s.SubsAfloat, 0);
}

TEST_F(SubRules, SignsWobbleAsTheyRiseAndOneLeftOfZeroRunsAwayLeft) {
  // A sign is placed 10 pixels right of the x given. Each move lifts it one pixel and takes one
  // from a life that starts at 100. A sign right of zero wobbles by +2, +2, -1, -2, +1; one left
  // of zero moves 5 pixels left per move instead.
  game.AddSign(32, 2, 200);  // at x 12
  game.AddSign(0, -13, 150);  // at x -3
  std::vector<int> xs, negative;
  for (int i = 0; i < 5; ++i) {
    game.MoveSigns();
    xs.push_back(game.s.Signs[1].x);
    negative.push_back(game.s.Signs[2].x);
  }
  EXPECT_EQ(xs, (std::vector<int>{14, 16, 15, 13, 14}));
  EXPECT_EQ(negative, (std::vector<int>{-8, -13, -18, -23, -28}));
  EXPECT_EQ(game.s.Signs[1].y, 195);
  EXPECT_EQ(game.s.Signs[1].life, 95);
  for (int i = 0; i < 95; ++i) game.MoveSigns();
  EXPECT_EQ(game.s.Signs[1].life, 0);
  // The move after life reaches 0 clears the sign, setting both its x and its value to 0.
  game.MoveSigns();
  EXPECT_EQ(game.s.Signs[1].x, 0);
  EXPECT_EQ(game.s.Signs[1].value, 0);
}

TEST_F(SubRules, SignsAreDroppedWhenAllTenSlotsAreInUse) {
  // Eleven signs fill the ten slots in order: the eleventh, with value 10, is dropped, not written
  // over slot 10.
  for (int i = 0; i < 11; ++i) game.AddSign(i, 100 + i, 200);
  EXPECT_EQ(game.s.Signs[10].value, 9);
  for (int slot = 1; slot <= 10; ++slot) EXPECT_NE(game.s.Signs[slot].value, 10);
}

TEST_F(SubRules, APlaneOverTheShipIsArmedOnceAndBombsOnConsecutiveTicks) {
  // A plane at x 230 is over a ship at 200. The first DropBombs arms it with a random bombsLeft
  // and drops one bomb at the plane's (x + 4, y + 14) with a drift of 4.0, so the total comes to
  // bombsLeft + 1, between 3 and 9.
  game.s.Planes[3] = Plane{230, 20, true, 2, 4, 0, false};
  game.s.PlanesAloft = 1;
  game.DropBombs();
  const Plane& p = game.s.Planes[3];
  ASSERT_TRUE(p.armed);
  const int first = p.bombsLeft + 1;
  EXPECT_GE(first, 3);
  EXPECT_LE(first, 9);
  EXPECT_EQ(game.s.BombsInFlight, 1);
  EXPECT_EQ(game.s.Bombs[1].x, 234);
  EXPECT_EQ(game.s.Bombs[1].y, 34);
  EXPECT_EQ(game.s.Bombs[1].vx, 40000);
  // The loop calls DropBombs more often than bombs remain; the extra calls drop nothing once
  // bombsLeft is 0.
  for (int i = 1; i < first + 3; ++i) game.DropBombs();
  EXPECT_EQ(game.s.BombsInFlight, first);
  EXPECT_EQ(p.bombsLeft, 0);
  // Spent, it flies on over the ship without bombing again.
  game.s.Planes[3].x = 240;
  game.DropBombs();
  EXPECT_EQ(game.s.BombsInFlight, first);
}

TEST_F(SubRules, ThirtyBombsFallingMakeThePlanesWait) {
  // With 30 bombs in flight, armed planes over the ship keep their bombs for later.
  for (int slot = 1; slot <= 30; ++slot) game.s.Bombs[slot] = Bomb{10, 50, true, 0};
  game.s.BombsInFlight = 30;
  game.s.Planes[1] = Plane{220, 20, true, 1, 4, 5, true};
  game.s.Planes[2] = Plane{230, 20, true, 1, 4, 5, true};
  game.DropBombs();
  EXPECT_EQ(game.s.Planes[1].bombsLeft, 5);
  EXPECT_EQ(game.s.Planes[2].bombsLeft, 5);
  EXPECT_EQ(game.s.BombsInFlight, 30);
}

TEST_F(SubRules, ABombOnTheShipCostsStrengthAndFreesItsPlaceAtOnce) {
  // The bomb is put 2 pixels above a solid point of the ship, so one 2-pixel move lands it there.
  game.PaintBoard();
  const auto [x, y] = SolidPointIn(game.s.ShipX, game.s.ShipY, 41, 43);
  ASSERT_GE(x, 0) << "the ship left no silhouette";
  game.s.Bombs[7] = Bomb{static_cast<i16>(x), static_cast<i16>(y - 2), true, 0};
  // Starting the count at 30 shows the hit frees its place in the same move: the count drops to
  // 29.
  game.s.BombsInFlight = 30;
  game.MoveShots();
  EXPECT_FALSE(game.s.Bombs[7].active);
  EXPECT_EQ(game.s.BombsInFlight, 29);
  EXPECT_EQ(game.s.Strength, 19);
  EXPECT_EQ(Count(SubSound::Hit), 1);
  EXPECT_EQ(overs, 0);
}

TEST_F(SubRules, ABombDriftsAboutThirtyThreePixelsAndLeavesAtTheWaterLine) {
  // The ship is moved to x 0 so it is out of the bomb's path. The drift of 4.0 moves the bomb from
  // x 200 to 233 over the 42 moves.
  game.s.ShipX = 0;
  game.PaintBoard();
  game.s.Bombs[1] = Bomb{200, 34, true, 40000};
  game.s.BombsInFlight = 1;
  int ticks = 0;
  int lastX = 0;
  while (game.s.Bombs[1].active && ticks < 100) {
    lastX = game.s.Bombs[1].x;
    game.MoveShots();
    ++ticks;
  }
  EXPECT_EQ(ticks, 42);  // from y 34 to 118, two pixels a tick
  EXPECT_EQ(lastX, 233);
  EXPECT_EQ(game.s.BombsInFlight, 0);
  EXPECT_EQ(game.s.Strength, 20);
}

TEST_F(SubRules, TheLastStrengthLostEndsTheGameOnce) {
  game.PaintBoard();
  const auto [x, y] = SolidPointIn(game.s.ShipX, game.s.ShipY, 41, 43);
  ASSERT_GE(x, 0);
  // With strength 1, two bombs land in the same move. The game-over hook must still fire only
  // once, leaving the game paused at strength 0.
  game.s.Strength = 1;
  game.s.Bombs[1] = Bomb{static_cast<i16>(x), static_cast<i16>(y - 2), true, 0};
  game.s.Bombs[2] = Bomb{static_cast<i16>(x), static_cast<i16>(y - 2), true, 0};
  game.s.BombsInFlight = 2;
  game.MoveShots();
  EXPECT_EQ(overs, 1);
  EXPECT_TRUE(game.s.Paused);
  EXPECT_EQ(game.s.Strength, 0);
  EXPECT_TRUE(game.Over());
}

TEST_F(SubRules, NoSubmarineSpawnsWhileTheBossIsPresentOrThirtyAreAfloat) {
  // Each pass gives the game 200 ticks of 29 ms, first with the boss present and then with 30
  // submarines afloat. Submarines must not spawn in either case, while planes still do.
  for (const bool boss : {true, false}) {
    game.Start();
    game.s.BossActive = boss;
    game.s.SubsAfloat = boss ? 0 : 30;
    for (int i = 0; i < 200; ++i) {
      now += 29;
      game.SpawnSub();
      game.SpawnPlane();
    }
    for (int slot = 1; slot <= 30; ++slot) EXPECT_FALSE(game.s.Subs[slot].active);
    EXPECT_GT(game.s.PlanesAloft, 0);
  }
}

TEST_F(SubRules, SpawnedSubmarinesEnterAtTheEdgesWithPointsForDepthAndSpeed) {
  std::set<int> speeds;
  for (int i = 0; i < 400; ++i) {
    now += 29;
    game.s.SubsAfloat = 0;
    // Emptying the table each pass makes slot 1 take any spawn; passes where the roll spawns
    // nothing are skipped.
    game.s.Subs.ClearAll();
    game.SpawnSub();
    const Submarine& m = game.s.Subs[1];
    if (!m.active) continue;
    EXPECT_TRUE((m.x == 402 && m.direction == 1) || (m.x == -38 && m.direction == 2));
    EXPECT_GE(m.y, 130);
    EXPECT_LE(m.y, 329);
    // y / 8 x 2 x speed, rounded half to even.
    EXPECT_EQ(m.points, RoundHalfEvenRatio(m.y * m.speed, 4));
    speeds.insert(m.speed);
  }
  // The reseed before the speed roll must not tie the speed to the spawn roll.
  EXPECT_EQ(speeds, (std::set<int>{1, 2, 3}));
}

// The boss.

TEST_F(SubRules, TheBossAppearsOnTheTickAfterTheTwentiethSinking) {
  // With 19 sunk, the charge's hit on this submarine is the twentieth sinking. The boss appears
  // only on the tick after it, and appearing clears SubJustSunk.
  game.s.SubsSunk = 19;
  game.s.SubJustSunk = true;
  game.Tick();  // draws the layer the charge will read
  PlaceSub(1, 150, 250);
  game.PaintBoard();
  const auto [sx, sy] = SolidPointIn(150, 250, kSubWidth, kSubHeight);
  ASSERT_GE(sx, 0);
  PlaceCharge(1, sx, sy - 8);
  game.Tick();
  EXPECT_EQ(game.s.SubsSunk, 20);
  EXPECT_FALSE(game.s.BossActive);
  game.Tick();
  EXPECT_TRUE(game.s.BossActive);
  EXPECT_FALSE(game.s.SubJustSunk);
  EXPECT_EQ(game.s.BossHits, 15);
  EXPECT_EQ(Count(SubSound::Boss), 1);
  EXPECT_EQ(game.HudLine(3), " Boss: IIIIIIIIIIIIIII");
}

TEST_F(SubRules, NoBossAtTheStartOfAGame) {
  // With no submarines sunk, the boss check keeps the boss away however often it runs.
  for (int i = 0; i < 50; ++i) game.CheckBossSpawn();
  EXPECT_FALSE(game.s.BossActive);
}

TEST_F(SubRules, TheFifteenthHitDestroysTheBoss) {
  game.SpawnBoss();
  game.s.BossX = 100;
  game.s.BossY = 200;
  // After 14 hits, 1 is left, and the HUD line shows a single I.
  for (int i = 0; i < 14; ++i) game.HitBoss();
  EXPECT_EQ(game.s.BossHits, 1);
  game.PaintBoard();
  EXPECT_EQ(game.HudLine(3), " Boss: I");
  game.s.Strength = 20;
  game.HitBoss();
  EXPECT_FALSE(game.s.BossActive);
  EXPECT_EQ(game.s.BossX, 0);
  // The last hit adds 5 strength and 1000 points. It puts the sign at BossX + 30 and explosions at
  // (BossX, BossY - 20) and (BossX + 30, BossY - 25), and sets BossX to 0.
  EXPECT_EQ(game.s.Strength, 25);
  EXPECT_EQ(game.s.Score, 1000);
  EXPECT_EQ(game.s.Signs[1].value, 1000);
  EXPECT_EQ(game.s.Signs[1].x, 130);
  EXPECT_EQ(game.s.SubExplosions[1].x, 100);
  EXPECT_EQ(game.s.SubExplosions[1].y, 180);
  EXPECT_EQ(game.s.SubExplosions[2].x, 130);
  EXPECT_EQ(game.s.SubExplosions[2].y, 175);
  game.PaintBoard();
  EXPECT_EQ(game.HudLine(3), "");
}

// The ammo line has no text after its caption and the boss line none at all once the boss is
// gone: both copy empty texts, which need not point anywhere (the undefined-behaviour sanitizer
// caught such a copy being handed a null pointer).
TEST_F(SubRules, HeadUpLinesWithAnEmptyTextAreDrawnFromTheRest) {
  game.SpawnBoss();
  game.PaintBoard();
  ASSERT_EQ(game.HudLine(3), " Boss: IIIIIIIIIIIIIII");
  game.s.BossActive = false;
  game.PaintBoard();
  EXPECT_EQ(game.HudLine(0), " Ammo: ");
  EXPECT_EQ(game.HudLine(3), "");
}

TEST_F(SubRules, OneChargeCanHitTheBossAndASubmarineAtOnce) {
  game.SpawnBoss();
  game.s.BossX = 100;
  game.s.BossY = 200;
  game.s.BossTargetX = 100;
  game.s.BossTargetY = 200;
  // The submarine overlaps the boss, so a charge landing on the submarine's silhouette also hits
  // the boss in the same move.
  PlaceSub(1, 110, 205, 60);
  game.PaintBoard();
  const auto [x, y] = SolidPointIn(110, 205, kSubWidth, kSubHeight);
  ASSERT_GE(x, 0);
  PlaceCharge(1, x, y - 8);
  game.MoveShots();
  EXPECT_EQ(game.s.BossHits, 14);
  EXPECT_EQ(game.s.Score, 60);
  EXPECT_EQ(game.s.SubsSunk, 1);
}

TEST_F(SubRules, ABurstFiresAPairAtEveryMultipleOfFour) {
  struct Case {
    int burst;
    std::vector<int> firedAt;
  };
  // The burst counter drops by one per call, and a pair is fired when the value before the call is
  // a multiple of 4. A burst of 10 fires at 8 and 4, and a burst of 13 fires at 12, 8 and 4.
  for (const Case& c : {Case{24, {24, 20, 16, 12, 8, 4}}, Case{10, {8, 4}}, Case{13, {12, 8, 4}}}) {
    game.Start();
    game.SpawnBoss();
    game.s.BossX = 50;
    game.s.BossY = 250;
    game.s.BossBurst = static_cast<std::uint8_t>(c.burst);
    game.s.BossCooldown = 25;
    std::vector<int> fired;
    for (int i = 0; i < c.burst; ++i) {
      const int before = static_cast<int>(sounds.size());
      // The counter is read before the call, so the recorded values are the ones the pairs were
      // fired at.
      const int burst = game.s.BossBurst;
      game.BossFireControl();
      if (static_cast<int>(sounds.size()) > before) fired.push_back(burst);
    }
    EXPECT_EQ(fired, c.firedAt) << c.burst;
    EXPECT_EQ(game.s.BossBurst, 0);
    // Both pairs land in slots 1 and 2, at BossX + 17 and BossX + 55, with y between BossY + 1 and
    // BossY + 3.
    EXPECT_EQ(game.s.BossBombs[1].x, 67);
    EXPECT_EQ(game.s.BossBombs[2].x, 105);
    EXPECT_GE(game.s.BossBombs[1].y, 251);
    EXPECT_LE(game.s.BossBombs[1].y, 253);
    // The cooldown runs after the burst.
    game.BossFireControl();
    EXPECT_EQ(game.s.BossCooldown, 24);
    sounds.clear();
  }
}

TEST_F(SubRules, ABurstStartsOnlyUnderTheShipAndAfterTheCooldown) {
  // With a zero cooldown, BossX 190 starts nothing, but at 270 a burst of 10 to 24 starts and the
  // cooldown is reset to 25.
  game.SpawnBoss();
  game.s.ShipX = 200;
  game.s.BossCooldown = 0;
  game.s.BossX = 190;  // ShipX - 10 is not below it
  game.BossFireControl();
  EXPECT_EQ(game.s.BossBurst, 0);
  game.s.BossX = 270;
  game.BossFireControl();
  EXPECT_GE(game.s.BossBurst, 10);
  EXPECT_LE(game.s.BossBurst, 24);
  EXPECT_EQ(game.s.BossCooldown, 25);
}

TEST_F(SubRules, WithEveryBossBombSlotTakenNoPairIsFiredButTheSoundPlays) {
  game.SpawnBoss();
  // Every slot is full, so the step places no bomb and overwrites none, yet the firing sound still
  // plays.
  for (int slot = 1; slot <= 70; ++slot) game.s.BossBombs[slot] = BossBomb{5, 300, true};
  game.s.BossBurst = 4;
  game.BossFireStep();
  EXPECT_EQ(Count(SubSound::BossFire), 1);
  for (int slot = 1; slot <= 70; ++slot) EXPECT_EQ(game.s.BossBombs[slot].x, 5);
}

TEST_F(SubRules, BossBombsHitTheShipFromBelowOrPassTheSurface) {
  // Boss bombs rise 3 pixels per move. One within the ship's 60 pixels from ShipX hits it: it
  // costs 1 strength and leaves an explosion at (ShipX, 98). The other rises 126, 123, 120, and at
  // 117 it has passed the surface and is removed.
  game.s.ShipX = 100;
  game.s.BossBombs[1] = BossBomb{130, 126, true};  // under the ship
  game.s.BossBombs[2] = BossBomb{170, 126, true};  // outside its 60 pixels
  game.MoveBossBombs();
  EXPECT_FALSE(game.s.BossBombs[1].active);
  EXPECT_EQ(game.s.Strength, 19);
  EXPECT_EQ(game.s.SubExplosions[1].x, 100);
  EXPECT_EQ(game.s.SubExplosions[1].y, 98);
  EXPECT_TRUE(game.s.BossBombs[2].active);
  EXPECT_EQ(game.s.BossBombs[2].y, 123);
  game.MoveBossBombs();
  EXPECT_TRUE(game.s.BossBombs[2].active);
  game.MoveBossBombs();
  EXPECT_FALSE(game.s.BossBombs[2].active);  // at 117
  EXPECT_EQ(game.s.Strength, 19);
}

TEST_F(SubRules, TheBossClosesOnItsTargetTwoPixelsATickAndAnOddDistanceExactly) {
  game.SpawnBoss();
  game.s.BossX = 100;
  game.s.BossY = 200;
  game.s.BossTargetX = 105;
  game.s.BossTargetY = 196;
  // The cooldown is set to 25 so BossTick moves the boss without starting a burst.
  game.s.BossCooldown = 25;
  std::vector<int> xs, ys;
  for (int i = 0; i < 3; ++i) {
    game.BossTick();
    xs.push_back(game.s.BossX);
    ys.push_back(game.s.BossY);
  }
  EXPECT_EQ(xs[0], 102);
  EXPECT_EQ(xs[1], 105);  // 104, then the last pixel
  // The y distance of 4 is covered in two 2-pixel steps, 198 then 196.
  EXPECT_EQ(ys[0], 198);
  EXPECT_EQ(ys[1], 196);
  // Reached, the target x is drawn anew near the ship.
  EXPECT_GE(game.s.BossTargetX, game.s.ShipX - 19);
  EXPECT_LE(game.s.BossTargetX, game.s.ShipX + 20);
  EXPECT_GE(game.s.BossTargetY, 130);
  EXPECT_LE(game.s.BossTargetY, 329);
}

// The drawing.

TEST_F(SubRules, TheAmmunitionIconsFollowTheAmmoCaption) {
  const Image& mine = pictures_->SpriteOf(Sprite::Mine);
  const Image& mask = pictures_->MaskOf(Sprite::Mine);
  const Image& bg = pictures_->background;
  // Icon i at (38 + 7i, 5): the background under the mask, the sprite over it.
  const auto iconShown = [&](int i) {
    for (int y = 0; y < 6; ++y) {
      for (int x = 0; x < 6; ++x) {
        const int bx = 38 + 7 * i + x;
        const std::uint32_t want = ((bg.At(bx, 5 + y) & mask.At(x, y)) | mine.At(x, y)) & kWhite;
        if ((game.Board().At(bx, 5 + y) & kWhite) != want) return false;
      }
    }
    return true;
  };
  game.s.Ammo = 7;
  game.PaintBoard();
  for (int i = 0; i < 7; ++i) EXPECT_TRUE(iconShown(i)) << i;
  game.s.Ammo = 0;
  game.PaintBoard();
  for (int i = 0; i < 7; ++i) EXPECT_FALSE(iconShown(i)) << i;
  // The HUD's Strength caption is spelled "Strenght" in the expected text.
  EXPECT_EQ(game.HudLine(0), " Ammo: ");
  EXPECT_EQ(game.HudLine(1), " Score: 0");
  EXPECT_EQ(game.HudLine(2), " Strenght: 20");
}

TEST_F(SubRules, AnExplosionShowsItsFourImagesForTwoThreeThreeAndThreeTicks) {
  // Each pass ages the explosion and then draws it. Which of the four masks matches the decoration
  // layer at the explosion's place shows the image drawn: 2, 3, 3 and 3 ticks, then the slot is
  // free.
  game.AddSubExplosion(200, 250);
  const Explosion& e = game.s.SubExplosions[1];
  std::vector<int> shown;
  for (int tick = 0; tick < 13; ++tick) {
    game.AgeExplosions();
    game.PaintBoard();
    if (!e.active) {
      shown.push_back(-1);
      continue;
    }
    // Which image's silhouette the decoration layer holds.
    int which = -1;
    for (int k = 0; k < 4; ++k) {
      const Image& mask = pictures_->MaskOf(static_cast<Sprite>(static_cast<int>(Sprite::Exp0) + k));
      bool same = true;
      for (int y = 0; y < mask.height && same; ++y) {
        for (int x = 0; x < mask.width && same; ++x) same = (game.Pic3().At(e.x + x, e.y + y) & kWhite) == (mask.At(x, y) & kWhite);
      }
      if (same) which = k;
    }
    shown.push_back(which);
  }
  EXPECT_EQ(shown, (std::vector<int>{0, 0, 1, 1, 1, 2, 2, 2, 3, 3, 3, -1, -1}));
}

TEST_F(SubRules, BombsShowAsSpecksThatKeepOnlyTheRedOfTheBackgroundOrBlack) {
  // The ship is moved to x 0, out of the specks' places. A plane bomb shows as black pixels from
  // (300, 60) to (301, 61). A boss bomb keeps only the background's red from (250, 200) to (251,
  // 202), and x 252 is left as the background.
  game.s.ShipX = 0;
  game.s.Bombs[1] = Bomb{300, 60, true, 0};
  game.s.BossBombs[1] = BossBomb{250, 200, true};
  game.PaintBoard();
  const Image& bg = pictures_->background;
  EXPECT_EQ(game.Board().At(300, 60) & kWhite, 0u);
  EXPECT_EQ(game.Board().At(301, 61) & kWhite, 0u);
  for (const auto& [x, y] : {std::pair{250, 200}, std::pair{251, 202}}) {
    EXPECT_EQ(game.Board().At(x, y) & kWhite, bg.At(x, y) & 0xFF0000);
  }
  EXPECT_EQ(game.Board().At(252, 200) & kWhite, bg.At(252, 200) & kWhite);
}

// Each drawing clears and lays over only the places drawn on; over a long game that must leave
// every pixel as a drawing on fresh layers would.
TEST_F(SubRules, ABoardDrawnOverEarlierOnesIsTheSameAsOneDrawnAfresh) {
  // The run holds Space and an arrow and swaps the arrow every 90 ticks. Strength 10000 keeps the
  // game from ending, and 15 sunk with SubJustSunk lets the boss come after 5 more sinkings.
  held = {kVkSpace, kVkLeft};
  game.s.Strength = 10000;
  game.s.SubsSunk = 15;
  game.s.SubJustSunk = true;
  for (int tick = 1; tick <= 1200; ++tick) {
    now += 29;
    if (tick % 90 == 0) held = {kVkSpace, held.count(kVkLeft) != 0 ? kVkRight : kVkLeft};
    game.Tick();
    if (tick % 100 != 0) continue;
    // A new game with empty hooks receives a copy of the state and draws it once on fresh layers.
    // All four images must match pixel for pixel.
    SubGame fresh(*pictures_, text_->Metrics(), SubHooks{});
    fresh.s = game.s;
    fresh.PaintBoard();
    EXPECT_EQ(game.Board().pixels, fresh.Board().pixels) << "tick " << tick;
    EXPECT_EQ(game.Pic1().pixels, fresh.Pic1().pixels) << "tick " << tick;
    EXPECT_EQ(game.Pic2().pixels, fresh.Pic2().pixels) << "tick " << tick;
    EXPECT_EQ(game.Pic3().pixels, fresh.Pic3().pixels) << "tick " << tick;
  }
  // More submarines must have been sunk, so the comparison has covered sinking and explosion
  // drawing.
  EXPECT_GT(game.s.SubsSunk, 15);
}

TEST_F(SubRules, ScoreSignsAreWrittenInYellowOverTheField) {
  // The sign is placed at x 160, 10 right of 150, and its value is written within a box 49 by 21
  // pixels. Yellow must appear there, and the collision layer must stay clear under it.
  game.AddSign(1000, 150, 200);
  game.PaintBoard();
  bool yellow = false;
  for (int y = 200; y < 221; ++y) {
    for (int x = 160; x < 209; ++x) yellow = yellow || (game.Board().At(x, y) & kWhite) == 0xFFFF00;
  }
  EXPECT_TRUE(yellow);
  EXPECT_FALSE(game.Solid(170, 210));  // signs are no target
}

}  // namespace
}  // namespace kv::subgame
