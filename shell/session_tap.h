#pragma once
// What a game window's session is watched for, live and when it is played again: the inputs
// its handlers receive (with the logical time at which they are handled), the game's state
// checksum once a second, and where each mission starts and ends.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/platform.h"
#include "shell/replay.h"

namespace kv::shooter {
class Shooter;
struct ShooterSettings;
}
namespace kv::subgame {
class Form1;
}

namespace kv::shell {

// What a session tap reads of a game window.
class GameProbe {
 public:
  virtual ~GameProbe() = default;
  virtual std::uint64_t Checksum() const = 0;
  // A mission is running (and the window still open).
  virtual bool InMission() const = 0;
  // The window has closed for good: the session is over.
  virtual bool Closed() const = 0;
  virtual std::int64_t Score() const = 0;
  // The game's window and, when it has one, its high-score window.
  virtual std::array<ui::Window*, 2> Windows() = 0;
  // The window's hook after each tick of its game.
  virtual std::function<void()>& AfterTick() = 0;
};

std::unique_ptr<GameProbe> ProbeOf(shooter::Shooter& game);
std::unique_ptr<GameProbe> ProbeOf(subgame::Form1& game);

// A mission as the tap saw it; events and checks count what had been seen by its end.
struct MissionMark {
  std::int64_t start = 0;
  std::int64_t end = 0;
  MissionEnd ended = MissionEnd::Over;
  std::int64_t score = 0;
  std::uint64_t checksum = 0;
  std::size_t events = 0;
  std::size_t checks = 0;
};

class SessionTap {
 public:
  // Attach right after the game window is built (its timers made), at the time the replay calls
  // its creation. With record off the inputs are only watched, not kept (a replay playing).
  SessionTap(Platform& platform, std::unique_ptr<GameProbe> probe, bool record);
  ~SessionTap();
  SessionTap(const SessionTap&) = delete;
  SessionTap& operator=(const SessionTap&) = delete;

  // Told inside the tick or handler that ended a mission: nothing may be written from there.
  std::function<void(const MissionMark&)> onMissionEnd;
  // Told at each whole second of game time, after its checksum was taken.
  std::function<void(int second)> onSecond;
  // Told after each tick of the game (for traces of a replay).
  std::function<void()> onTick;

  std::int64_t Created() const { return created_; }
  const std::vector<InputRecord>& Events() const { return events_; }
  const std::vector<std::uint64_t>& Checks() const { return checks_; }
  const std::vector<MissionMark>& Missions() const { return missions_; }
  bool InMission() const { return inMission_; }

  // The run is over: a mission still running ends as cut; a session that had none is kept whole,
  // as one cut from the window's creation.
  void Cut();

  // The replay of one of the missions seen, with the session's setup.
  Replay ReplayOf(const MissionMark& mission, const SessionSetup& setup) const;

 private:
  void Wrap(ui::Window& w, int index);
  void Note(int window, InputRecord::Kind kind, int a, int b);
  void Look(MissionEnd howItWouldEnd);
  void EndMission(MissionEnd how);
  void Second();

  Platform& platform_;
  std::unique_ptr<GameProbe> probe_;
  bool record_;
  std::int64_t created_;
  std::unique_ptr<Timer> seconds_;
  std::vector<InputRecord> events_;
  std::vector<std::uint64_t> checks_;
  std::vector<MissionMark> missions_;
  bool inMission_ = false;
  std::int64_t missionStart_ = 0;
};

// How a shooter window about to be created is set up: its game, the time, where its random
// numbers stand, the settings and stores it is given, and the data files it will find.
SessionSetup ShooterSetup(std::string game, std::int64_t created, const Random& rng,
                          const shooter::ShooterSettings& settings, bool muted, const std::filesystem::path& dataDir);

// Reads the data files of a folder as a window about to open would find them.
std::array<files::FileBytes, 3> ReadDataFiles(const std::filesystem::path& dataDir);

// The program's version as the build found it.
std::string_view ProgramVersion();

}  // namespace kv::shell
