#pragma once
// The whole program on any platform: the intro, then the launcher, and from there the settings
// dialog with the main or the extra game, or the piano; the program-wide stores they share.
// The real program and the headless runner both drive this one road.
#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

#include "piano/piano_window.h"
#include "platform/platform.h"
#include "shell/intro_window.h"
#include "shell/launcher_window.h"
#include "shell/program_stores.h"
#include "shell/records_window.h"
#include "shell/replay.h"
#include "shell/session_tap.h"
#include "shell/settings_dialog.h"
#include "shell/shell_pictures.h"
#include "shooter/frontend/image_set.h"
#include "shooter/frontend/shooter.h"
#include "subgame/game_window.h"
#include "subgame/sub_pictures.h"

namespace kv::shell {

// Every picture the program shows, read once at start-up: both shooters' sets (the extra game
// sharing the lists it takes over), the intro's and launcher's, and the submarine game's.
struct ProgramPictures {
  shooter::ImageSet main;
  shooter::ImageSet extra;
  ShellPictures shell;
  subgame::SubPictures sub;
};
// A missing or wrongly sized picture is an error naming the file.
Result<std::unique_ptr<ProgramPictures>> LoadProgramPictures(const std::filesystem::path& programDir);

struct ProgramFiles {
  std::filesystem::path programDir;  // pictures, sounds and music
  std::filesystem::path dataDir;     // custom.cfg, HiScore.txt and data.dat
  const shooter::ImageSet* mainImages = nullptr;
  const shooter::ImageSet* extraImages = nullptr;
  const ShellPictures* pictures = nullptr;
  const subgame::SubPictures* subPictures = nullptr;
};

class Program {
 public:
  Program(Platform& platform, Random& rng, ProgramFiles files);
  ~Program();
  Program(const Program&) = delete;
  Program& operator=(const Program&) = delete;

  // The intro opens, as when the program starts.
  void Start();
  // A fresh launcher opens, its entries locked again.
  void OpenLauncher();
  // The piano opens, as the launcher's entry opens it.
  void OpenPiano();
  // The submarine game opens, as the launcher's entry opens it.
  void OpenSubmarineGame();
  // The Records window opens over the launcher, which waits hidden until it closes.
  void OpenRecords();

  ProgramStores stores;
  FormOptimize dialog;

  IntroForm* Intro() const { return intro_.get(); }
  Form2* Launcher() const { return launchers_.empty() ? nullptr : launchers_.back().get(); }
  shooter::Shooter* Game() const { return game_.get(); }
  piano::FrmMain* Piano() const { return piano_.get(); }
  subgame::Form1* Submarine() const { return submarine_.get(); }
  RecordsWindow* Records() const { return records_.get(); }

  // Plays a replay file chosen in the Records window and returns once it is over or the player
  // left it; the Records window is hidden meanwhile. Unset, Watch does nothing.
  std::function<void(const std::filesystem::path&)> watchReplay;
  // The page's own: a replay file saved through the browser, and one picked from the disk.
  std::function<void(const std::filesystem::path&)> downloadReplay;
  std::function<std::optional<std::filesystem::path>()> chooseReplayFile;

  // The submarine game seeds its random numbers from this plus the clock's reading. By default
  // the reading alone; the real program adds the time of day.
  std::uint64_t submarineSeedBase = 0;

  // When set, every game window's session is recorded and, after each of its missions, its
  // replay handed over here (never from inside a tick).
  std::function<void(const Replay&)> onReplay;
  // Told at each whole second of a recorded game window's session.
  std::function<void(const ui::Window&, int second)> onGameSecond;
  // Ends the recording of the sessions still open (the run is over) and hands over what they hold.
  void EndRecording();
  // Told when a submarine game window has been created, before it is shown.
  std::function<void(subgame::Form1&)> onSubmarineCreated;

  // Told when a shooter window has been created and loaded, before it is shown.
  std::function<void(shooter::Shooter&)> onGameCreated;
  // Told of every drawing of a launcher's shrinking logo.
  std::function<void(const LogoDrawing&)> onLogo;

 private:
  void StartGame(const shooter::GameDefinition& def, const shooter::ImageSet& images, const DialogReadout& chosen);

  // A recorded game window: its tap, how it was set up, and how many of its missions were handed over.
  struct Recording {
    std::unique_ptr<SessionTap> tap;
    SessionSetup setup;
    std::size_t handedOver = 0;
  };
  std::unique_ptr<Recording> Record(std::unique_ptr<GameProbe> probe, SessionSetup setup, const ui::Window& window);
  void HandOver(Recording* recording);
  void HandOverAll();
  void DropLeftGames();

  Platform& platform_;
  Random& rng_;
  ProgramFiles files_;
  std::unique_ptr<IntroForm> intro_;
  // Closed launchers stay until their zoom loop has returned.
  std::vector<std::unique_ptr<Form2>> launchers_;
  std::unique_ptr<Recording> gameRecording_;
  std::unique_ptr<shooter::Shooter> game_;
  // A piano that was left stays until the next one opens: it is left from its own button.
  std::unique_ptr<piano::FrmMain> piano_;
  // Likewise the submarine game, left from its own Exit picture or from inside its tick.
  std::unique_ptr<Recording> submarineRecording_;
  std::unique_ptr<subgame::Form1> submarine_;
  std::unique_ptr<RecordsWindow> records_;
};

}  // namespace kv::shell
