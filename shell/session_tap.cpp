/*
 * Watches a game window's session for replays. The tap wraps every handler of the game's windows
 * and its after-tick hook, so each input is noted when recording and then followed by a look at
 * whether a mission began or ended; a one-second timer appends the state checksum. A finished
 * mission becomes a MissionMark holding how many events and checks had been seen, and ReplayOf
 * cuts a Replay out of the session's lists with those counts. The two probes let the tap read the
 * shooter and the submarine game alike.
 */
#include "shell/session_tap.h"

#include "korvane_version.h"
#include "shooter/core/state_hash.h"
#include "shooter/frontend/shooter.h"
#include "subgame/game_window.h"
#include "subgame/state_hash.h"

namespace kv::shell {

namespace {

class ShooterProbe : public GameProbe {
 public:
  explicit ShooterProbe(shooter::Shooter& g) : g_(g) {}
  std::uint64_t Checksum() const override { return shooter::StateChecksum(g_.st, g_.rng); }
  // A shooter is in a mission only once its game is initialised and until it quits.
  bool InMission() const override { return g_.st.GameInitialised == kTrue && !g_.quit; }
  bool Closed() const override { return g_.quit; }
  std::int64_t Score() const override { return g_.st.Score; }
  std::array<ui::Window*, 2> Windows() override { return {&g_.window, nullptr}; }
  std::function<void()>& AfterTick() override { return g_.onTick; }

 private:
  shooter::Shooter& g_;
};

class SubProbe : public GameProbe {
 public:
  explicit SubProbe(subgame::Form1& f) : f_(f) {}
  std::uint64_t Checksum() const override { return subgame::StateChecksum(f_.game.s, f_.game.rng); }
  // The submarine game counts as in a mission for as long as its window is open.
  bool InMission() const override { return !f_.Closed(); }
  bool Closed() const override { return f_.Closed(); }
  std::int64_t Score() const override { return f_.game.s.Score; }
  // Index 1 is the high-score window; the index is the window number kept in each InputRecord.
  std::array<ui::Window*, 2> Windows() override { return {&f_.window, &f_.frmHigh.window}; }
  std::function<void()>& AfterTick() override { return f_.onTick; }

