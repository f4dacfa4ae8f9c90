#pragma once
// A replay played in the real window: the session before the mission at full speed and undrawn,
// then the mission at the speed it was played, with sound. Escape or the close box leaves, Space
// pauses, the Right arrow switches between normal and four times the speed.
#include <filesystem>

#include "platform/sdl/sdl_platform.h"
#include "shell/program.h"
#include "shell/replay.h"

namespace kv::shell {

// The replay runs on a clock of its own; the program's stands still meanwhile. framesDir, when
// given, receives the window's picture at each whole game second. Leaving the replay quits the
// program, unless backToCaller (watched from the Records window): then it only ends the replay.
int PlayReplay(sdl::SdlPlatform& sdl, const Replay& replay, const ProgramFiles& files,
               const std::filesystem::path& framesDir, bool backToCaller = false);

// The window's picture at a game second, saved as framesDir/second-NNNN.png.
void SaveSecondFrame(const sdl::SdlPlatform& sdl, const ui::Window& w, int second,
                     const std::filesystem::path& framesDir);

}  // namespace kv::shell
