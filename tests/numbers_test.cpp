/*
 * Checks the arithmetic helpers and the seeded random source against worked cases: 16-bit and
 * 32-bit wraparound, round-half-to-even for reals and for exact integer ratios, a modulo that
 * keeps the dividend's sign, -1/0 flags, and the spread of Random's draws. Most tests compare
 * exact results for fixed inputs. The two random tests take many draws from fixed seeds and
 * compare frequencies within 0.01.
 */
#include "platform/numbers.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/random.h"

namespace kv {
namespace {

TEST(NumberRules, SixteenBitValuesWrap) {
  i16 v = 32767;
  // 32767 + 1 is computed as an int, giving 32768, one past the i16 range, so Wrap16 turns it into
  // -32768. The next step goes back across the same boundary.
  v = Wrap16(v + 1);
  EXPECT_EQ(v, -32768);
  v = Wrap16(v - 1);
  EXPECT_EQ(v, 32767);
  // 65536 + 5 lies one whole 16-bit cycle above 5, so it wraps to 5. -32769 lies one below the
  // bottom and lands on the top.
  EXPECT_EQ(Wrap16(65536 + 5), 5);
  EXPECT_EQ(Wrap16(-32769), 32767);
}

TEST(NumberRules, ThirtyTwoBitValuesWrap) {
  // Overflow past either end of the 32-bit range comes round to the other end, while ordinary sums
  // are untouched.
  EXPECT_EQ(Add32(2147483647, 1), -2147483647 - 1);
  EXPECT_EQ(Add32(-2147483647 - 1, -1), 2147483647);
  EXPECT_EQ(Add32(-300, 1), -299);
}

TEST(NumberRules, RealsRoundHalfToEven) {
  struct Case {
    double in;
    i64 out;
  };
  const Case cases[] = {{2.5, 2},   {3.5, 4},   {-2.5, -2}, {-3.5, -4}, {0.5, 0},        {1.5, 2},
                        {2.4999, 2}, {2.5001, 3}, {-0.5, 0},  {277.5, 278}, {-532.5, -532}, {0.0, 0},
                        {7.0, 7},   {-7.2, -7}, {-7.8, -8}};
  // Exact halves go to the even neighbour in both signs, so -2.5 gives -2. Anything off the half,
  // like 2.4999 or -7.8, rounds to the nearer integer.
  for (const Case& c : cases) EXPECT_EQ(RoundHalfEven(c.in), c.out) << c.in;
}

TEST(NumberRules, ExactQuotientsRoundHalfToEven) {
  struct Case {
    i64 n, d, out;
  };
  // 11 * 1215 = 13365, and 13365 / 30 is exactly 445.5, so half-even gives 446. 13 * 1215 / 30 =
  // 526.5 gives 526. A negative divisor flips the sign: 5 / -2 = -2.5 gives -2.
  const Case cases[] = {
      {891, 2, 446},          {889, 2, 444},  {5, 2, 2},     {7, 2, 4},     {-5, 2, -2},    {-7, 2, -4},
      {5, -2, -2},            {10, 4, 2},     {11, 4, 3},    {9, 4, 2},     {0, 7, 0},      {-1, 3, 0},
      {11 * 1215, 30, 446},  // a boss at 11 of 30 hit points: a double makes this 445.49999...
      {13 * 1215, 30, 526},
  };
  for (const Case& c : cases) EXPECT_EQ(RoundHalfEvenRatio(c.n, c.d), c.out) << c.n << " / " << c.d;
}

TEST(NumberRules, RealToSixteenBitRoundsThenWraps) {
  EXPECT_EQ(ToI16(32767.5), -32768);  // rounds to 32768, which wraps
  EXPECT_EQ(ToI16(1440.5), 1440);
}

TEST(NumberRules, ModKeepsTheSignOfTheDividend) {
  // This follows the sign of C++'s %: -9 mod 10 stays -9 rather than 1, and a negative divisor
  // does not change the sign of the result.
  EXPECT_EQ(Mod(-9, 10), -9);
  EXPECT_EQ(Mod(9, 10), 9);
  EXPECT_EQ(Mod(-300, 10), 0);
  EXPECT_EQ(Mod(21, 10), 1);
  EXPECT_EQ(Mod(9, -10), 9);
}

TEST(NumberRules, FlagsAreMinusOneAndZero) {
  EXPECT_EQ(Flag(true), -1);
  EXPECT_EQ(Flag(false), 0);
}

TEST(RandomSource, UniformInHalfOpenUnitIntervalAndReproducible) {
  Random a(42), b(42), c(43);
  double sum = 0;
  bool differs = false;
  for (int i = 0; i < 20000; ++i) {
    const double x = a.Next();
    ASSERT_GE(x, 0.0);
    ASSERT_LT(x, 1.0);
    ASSERT_EQ(x, b.Next());
    // The same seed must give the same sequence. Seed 43 needs to differ at least once, or the
    // seed would have no effect.
    if (x != c.Next()) differs = true;
    sum += x;
  }
  EXPECT_TRUE(differs);
  // The mean of 20000 uniform draws on [0, 1) should be near 0.5.
  EXPECT_NEAR(sum / 20000, 0.5, 0.01);
}

// R(2, 28) gives 28, 29, 30 with chances 1/4, 1/2, 1/4; R(4, 0) gives 0..4 with 1/8, 1/4, 1/4, 1/4, 1/8.
TEST(RandomSource, RoundedRangesHaveHalfWeightEnds) {
  Random rng(7);
  int a[3] = {0, 0, 0};
  int b[5] = {0, 0, 0, 0, 0};
  const int n = 80000;
  for (int i = 0; i < n; ++i) {
    // Both the range and the frequencies are checked, so an off-by-one end would show either as an
    // out-of-range value or as a wrong weight.
    const i64 x = rng.R(2, 28);
    ASSERT_GE(x, 28);
    ASSERT_LE(x, 30);
    ++a[x - 28];
    const i64 y = rng.R(4, 0);
    ASSERT_GE(y, 0);
    ASSERT_LE(y, 4);
    ++b[y];
  }
  EXPECT_NEAR(a[0] / double(n), 0.25, 0.01);
  EXPECT_NEAR(a[1] / double(n), 0.50, 0.01);
  EXPECT_NEAR(a[2] / double(n), 0.25, 0.01);
  EXPECT_NEAR(b[0] / double(n), 0.125, 0.01);
  EXPECT_NEAR(b[2] / double(n), 0.25, 0.01);
  EXPECT_NEAR(b[4] / double(n), 0.125, 0.01);
}

}  // namespace
}  // namespace kv