 private:
  subgame::Form1& f_;
};

// Files a window reads are a few kilobytes; this is only a guard against a huge stray file.
constexpr std::size_t kMostDataFileBytes = 4 * 1024 * 1024;
// Room for an hour of game seconds and a good many inputs before the lists grow.
constexpr std::size_t kReservedChecks = 3600;
constexpr std::size_t kReservedEvents = 4096;

template <class T>
std::vector<T> Prefix(const std::vector<T>& all, std::size_t n) {
  // n is clamped to the list's size: n 5 of three elements gives all three.
  return {all.begin(), all.begin() + static_cast<std::ptrdiff_t>(std::min(n, all.size()))};
}

}  // namespace

std::unique_ptr<GameProbe> ProbeOf(shooter::Shooter& game) { return std::make_unique<ShooterProbe>(game); }
std::unique_ptr<GameProbe> ProbeOf(subgame::Form1& game) { return std::make_unique<SubProbe>(game); }

SessionTap::SessionTap(Platform& platform, std::unique_ptr<GameProbe> probe, bool record)
    : platform_(platform), probe_(std::move(probe)), record_(record), created_(platform.NowMs()) {
  checks_.reserve(kReservedChecks);
  if (record_) events_.reserve(kReservedEvents);
  const auto windows = probe_->Windows();
  for (std::size_t i = 0; i < windows.size(); ++i) {
    // Empty slots are skipped; the slot index becomes the window number of each noted input.
    if (windows[i] != nullptr) Wrap(*windows[i], static_cast<int>(i));
  }
  std::function<void()>& afterTick = probe_->AfterTick();
  // The game's own hook runs first, then onTick, then the look; a mission that ends inside a tick
  // counts as over, while one ending from an input counts as left.
  afterTick = [this, inner = std::move(afterTick)] {
    if (inner) inner();
    if (auto told = onTick) told();
    Look(MissionEnd::Over);
  };
  seconds_ = std::make_unique<Timer>(platform_.Timers(), [this] { Second(); }, "ReplaySeconds");
  // Every 1000 ms of the platform's clock, so the first checksum belongs to second 1.
  seconds_->SetInterval(1000);
  seconds_->SetEnabled(true);
  // A game already in a mission when attached starts it at created_.
  Look(MissionEnd::Left);
}

SessionTap::~SessionTap() = default;

// Each handler the window has is wrapped: the input noted, the game's own handler called, and
// then a look at whether that began or ended a mission.
void SessionTap::Wrap(ui::Window& w, int index) {
  using K = InputRecord::Kind;
  const auto keys = [this, index](std::function<void(int, int)>& handler, K kind) {
    if (!handler) return;
    // The input is noted at the time its handling begins, before the game's handler runs.
    handler = [this, index, kind, inner = std::move(handler)](int a, int b) {
      Note(index, kind, a, b);
      inner(a, b);
      Look(MissionEnd::Left);
    };
  };
  keys(w.OnKeyDown, K::KeyDown);
  keys(w.OnKeyUp, K::KeyUp);
  keys(w.OnMouseDown, K::MouseDown);
  keys(w.OnMouseMove, K::MouseMove);
  keys(w.OnMouseUp, K::MouseUp);
  keys(w.OnClick, K::Click);
  if (w.OnKeyPress) {
    w.OnKeyPress = [this, index, inner = std::move(w.OnKeyPress)](int ch) {
      Note(index, K::KeyPress, ch, 0);
      inner(ch);
      Look(MissionEnd::Left);
    };
  }
  if (w.OnCloseRequest) {
    w.OnCloseRequest = [this, index, inner = std::move(w.OnCloseRequest)] {
      Note(index, K::Close, 0, 0);
      inner();
      Look(MissionEnd::Left);
    };
  }
}

void SessionTap::Note(int window, InputRecord::Kind kind, int a, int b) {
  // Without recording nothing is kept, so a mission's event count stays 0 while a replay plays.
  if (record_) events_.push_back(InputRecord{platform_.NowMs(), window, kind, a, b});
}

void SessionTap::Look(MissionEnd howItWouldEnd) {
  // A closed window's game stands still: nothing more to take the checksum of.
  if (probe_->Closed()) seconds_->SetEnabled(false);
  const bool now = probe_->InMission();
  // Only a change of the probe's answer starts or ends a mission.
  if (now == inMission_) return;
  if (now) {
    inMission_ = true;
    missionStart_ = platform_.NowMs();
  } else {
    EndMission(howItWouldEnd);
  }
}

void SessionTap::EndMission(MissionEnd how) {
  inMission_ = false;
  // The counts of events and checks so far let ReplayOf take just the part of the lists up to this
  // mission's end.
  missions_.push_back(MissionMark{missionStart_, platform_.NowMs(), how, probe_->Score(), probe_->Checksum(),
                                  events_.size(), checks_.size()});
  if (auto told = onMissionEnd) told(missions_.back());
}

void SessionTap::Second() {
  checks_.push_back(probe_->Checksum());
  // The second number is the count of checks: the first call tells 1.
  if (auto told = onSecond) told(static_cast<int>(checks_.size()));
}

void SessionTap::Cut() {
  // A running mission ends now; a session with no mission at all becomes one cut from created_;
  // after finished missions with none running, nothing is added.
  if (inMission_) {
    EndMission(MissionEnd::Cut);
  } else if (missions_.empty()) {
    missionStart_ = created_;
    EndMission(MissionEnd::Cut);
  }
}

Replay SessionTap::ReplayOf(const MissionMark& mission, const SessionSetup& setup) const {
  Replay r;
  r.program = std::string(ProgramVersion());
  r.setup = setup;
  r.start = mission.start;
  r.end = mission.end;
  r.ended = mission.ended;
  r.score = mission.score;
  r.endChecksum = mission.checksum;
  r.events = InputList(events_.begin(), events_.begin() + static_cast<std::ptrdiff_t>(std::min(mission.events, events_.size())));
  r.checks = Prefix(checks_, mission.checks);
  return r;
}

SessionSetup ShooterSetup(std::string game, std::int64_t created, const Random& rng,
                          const shooter::ShooterSettings& settings, bool muted, const std::filesystem::path& dataDir) {
  SessionSetup setup;
  setup.game = std::move(game);
  setup.created = created;
  // Seed and draw count are what ReplayRun restores the generator to.
  setup.seed = rng.State();
  setup.draws = rng.Draws();
  setup.period = settings.periodMs;
  setup.detail = settings.detailOption;
  setup.mute = muted;
  setup.LabelX = settings.shieldHitCost;
  if (settings.nowep != nullptr) setup.nowep = *settings.nowep;
  setup.files = ReadDataFiles(dataDir);
  return setup;
}

std::array<files::FileBytes, 3> ReadDataFiles(const std::filesystem::path& dataDir) {
  std::array<files::FileBytes, 3> read;
  for (std::size_t i = 0; i < kRecordedFiles.size(); ++i) {
    // Each file is read at most kMostDataFileBytes long; the loop fits only while kRecordedFiles
    // names at most three files.
    read[i] = files::ReadRegularFile(dataDir / std::string(kRecordedFiles[i]), kMostDataFileBytes);
  }
  return read;
}

std::string_view ProgramVersion() { return kKorvaneVersion; }

}  // namespace kv::shell
