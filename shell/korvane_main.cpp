// The program on screen: the intro opens first, then the launcher, and from there the games.
// With --replay FILE it plays a recorded mission instead.
#include <cstdlib>
#include <ctime>
#include <chrono>
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

#include "shell/page_replays.h"
#endif

#include "platform/sdl/sdl_platform.h"
#include "shell/command_line.h"
#include "shell/folders.h"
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
// In the browser the player's files live in its storage, which the page mounts at /save; the page
// unpacks the program folder at /korvane. A first visit starts from the files the game ships with.
kv::shell::Folders BrowserFolders() {
  kv::shell::Folders f;
  f.gameFiles = "/korvane";
  f.playerFiles = "/save";
  f.settings = f.gameFiles;
  f.chosen = true;
  return f;
}
#endif

}  // namespace

constexpr std::string_view kHelp =
    "Usage: korvane [--data-dir DIR] [[--replay] FILE]\n"
    "  (no option)     the intro, the launcher, and from there the games\n"
    "  --replay FILE   play a recorded mission (kept in replays/ among the player's files);\n"
    "                  a FILE named alone is played the same way\n"
    "  --data-dir DIR  keep the player's files (keys, reports, high scores, replays,\n"
    "                  screenshots, window settings) in DIR\n"
    "  --version       the version and the folders in use\n"
    "  --help          this text\n"
    "\n"
    "Keys in every window:\n"
    "  Alt+Enter, F11  fullscreen on and off\n"
    "  F12             save the window's picture in screenshots/ among the player's files\n"
    "While a replay plays:\n"
    "  Escape leaves, Space pauses, Right arrow switches between normal and 4x speed\n"
    "A game controller works as the keys: d-pad or left stick the directions, A fire, B or X the\n"
    "special weapon, Start Escape; in menus A is Enter and B Escape.\n";

int main(int argc, char** argv) {
  auto parsed = kv::shell::ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
  if (!parsed.ok()) {
    std::cerr << "korvane: " << parsed.error() << " (see korvane --help)\n";
    return 2;
  }
  const kv::shell::CommandLine& command = parsed.value();
  if (command.help) {
    std::cout << kHelp;
    return 0;
  }
#ifdef __EMSCRIPTEN__
  const kv::shell::Folders folders = BrowserFolders();
#else
  auto found = kv::shell::FindFolders(kv::shell::ExecutableFolder(), kv::shell::ReadEnvironment(), command.dataDir);
  if (!found.ok()) {
    kv::sdl::ReportStartupError("korvane: " + found.error());
    return 1;
  }
  const kv::shell::Folders& folders = found.value();
#endif
  if (command.version) {
    std::cout << "korvane " << kv::shell::ProgramVersion() << "\n" << kv::shell::DescribeFolders(folders, true);
    return 0;
  }
  if (auto prepared = kv::shell::PrepareFolders(folders); !prepared.ok()) {
    kv::sdl::ReportStartupError("korvane: " + prepared.error());
    return 1;
  }
  // What a write killed midway left behind (a minute old: not another copy's, still writing).
  for (const std::filesystem::path& folder : {folders.playerFiles, folders.playerFiles / "replays", folders.settings}) {
    kv::files::RemoveStaleTemporaries(folder, std::chrono::minutes(1));
  }
  const std::filesystem::path& programDir = folders.gameFiles;
  const std::filesystem::path& dataDir = folders.playerFiles;
  const std::filesystem::path& replayFile = command.replay;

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
  const kv::WindowPrefs prefs = kv::LoadWindowPrefs(folders.settings, std::cerr);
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
  const auto remember = [&sdl, &folders, &prefs] {
    const kv::WindowPrefs now = sdl.Prefs();
    if (now == prefs) return;
    if (auto saved = kv::SaveWindowPrefs(folders.settings, now); !saved.ok()) {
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
  // Every mission is kept as a replay in the folder replays/ among the player's files.
  program.onReplay = [&dataDir](const kv::shell::Replay& r) {
    auto stored = kv::shell::StoreReplay(dataDir, r, std::time(nullptr));
    if (!stored.ok()) std::cerr << "korvane: the replay was not saved: " << stored.error() << "\n";
  };
  // A replay chosen in the Records window plays as --replay plays one, then the window returns.
  program.watchReplay = [&sdl, &files, frames](const std::filesystem::path& file) {
    auto loaded = kv::shell::LoadReplay(file);
    if (!loaded.ok()) {
      sdl.MessageBox(loaded.error(), "Records");
      return;
    }
    kv::shell::PlayReplay(sdl, loaded.value(), files, frames, true);
  };
#ifdef __EMSCRIPTEN__
  program.downloadReplay = kv::shell::DownloadFromPage;
  program.chooseReplayFile = kv::shell::ChooseReplayInPage;
#endif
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
