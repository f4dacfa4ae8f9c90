// The program on screen: the intro opens first, then the launcher, and from there the games.
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>
#include <system_error>

#include "platform/sdl/sdl_platform.h"
#include "shell/program.h"
#include "shooter/frontend/shooter.h"

int main(int argc, char** argv) {
  if (argc > 1) {
    std::cerr << "korvane: unknown option " << argv[1] << " (the program takes none)\n";
    return 2;
  }
  std::error_code ec;
  const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  const auto programDir = ec ? std::filesystem::current_path() : exe.parent_path();

  auto pictures = kv::shell::LoadProgramPictures(programDir);
  if (!pictures.ok()) {
    kv::sdl::ReportStartupError("korvane: " + pictures.error());
    return 1;
  }
  const kv::shell::ProgramPictures& shown = *pictures.value();
  // Every window takes the factor at which the game window fits the desktop.
  auto platform = kv::sdl::SdlPlatform::Create(kv::shooter::kClientWidthPx, kv::shooter::kClientHeightPx);
  if (!platform.ok()) {
    kv::sdl::ReportStartupError("korvane: " + platform.error());
    return 1;
  }
  kv::sdl::SdlPlatform& sdl = *platform.value();
  // The game seeds its random numbers from the clock, as the original did.
  kv::Random rng(static_cast<std::uint64_t>(std::time(nullptr)));
  kv::shell::Program program(sdl, rng,
                             {programDir, programDir, &shown.main, &shown.extra, &shown.shell, &shown.sub});
  // The submarine game reseeds from the clock: the time of day with the program's own clock.
  const auto started = static_cast<std::uint64_t>(std::time(nullptr));
  program.submarineSeed = [started](std::int64_t nowMs) { return started * 1000 + static_cast<std::uint64_t>(nowMs); };
  program.Start();
  return sdl.Run();
}
