// The program on screen: the intro opens first, then the launcher, and from there the games.
// With --replay FILE it plays a recorded mission instead.
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>
#include <string_view>
#include <system_error>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include "platform/files.h"
#include "platform/sdl/sdl_platform.h"
#include "shell/program.h"
#include "shell/replay_playback.h"
#include "shell/replay_store.h"
#include "shooter/frontend/shooter.h"

namespace {

// For maintainers: a folder that receives the game window's picture at each game second, live
// or in a replay, so that the two can be compared.
std::filesystem::path FramesFolder() {
  const char* folder = std::getenv("KORVANE_REPLAY_FRAMES");
  return folder != nullptr ? std::filesystem::path(folder) : std::filesystem::path();
}

#ifdef __EMSCRIPTEN__
// In the browser the player's files live in its storage, which the page mounts at /save; a first
// visit starts from the files the program folder ships with.
std::filesystem::path BrowserDataFolder(const std::filesystem::path& programDir) {
  constexpr std::size_t kMostDataFileBytes = 1u << 20;
  const std::filesystem::path saved = "/save";
  for (const char* name : {"custom.cfg", "HiScore.txt", "data.dat"}) {
    const kv::files::FileBytes shipped = kv::files::ReadRegularFile(programDir / name, kMostDataFileBytes);
    if (shipped.ok()) kv::files::WriteFileAtomically(saved / name, shipped.bytes, kv::files::Existing::Keep);
  }
  return saved;
}
#endif

}  // namespace

constexpr std::string_view kHelp =
    "Usage: korvane [--replay FILE]\n"
    "  (no option)     the intro, the launcher, and from there the games\n"
    "  --replay FILE   play a recorded mission (replays/ beside the data files)\n"
    "  --help          this text\n"
    "\n"
    "Keys in every window:\n"
    "  Alt+Enter, F11  fullscreen on and off\n"
    "  F12             save the window's picture in screenshots/ beside the data files\n"
    "While a replay plays:\n"
    "  Escape leaves, Space pauses, Right arrow switches between normal and 4x speed\n"
    "A game controller works as the keys: d-pad or left stick the directions, A fire, B or X the\n"
    "special weapon, Start Escape; in menus A is Enter and B Escape.\n";

int main(int argc, char** argv) {
  std::filesystem::path replayFile;
  if (argc == 2 && (std::string_view(argv[1]) == "--help" || std::string_view(argv[1]) == "-h")) {
    std::cout << kHelp;
    return 0;
  }
  if (argc == 3 && std::string_view(argv[1]) == "--replay") {
    replayFile = argv[2];
  } else if (argc == 2 && std::string_view(argv[1]) == "--replay") {
    std::cerr << "korvane: --replay needs the replay's file\n";
    return 2;
  } else if (argc > 1) {
    std::cerr << "korvane: unknown option " << argv[1] << " (see korvane --help)\n";
    return 2;
  }
#ifdef __EMSCRIPTEN__
  // The page unpacks the program folder here.
  const std::filesystem::path programDir = "/korvane";
  const std::filesystem::path dataDir = BrowserDataFolder(programDir);
#else
  std::error_code ec;
  const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  const auto programDir = ec ? std::filesystem::current_path() : exe.parent_path();
  const std::filesystem::path dataDir = programDir;
#endif

  std::unique_ptr<kv::shell::Replay> replay;
  if (!replayFile.empty()) {
    auto loaded = kv::shell::LoadReplay(replayFile);
    if (!loaded.ok()) {
      kv::sdl::ReportStartupError("korvane: " + loaded.error());
      return 2;
    }
    replay = std::make_unique<kv::shell::Replay>(std::move(loaded.value()));
  }

  auto pictures = kv::shell::LoadProgramPictures(programDir);
  if (!pictures.ok()) {
    kv::sdl::ReportStartupError("korvane: " + pictures.error());
    return 1;
  }
  const kv::shell::ProgramPictures& shown = *pictures.value();
  // Every window takes the factor at which the game window fits the desktop, or the one the
  // player left them at last time.
  const kv::WindowPrefs prefs = kv::LoadWindowPrefs(programDir, std::cerr);
  auto platform = kv::sdl::SdlPlatform::Create(kv::shooter::kClientWidthPx, kv::shooter::kClientHeightPx, prefs);
  if (!platform.ok()) {
    kv::sdl::ReportStartupError("korvane: " + platform.error());
    return 1;
  }
  kv::sdl::SdlPlatform& sdl = *platform.value();
  sdl.SetScreenshotFolder(dataDir / "screenshots");
  const kv::shell::ProgramFiles files{programDir, dataDir, &shown.main, &shown.extra, &shown.shell, &shown.sub};
  const std::filesystem::path frames = FramesFolder();
  // The windows as the player leaves them are what the next run opens.
  const auto remember = [&sdl, &programDir, &prefs] {
    const kv::WindowPrefs now = sdl.Prefs();
    if (now == prefs) return;
    if (auto saved = kv::SaveWindowPrefs(programDir, now); !saved.ok()) {
      std::cerr << "korvane: the window settings were not saved: " << saved.error() << "\n";
    }
  };
  if (replay) {
    const int status = kv::shell::PlayReplay(sdl, *replay, files, frames);
    remember();
    return status;
  }

  // The game seeds its random numbers from the clock, as the original did.
  kv::Random rng(static_cast<std::uint64_t>(std::time(nullptr)));
  kv::shell::Program program(sdl, rng, files);
  // The submarine game reseeds from the clock: the time of day with the program's own clock.
  const auto started = static_cast<std::uint64_t>(std::time(nullptr));
  program.submarineSeedBase = started * 1000;
  // Every mission is kept as a replay in the folder replays/ beside the data files.
  program.onReplay = [&dataDir](const kv::shell::Replay& r) {
    auto stored = kv::shell::StoreReplay(dataDir, r, std::time(nullptr));
    if (!stored.ok()) std::cerr << "korvane: the replay was not saved: " << stored.error() << "\n";
  };
  if (!frames.empty()) {
    program.onGameSecond = [&sdl, frames](const kv::ui::Window& w, int second) {
      kv::shell::SaveSecondFrame(sdl, w, second, frames);
    };
  }
  program.Start();
  const int status = sdl.Run();
  program.EndRecording();
  remember();
#ifdef __EMSCRIPTEN__
  // The page outlives the program: it is told, so that it does not go on showing the last window.
  EM_ASM({ if (Module.onGameEnd) Module.onGameEnd($0); }, status);
#endif
  return status;
}
