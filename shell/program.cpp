/*
 * Builds the program's windows and wires them together. The intro leads to the launcher, and the
 * launcher's entries lead to the settings dialog, whose callbacks start a shooter, or to the
 * submarine game, the piano or the Records window. When onReplay is set, each game window gets a
 * Recording that pairs its SessionTap with its setup. A mission is handed over when a posted timer
 * fires after the mission ends, when a new game replaces the old one, when left games are dropped,
 * and in EndRecording. The handedOver count keeps any mission from being handed over twice.
 */
#include "shell/program.h"

#include <algorithm>

#include "shooter/extra/extra_game.h"
#include "shooter/frontend/form.h"

namespace kv::shell {

// Loads the sets in a fixed order: main, extra, shell, sub. The first failure returns its error at
// once, and the loads after it are not tried.
Result<std::unique_ptr<ProgramPictures>> LoadProgramPictures(const std::filesystem::path& programDir) {
  using R = Result<std::unique_ptr<ProgramPictures>>;
  auto main = shooter::LoadImageSet(programDir, shooter::kMainGame);
  if (!main.ok()) return R::Error(main.error());
  // The extra set is given the main set, from which it takes lists over, so the main set must load
  // first.
  auto extra = shooter::LoadImageSet(programDir, shooter::kExtraGame, &main.value());
  if (!extra.ok()) return R::Error(extra.error());
  auto shell = LoadShellPictures(programDir);
  if (!shell.ok()) return R::Error(shell.error());
  auto sub = subgame::LoadSubPictures(programDir);
  if (!sub.ok()) return R::Error(sub.error());
  return std::make_unique<ProgramPictures>(ProgramPictures{std::move(main.value()), std::move(extra.value()),
                                                           std::move(shell.value()), std::move(sub.value())});
}

Program::Program(Platform& platform, Random& rng, ProgramFiles files)
    : dialog(platform), platform_(platform), rng_(rng), files_(std::move(files)) {
  // Both callbacks dereference the image pointers in files_ unchecked, so those must be set before
  // the dialog can start a game.
  dialog.startMainGame = [this](const DialogReadout& chosen) {
    StartGame(shooter::kMainGame, *files_.mainImages, chosen);
  };
  dialog.startExtraGame = [this](const DialogReadout& chosen) {
    StartGame(shooter::kExtraGame, *files_.extraImages, chosen);
  };
}

// The game goes before the dialog whose mute box it reads.
Program::~Program() {
  gameRecording_.reset();
  game_.reset();
}

// Without submarine pictures the entry does nothing.
void Program::OpenSubmarineGame() {
  if (files_.subPictures == nullptr) return;
  // The base is copied into the seed function, so a later change to submarineSeedBase does not
  // reach this window. With base 1000 and a clock reading of 250, the seed is 1250.
  const std::uint64_t base = submarineSeedBase;
  SessionSetup setup;
  setup.game = "sub";
  setup.created = platform_.NowMs();
  setup.seed = base;
  // The data files are read only when recording, so that the replay's setup can carry them.
  if (onReplay) setup.files = ReadDataFiles(files_.dataDir);
  subgame::SubGameSettings settings{files_.programDir, files_.dataDir,
                                    [base](std::int64_t nowMs) { return base + static_cast<std::uint64_t>(nowMs); }};
  // Any submarine game or piano left earlier goes now, after its recording is handed over.
  DropLeftGames();
  // Leaving the window opens a fresh launcher; the window itself stays until the next game or
  // piano opens.
  submarine_ = std::make_unique<subgame::Form1>(platform_, *files_.subPictures, std::move(settings),
                                                [this] { OpenLauncher(); });
  // The callback is copied into a local before the call, so the call still completes if the
  // callback resets the member.
  if (auto told = onSubmarineCreated) told(*submarine_);
  // Record gives null when not recording; HandOver and EndRecording both accept that.
  submarineRecording_ = Record(ProbeOf(*submarine_), std::move(setup), submarine_->window);
  submarine_->Show();
}

std::unique_ptr<Program::Recording> Program::Record(std::unique_ptr<GameProbe> probe, SessionSetup setup,
                                                    const ui::Window& window) {
  if (!onReplay) return nullptr;
  auto recording = std::make_unique<Recording>();
  recording->setup = std::move(setup);
  recording->tap = std::make_unique<SessionTap>(platform_, std::move(probe), true);
  // Written after the tick or handler that ended the mission, as soon as the clock moves on.
  recording->tap->onMissionEnd = [this](const MissionMark&) {
    // Posting at the current time defers the handover to the timer queue, out of the tick that
    // ended the mission.
    platform_.Timers().PostAt(platform_.NowMs(), [this] { HandOverAll(); });
  };
  // The window is held by reference, so each caller resets the recording before it destroys the
  // game that owns that window.
  recording->tap->onSecond = [this, &window](int second) {
    if (auto told = onGameSecond) told(window, second);
  };
  return recording;
}

void Program::HandOver(Recording* recording) {
  if (recording == nullptr || !onReplay) return;
  const auto& missions = recording->tap->Missions();
  // Only missions not yet handed over are passed on. With 3 missions and handedOver at 1, missions
  // 1 and 2 go out and the count ends at 3; a second call then hands over nothing.
  for (; recording->handedOver < missions.size(); ++recording->handedOver) {
    onReplay(recording->tap->ReplayOf(missions[recording->handedOver], recording->setup));
  }
}

// The submarine game and the piano, once left for the launcher, are hidden with their timers
// stopped; when a game opens, they go, with their layers, after what was recorded of them.
void Program::DropLeftGames() {
  // Handing over before the reset keeps the missions recorded since the last handover from being
  // lost.
  HandOver(submarineRecording_.get());
  submarineRecording_.reset();
  submarine_.reset();
  piano_.reset();
}

void Program::HandOverAll() {
  HandOver(gameRecording_.get());
  HandOver(submarineRecording_.get());
}

void Program::EndRecording() {
  // Each open tap is cut first, so that the handover in the same call passes on what it holds.
  for (Recording* recording : {gameRecording_.get(), submarineRecording_.get()}) {
    if (recording != nullptr) recording->tap->Cut();
  }
  HandOverAll();
}

void Program::Start() {
  intro_ = std::make_unique<IntroForm>(platform_, *files_.pictures, files_.programDir);
  intro_->proceed = [this] { OpenLauncher(); };
  intro_->Show();
}

void Program::OpenLauncher() {
  // A launcher is removed only once it is closed and its zoom loop has returned; destroying it
  // earlier would free it under its own loop.
  std::erase_if(launchers_, [](const std::unique_ptr<Form2>& l) { return l->Finished(); });
  launchers_.push_back(std::make_unique<Form2>(platform_, *files_.pictures, stores, files_.programDir));
  Form2& launcher = *launchers_.back();
  launcher.onLogo = [this](const LogoDrawing& d) {
    if (auto told = onLogo) told(d);
  };
  launcher.openMainGame = [this] {
    // The main game's dialog hides its Command1, and the extra game's shows it.
    dialog.Command1->Visible = false;
    dialog.Show();
  };
  launcher.openExtraGame = [this] {
    dialog.Command1->Visible = true;
    dialog.Show();
  };
  launcher.openPiano = [this] { OpenPiano(); };
  launcher.openSubmarineGame = [this] { OpenSubmarineGame(); };
  launcher.openRecords = [this] { OpenRecords(); };
  launcher.Show();
}

void Program::OpenRecords() {
  if (Form2* launcher = Launcher(); launcher != nullptr) launcher->Hide();
  // The window is made once and reused. onClose and onWatch are set only at creation, while
  // onDownload and chooseFile are reassigned at each opening, so the current page callbacks always
  // apply.
  if (!records_) {
    records_ = std::make_unique<RecordsWindow>(platform_, files_.dataDir);
    records_->onClose = [this] {
      if (Form2* launcher = Launcher(); launcher != nullptr) launcher->Reveal();
    };
    records_->onWatch = [this](const std::filesystem::path& file) {
      if (!watchReplay) return;
      records_->Hide();
      watchReplay(file);
      // If the program began ending during the replay, the window stays hidden.
      if (!platform_.QuitRequested()) records_->Show();
    };
  }
  records_->onDownload = downloadReplay;
  records_->chooseFile = chooseReplayFile;
  records_->Show();
}

void Program::OpenPiano() {
  DropLeftGames();
  piano_ = std::make_unique<piano::FrmMain>(platform_, files_.programDir, [this] { OpenLauncher(); });
  piano_->Show();
}

void Program::StartGame(const shooter::GameDefinition& def, const shooter::ImageSet& images,
                        const DialogReadout& chosen) {
  shooter::ShooterSettings settings;
  settings.programDir = files_.programDir;
  settings.dataDir = files_.dataDir;
  settings.periodMs = chosen.period;
  settings.detailOption = chosen.detail;
  // Asked at every effect, so ticking the box later still counts.
  settings.muted = [this] { return dialog.Muted(); };
  // Read once, now: the no-death mode counts for windows created after its password.
  settings.shieldHitCost = stores.LabelX;
  settings.nowep = &stores.nowep;
  // Read before the window reads them; kept only when recording.
  SessionSetup setup;
  if (onReplay) {
    // The game's name comes from the definition's address: kExtraGame gives "extra", anything else
    // "main". The setup is taken before the window is created, because the window reads rng_ and
    // the settings.
    setup = ShooterSetup(&def == &shooter::kExtraGame ? "extra" : "main", platform_.NowMs(), rng_, settings,
                         chosen.muted, files_.dataDir);
  }
  DropLeftGames();
  // The previous game's missions are handed over, and its tap goes before the window it refers to
  // is replaced.
  HandOver(gameRecording_.get());
  gameRecording_.reset();
  game_ = std::make_unique<shooter::Shooter>(platform_, rng_, def, images, settings);
  // The order is initialize, load, the onGameCreated callback, recording, then showing, so hooks
  // and the tap see a loaded window that has not yet been shown.
  shooter::Form_Initialize(*game_);
  shooter::Form_Load(*game_);
  if (auto told = onGameCreated) told(*game_);
  gameRecording_ = Record(ProbeOf(*game_), std::move(setup), game_->window);
  platform_.ShowWindow(game_->window);
}

}  // namespace kv::shell
