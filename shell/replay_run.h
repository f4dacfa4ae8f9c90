#pragma once
// A replay played again, on either platform: the recorded window opened as it was opened, on
// the data files it found then, with its inputs posted at their logical times; and afterwards
// the game's checksums compared with the recorded ones.
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/platform.h"
#include "shell/program.h"
#include "shell/replay.h"
#include "shell/session_tap.h"

namespace kv::shell {

struct ReplayDifference {
  int second = 0;  // the first game second whose checksum differs
  std::string what;
};

class ReplayRun {
 public:
  // The platform's clock must stand at the replay's creation time, and the replay must outlive
  // the run. The recorded data files go into a temporary folder of their own, so the player's
  // files are neither read nor written.
  // leave is called when the game closes its window by itself (the submarine game's end).
  static Result<std::unique_ptr<ReplayRun>> Open(Platform& platform, const Replay& replay, const ProgramFiles& files,
                                                 std::function<void()> leave = {});
  ~ReplayRun();
  ReplayRun(const ReplayRun&) = delete;
  ReplayRun& operator=(const ReplayRun&) = delete;

  SessionTap& Tap() { return *tap_; }
  // The recorded game's window object: one of the two is set.
  shooter::Shooter* Shooter() { return shooter_.get(); }
  subgame::Form1* Submarine() { return sub_.get(); }
  ui::Window& GameWindow() { return *window_; }
  const Replay& Recorded() const { return replay_; }

  // To be called once the clock has reached the replay's end.
  void ReachedEnd();
  // The private folder of the replay's data files, removed when the run goes.
  const std::filesystem::path& DataDir() const { return dataDir_; }
  // What differs from the recording, checksum by checksum; none when it played back exactly.
  std::optional<ReplayDifference> Compare() const;

 private:
  ReplayRun(Platform& platform, const Replay& replay) : platform_(platform), replay_(replay) {}
  void PostNextInput();
  void DeliverNextInput();

  Platform& platform_;
  const Replay& replay_;
  InputList::Iterator next_;
  std::filesystem::path dataDir_;
  Random rng_;
  std::string nowep_;
  std::unique_ptr<shooter::Shooter> shooter_;
  std::unique_ptr<subgame::Form1> sub_;
  ui::Window* window_ = nullptr;
  std::unique_ptr<SessionTap> tap_;
};

}  // namespace kv::shell
