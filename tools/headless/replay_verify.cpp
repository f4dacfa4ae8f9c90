// korvane-headless --replay FILE [--verify]: a replay played on the virtual clock.
#include "shell/replay_run.h"
#include "shell/replay_store.h"
#include "tools/headless/interrupt.h"
#include "tools/headless/runner.h"
#include "tools/headless/shell_run.h"
#include "tools/headless/sub_trace.h"
#include "tools/headless/trace.h"

namespace kv::headless {

// Plays the replay's recorded inputs on the virtual clock up to its end, then, with --verify,
// compares the play with the recording; returns 2 when loading, opening or writing fails and 3
// when the play differs.
int RunReplay(const RunOptions& opt, std::ostream& err) {
  auto replay = shell::LoadReplay(opt.replay);
  if (!replay.ok()) {
    err << "korvane-headless: " << replay.error() << "\n";
    return 2;
  }
  const shell::Replay& r = replay.value();
  auto opened = OpenHeadlessProgram(opt, err);
  if (!opened) return 2;
  HeadlessPlatform& hp = *opened->platform;
  // Moves the virtual clock to the setup's creation time before the run opens.
  hp.RunUntil(r.setup.created);
  // Comes before ReplayRun::Open and any thread it may start, so every later thread also holds the
  // signals back and only RemoveOnInterrupt's waiter receives them.
  HoldInterrupts();
  auto run = shell::ReplayRun::Open(hp, r, opened->Files(opt));
  if (!run.ok()) {
    err << "korvane-headless: " << opt.replay.string() << ": " << run.error() << "\n";
    return 2;
  }
  shell::ReplayRun& playing = *run.value();
  RemoveOnInterrupt(playing.DataDir());
  TraceFile trace;
  if (!trace.Open(opt.trace, err)) return 2;
  std::vector<std::string> noSounds;
  playing.Tap().onTick = [&] {
    if (!trace.IsOpen()) return;
    if (const shooter::Shooter* game = playing.Shooter()) trace.Line(TraceLine(*game, hp.NowMs()));
    if (const subgame::Form1* sub = playing.Submarine()) trace.Line(SubTraceLine(*sub, hp.NowMs(), noSounds));
  };
  bool failed = false;
  // Each screenshot is queued as an action at its time, so it is taken inside the run at that
  // millisecond; opt.screenshots is already sorted by time.
  for (const Screenshot& shot : opt.screenshots) {
    KeyEvent take;
    take.t = shot.t;
    take.what = KeyEvent::What::Action;
    // A failed save only sets failed, which is checked after the run, so the replay still plays to
    // its end.
    take.action = [&hp, &err, &failed, &playing, shot] {
      auto saved = SavePng(shot.file, hp.Render(playing.GameWindow()));
      if (!saved.ok()) {
        err << "korvane-headless: " << saved.error() << "\n";
        failed = true;
      }
    };
    hp.QueueKey(take);
  }
  hp.RunUntil(r.end);
  playing.ReachedEnd();
  if (failed || !trace.Close(err)) return 2;
  if (!opt.verify) return 0;
  // Compare reports the first game second that differs and what differed there.
  if (const auto differs = playing.Compare()) {
    err << "korvane-headless: " << opt.replay.string() << ": game second " << differs->second << " differs ("
        << differs->what << ")\n";
    return 3;
  }
  return 0;
}

}  // namespace kv::headless
