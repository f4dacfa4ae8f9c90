#include "shell/replay_playback.h"

#include <cstdio>
#include <iostream>

#include "shell/replay_run.h"

namespace kv::shell {

namespace {

constexpr int kEscape = 27;
constexpr int kSpace = 32;
constexpr int kRight = 39;
constexpr int kFastRate = 4;

}  // namespace

void SaveSecondFrame(const sdl::SdlPlatform& sdl, const ui::Window& w, int second,
                     const std::filesystem::path& framesDir) {
  char name[32];
  std::snprintf(name, sizeof name, "second-%04d.png", second);
  auto saved = SavePng(framesDir / name, sdl.Render(w));
  if (!saved.ok()) std::cerr << "korvane: " << saved.error() << "\n";
}

namespace {

// The replay on the clock now in place, which stands at its creation time.
int PlayOnItsClock(sdl::SdlPlatform& sdl, const Replay& replay, const ProgramFiles& files,
                   const std::filesystem::path& framesDir, bool& left) {
  auto opened = ReplayRun::Open(sdl, replay, files);
  if (!opened.ok()) {
    sdl::ReportStartupError("korvane: the replay cannot be played: " + opened.error());
    return 2;
  }
  ReplayRun& run = *opened.value();
  if (!framesDir.empty()) {
    run.Tap().onSecond = [&sdl, &run, framesDir](int second) { SaveSecondFrame(sdl, run.GameWindow(), second, framesDir); };
  }
  bool paused = false;
  int rate = 1;
  const auto showState = [&] {
    sdl.SetCaptionNote(paused ? " [replay, paused]" : rate == kFastRate ? " [replay, 4x]" : " [replay]");
  };
  sdl.grabInput = [&](sdl::SdlPlatform::PlayerInput what, int vk) {
    using In = sdl::SdlPlatform::PlayerInput;
    if (what == In::Close || (what == In::KeyDown && vk == kEscape)) {
      left = true;
      sdl.Quit();
      return;
    }
    if (what != In::KeyDown) return;
    if (vk == kSpace) {
      paused = !paused;
    } else if (vk == kRight) {
      rate = rate == kFastRate ? 1 : kFastRate;
    } else {
      return;
    }
    sdl.SetClockRate(paused ? 0 : rate);
    showState();
  };
  showState();
  // Up to the mission's start nothing is drawn and nobody waits.
  sdl.RunAheadTo(replay.start);
  sdl.SetLogicalNow(replay.start);
  sdl.WaitUntil(replay.end);
  if (!sdl.QuitRequested()) {
    run.ReachedEnd();
    // The recording ends here: the picture stays as it was until the player leaves.
    sdl.SetClockRate(0);
    sdl.SetCaptionNote(" [replay ended, Escape leaves]");
    sdl.Run();
  }
  return 0;
}

}  // namespace

int PlayReplay(sdl::SdlPlatform& sdl, const Replay& replay, const ProgramFiles& files,
               const std::filesystem::path& framesDir, bool backToCaller) {
  TimerScheduler clock;
  clock.SetNow(replay.setup.created);
  sdl.UseTimers(&clock);
  bool left = false;
  const int status = PlayOnItsClock(sdl, replay, files, framesDir, left);
  sdl.grabInput = nullptr;
  sdl.SetCaptionNote({});
  sdl.SetClockRate(1);
  sdl.UseTimers(nullptr);
  // Leaving the replay ends only the replay when it was watched from inside the program.
  if (left && backToCaller) sdl.CancelQuit();
  return status;
}

}  // namespace kv::shell
