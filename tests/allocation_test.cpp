// The frame tick allocates nothing, even with every table full.
#include <gtest/gtest.h>

#include <cstdlib>
#include <new>

#include "platform/headless/headless_platform.h"
#include "shooter/core/frame_loop.h"
#include "subgame/sub_game.h"
#include "tests/full_load.h"
#include "tests/shooter_fixture.h"
#include "tests/sub_full_load.h"

namespace {
// Counting is switched on only around the ticks under test.
bool gCounting = false;
long gAllocations = 0;
}  // namespace

// Replacing the global allocation functions: malloc and free are the matching pair here.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(std::size_t n) {
  if (gCounting) ++gAllocations;
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t n) { return operator new(n); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
// The nothrow forms too, so that every new and delete of the program meets its own partner.
void* operator new(std::size_t n, const std::nothrow_t&) noexcept {
  if (gCounting) ++gAllocations;
  return std::malloc(n ? n : 1);
}
void* operator new[](std::size_t n, const std::nothrow_t& t) noexcept { return operator new(n, t); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }

namespace kv::testing {
namespace {

TEST_F(ShooterTest, AFullLoadTickAllocatesNothing) {
  shooter::Shooter& g = OpenPlaying(33, 2);
  FillEveryTable(g);
  g.st.FrameCount = 2000;        // between the script's keys: a plain tick
  shooter::tmOneFrame_Timer(g);  // settle anything that is sized on first use
  gAllocations = 0;
  gCounting = true;
  for (int i = 0; i < 50; ++i) shooter::tmOneFrame_Timer(g);
  gCounting = false;
  EXPECT_EQ(gAllocations, 0);
  EXPECT_EQ(g.tick.starsMoved, 1001);
}

TEST(SubmarineTick, AFullLoadTickAllocatesNothing) {
  auto pictures = subgame::LoadSubPictures(KV_PROGRAM_DIR);
  ASSERT_TRUE(pictures.ok()) << pictures.error();
  auto platform = headless::HeadlessPlatform::Create();
  ASSERT_TRUE(platform.ok()) << platform.error();
  std::int64_t now = 100000;
  int sounds = 0;
  subgame::SubGame game(pictures.value(), platform.value()->Metrics(),
                        subgame::SubHooks{[&now] { return now; }, [&now] { return static_cast<std::uint64_t>(now); },
                                          [](int) { return true; }, [&sounds](subgame::SubSound) { ++sounds; }, [] {}});
  game.Start();
  const subgame::SubState full = FullSubState();
  const auto fullTicks = [&](int n) {
    for (int i = 0; i < n; ++i) {
      game.s = full;
      now += 29;
      game.Tick();
    }
  };
  fullTicks(20);  // settle what is sized on first use: the glyphs the texts come to show
  gAllocations = 0;
  gCounting = true;
  fullTicks(50);
  gCounting = false;
  EXPECT_EQ(gAllocations, 0);
  EXPECT_GT(sounds, 0);
}

TEST(CountingAllocator, CountsWhenOn) {
  gAllocations = 0;
  gCounting = true;
  void* p = ::operator new(16);  // an explicit call cannot be elided
  gCounting = false;
  ::operator delete(p);
  EXPECT_EQ(gAllocations, 1);
}

}  // namespace
}  // namespace kv::testing
