// The submarine game's tick with every table full: PaintBoard alone, and a whole tick (the
// rules, then PaintBoard). The tick's budget is 29 ms.
#include <benchmark/benchmark.h>

#include "platform/headless/headless_platform.h"
#include "subgame/sub_game.h"
#include "tests/sub_full_load.h"

namespace {

using namespace kv;
using namespace kv::subgame;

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
  const SubState full = kv::testing::FullSubState();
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
