// The submarine game's tick with every table full: PaintBoard alone, and a whole tick (the
// rules, then PaintBoard). The tick's budget is 29 ms.
#include <benchmark/benchmark.h>

#include "platform/headless/headless_platform.h"
#include "subgame/sub_game.h"

namespace {

using namespace kv;
using namespace kv::subgame;

// Every slot of every table in use, spread over the field, and the boss present.
SubState FullState() {
  SubState s;
  s.Strength = 30000;
  for (int i = 1; i <= 30; ++i) {
    s.Charges[i] = Charge{static_cast<i16>(13 * i), static_cast<i16>(130 + 7 * i), true};
    s.Subs[i] = Submarine{static_cast<i16>(12 * i), static_cast<i16>(140 + 6 * i), true, 40, static_cast<i16>(1 + i % 2),
                          static_cast<i16>(1 + i % 3), static_cast<i16>(i % 4 == 0 ? 3 : 0)};
    s.Bombs[i] = Bomb{static_cast<i16>(11 * i), static_cast<i16>(40 + 2 * i), true, 20000};
  }
  for (int i = 1; i <= 10; ++i) {
    s.Planes[i] = Plane{static_cast<i16>(35 * i), static_cast<i16>(5 + 3 * i), true, static_cast<i16>(1 + i % 2), 4, 3,
                        true};
    s.SubExplosions[i] = Explosion{static_cast<i16>(30 * i), static_cast<i16>(150 + 10 * i), true,
                                   static_cast<i16>(i % 11)};
    s.Signs[i] = Sign{static_cast<i16>(100 * i), static_cast<i16>(30 * i), static_cast<i16>(200 + 5 * i), 50};
  }
  for (int i = 1; i <= 70; ++i) s.BossBombs[i] = BossBomb{static_cast<i16>(5 * i), static_cast<i16>(200 + i), true};
  s.ChargesInFlight = 30;
  s.SubsAfloat = 30;
  s.PlanesAloft = 10;
  s.BombsInFlight = 30;
  s.BossActive = true;
  s.BossX = 150;
  s.BossY = 250;
  s.BossTargetX = 180;
  s.BossTargetY = 280;
  s.BossHits = 15;
  s.IgnoreKeysOnce = false;
  return s;
}

void SubTick(benchmark::State& state) {
  auto pictures = LoadSubPictures(KV_PROGRAM_DIR);
  auto platform = headless::HeadlessPlatform::Create();
  if (!pictures.ok() || !platform.ok()) {
    state.SkipWithError("pictures or fonts missing: build the program folder first");
    return;
  }
  std::int64_t now = 100000;
  SubGame game(pictures.value(), platform.value()->Metrics(),
               SubHooks{[&now] { return now; }, [&now] { return static_cast<std::uint64_t>(now); },
                        [](int) { return false; }, [](SubSound) {}, [] {}});
  game.Start();
  const SubState full = FullState();
  const bool wholeTick = state.range(0) != 0;
  game.s = full;
  game.PaintBoard();
  for (auto _ : state) {
    // Back to full load each time, so that no tick runs on emptied tables.
    game.s = full;
    now += 29;
    if (wholeTick) {
      game.Tick();
    } else {
      game.PaintBoard();
    }
    benchmark::DoNotOptimize(game.Board().pixels.data());
  }
  state.SetItemsProcessed(state.iterations());
}

BENCHMARK(SubTick)->ArgName("whole_tick")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
