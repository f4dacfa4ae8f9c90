/*
 * Rebuilds a recorded game session and feeds it its recorded inputs. Open makes a private
 * temporary folder, writes the recorded data files into it, builds the submarine game or a shooter
 * from the recorded seed and settings, and attaches a SessionTap that watches without keeping
 * inputs. Each delivered input posts the next one on the platform's timers, so inputs arrive in
 * order at their recorded logical times. Once the clock has reached the end, ReachedEnd and then
 * Compare judge the tap's checksums and missions against the recording.
 */
#include "shell/replay_run.h"

#include <cstdlib>
#include <system_error>

#include "shooter/extra/extra_game.h"
#include "shooter/frontend/form.h"
#include "shooter/frontend/menus.h"

namespace kv::shell {

namespace fs = std::filesystem;

namespace {

// A fresh private folder under the system's temporary one.
Result<fs::path> MakeTemporaryFolder() {
  std::error_code ec;
  fs::path base = fs::temp_directory_path(ec);
  // When the system names no temporary folder, /tmp is tried instead of failing.
  if (ec) base = "/tmp";
  std::string pattern = (base / "korvane-replay-XXXXXX").string();
  // mkdtemp rewrites the trailing XXXXXX in pattern's own buffer, so on success pattern holds the
  // folder it made.
  if (mkdtemp(pattern.data()) == nullptr) return Result<fs::path>::Error("cannot make a temporary folder in " + base.string());
  return fs::path(pattern);
}

// The data files as the window found them. One that could not be read is a folder of that name,
// which cannot be read either.
Result<bool> PutDataFiles(const fs::path& folder, const SessionSetup& setup) {
  // setup.files is read at the same index as kRecordedFiles names the file.
  for (std::size_t i = 0; i < kRecordedFiles.size(); ++i) {
    const files::FileBytes& f = setup.files[i];
    const fs::path file = folder / std::string(kRecordedFiles[i]);
    // A file whose status is neither Read nor Unreadable is not created, so the game finds it
    // missing.
    if (f.status == files::FileBytes::Status::Read) {
      auto written = files::WriteFileAtomically(file, f.bytes);
      if (!written.ok()) return written;
    } else if (f.status == files::FileBytes::Status::Unreadable) {
      std::error_code ec;
      // A folder where a file is expected makes the game's read fail again, as it did when
      // recorded.
      fs::create_directory(file, ec);
      if (ec) return Result<bool>::Error("cannot make " + file.string() + ": " + ec.message());
    }
  }
  return true;
}

// A kind the window has no handler for is dropped; handlers are called through a copy, which stays
// alive if the handler reassigns the window's member.
void Deliver(ui::Window& w, const InputRecord& e) {
  using K = InputRecord::Kind;
  const auto pair = [&e](const std::function<void(int, int)>& handler) {
    if (auto h = handler) h(e.a, e.b);
  };
  switch (e.kind) {
    case K::KeyDown: pair(w.OnKeyDown); break;
    case K::KeyUp: pair(w.OnKeyUp); break;
    case K::MouseDown: pair(w.OnMouseDown); break;
    case K::MouseMove: pair(w.OnMouseMove); break;
    case K::MouseUp: pair(w.OnMouseUp); break;
    case K::Click: pair(w.OnClick); break;
    case K::KeyPress:
      if (auto h = w.OnKeyPress) h(e.a);
      break;
    case K::Close:
      if (auto h = w.OnCloseRequest) h();
      break;
  }
}

}  // namespace

Result<std::unique_ptr<ReplayRun>> ReplayRun::Open(Platform& platform, const Replay& replay, const ProgramFiles& files,
                                                   std::function<void()> leave) {
  using R = Result<std::unique_ptr<ReplayRun>>;
  const SessionSetup& s = replay.setup;
  // Built with new because the constructor is private.
  std::unique_ptr<ReplayRun> run(new ReplayRun(platform, replay));
  auto folder = MakeTemporaryFolder();
  if (!folder.ok()) return R::Error(folder.error());
  // Set before the files are written so that an early error return, which destroys run, still
  // removes the folder.
  run->dataDir_ = folder.value();
  if (auto put = PutDataFiles(run->dataDir_, s); !put.ok()) return R::Error(put.error());

  // "sub" is the submarine game, "extra" the extra shooter, and any other name the main shooter.
  if (s.game == "sub") {
    if (files.subPictures == nullptr) return R::Error("the submarine game's pictures are not loaded");
    const std::uint64_t base = s.seed;
    subgame::SubGameSettings settings{files.programDir, run->dataDir_,
                                      [base](std::int64_t nowMs) { return base + static_cast<std::uint64_t>(nowMs); }};
    run->sub_ = std::make_unique<subgame::Form1>(platform, *files.subPictures, std::move(settings), std::move(leave));
    run->window_ = &run->sub_->window;
    // Made after the window is built, because the tap wraps the handlers the window has at that
    // moment.
    run->tap_ = std::make_unique<SessionTap>(platform, ProbeOf(*run->sub_), false);
    run->sub_->Show();
  } else {
    const bool extra = s.game == "extra";
    const shooter::ImageSet* images = extra ? files.extraImages : files.mainImages;
    if (images == nullptr) return R::Error("the game's pictures are not loaded");
    // The generator resumes at the recorded state and draw count, so the shooter draws the same
    // numbers.
    run->rng_.Restore(s.seed, s.draws);
    run->nowep_ = s.nowep;
    shooter::ShooterSettings settings;
    settings.programDir = files.programDir;
    settings.dataDir = run->dataDir_;
    settings.periodMs = s.period;
    settings.detailOption = s.detail;
    const bool mute = s.mute;
    settings.muted = [mute] { return mute; };
    settings.shieldHitCost = s.LabelX;
    // The shooter keeps a pointer to nowep_, which the run owns and which outlives the shooter.
    settings.nowep = &run->nowep_;
    run->shooter_ = std::make_unique<shooter::Shooter>(platform, run->rng_, extra ? shooter::kExtraGame : shooter::kMainGame,
                                                       *images, settings);
    shooter::Shooter& game = *run->shooter_;
    game.skipTitleToPlay = s.play;
    shooter::Form_Initialize(game);
    shooter::Form_Load(game);
    if (s.play) shooter::ChooseEquipment(game, s.equip);
    run->window_ = &game.window;
    run->tap_ = std::make_unique<SessionTap>(platform, ProbeOf(game), false);
    platform.ShowWindow(game.window);
  }
  // With no events, PostNextInput posts nothing.
  run->next_ = replay.events.begin();
  run->PostNextInput();
  return run;
}

ReplayRun::~ReplayRun() {
  // The tap goes first: its probe and wrapped handlers refer to the game objects reset after it.
  tap_.reset();
  shooter_.reset();
  sub_.reset();
  std::error_code ec;
  // Removal errors are ignored.
  if (!dataDir_.empty()) fs::remove_all(dataDir_, ec);
}

// One input is posted at a time, the next as the one before is handled: a replay of millions of
// inputs keeps one action waiting, not millions. Only this run posts, so they keep their order
// and come before the timers due with them, as if all had been posted at once.
void ReplayRun::PostNextInput() {
  if (next_ == replay_.events.end()) return;
  platform_.Timers().PostAt(next_->t, [this] { DeliverNextInput(); });
}

void ReplayRun::DeliverNextInput() {
  // Copied because next_ moves on before this input is delivered.
  const InputRecord e = *next_;
  ++next_;
  PostNextInput();
  // Index 0 is the game's window; index 1 is the submarine game's high-score window, as the probe
  // lists them; a shooter has none, so such input is dropped.
  ui::Window* w = e.window == 0 ? window_ : sub_ ? &sub_->frmHigh.window : nullptr;
  if (w != nullptr) Deliver(*w, e);
}

void ReplayRun::ReachedEnd() {
  // Only a cut ending is made here; Over and Left endings arise from the game itself while it
  // plays.
  if (replay_.ended == MissionEnd::Cut) tap_->Cut();
}

std::optional<ReplayDifference> ReplayRun::Compare() const {
  const auto& checks = tap_->Checks();
  // Check i is second i + 1: with three recorded and two seen, second 3 never got there; extra
  // seen checks are ignored.
  for (std::size_t i = 0; i < replay_.checks.size(); ++i) {
    const int second = static_cast<int>(i + 1);
    if (i >= checks.size()) return ReplayDifference{second, "the game never got there"};
    if (checks[i] != replay_.checks[i]) return ReplayDifference{second, "the game state differs"};
  }
  // Whole seconds since creation: created 10000 and end 75500 give 65.
  const int endSecond = static_cast<int>((replay_.end - replay_.setup.created) / 1000);
  for (const MissionMark& m : tap_->Missions()) {
    // Only a mission with the recorded start and end is judged, the first such one.
    if (m.start != replay_.start || m.end != replay_.end) continue;
    if (m.checksum != replay_.endChecksum || m.ended != replay_.ended || m.score != replay_.score)
      return ReplayDifference{endSecond, "the game state differs at the mission's end"};
    return std::nullopt;
  }
  return ReplayDifference{endSecond, "the mission did not end as recorded"};
}

}  // namespace kv::shell
