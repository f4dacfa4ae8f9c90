#pragma once
// A replay played in the real window: the session before the mission at full speed and undrawn,
// then the mission at the speed it was played, with sound. Escape leaves, Space pauses, the
// Right arrow switches between normal and four times the speed.
#include <filesystem>

#include "platform/sdl/sdl_platform.h"
#include "shell/program.h"
#include "shell/replay.h"

namespace kv::shell {

// framesDir, when given, receives the window's picture at each whole game second.
int PlayReplay(sdl::SdlPlatform& sdl, const Replay& replay, const ProgramFiles& files,
               const std::filesystem::path& framesDir);

// The window's picture at a game second, saved as framesDir/second-NNNN.png.
void SaveSecondFrame(const sdl::SdlPlatform& sdl, const ui::Window& w, int second,
                     const std::filesystem::path& framesDir);

}  // namespace kv::shell
