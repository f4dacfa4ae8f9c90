#pragma once
// A replay: one mission of a game window, with everything needed to play the window's session
// again exactly as it went, and the game's state checksums to tell that it did.
//
// The file is UTF-8 text, one record a line, ending in a checksum of its own bytes:
//
//   korvane replay 1                     format version
//   program v1.2-3-gabcdef0              the program that made it (git describe)
//   game main                            main, extra or sub
//   created 41250                        logical ms at which the window was created
//   seed 1733990000 0                    shooter: random state and draws made; sub: clock seed
//   settings 33 0 0                      frame period ms, detail 0..2, muted 0/1
//   stores 394 x                         the program-wide labels LabelX and nowep
//   play 0 0 0 0 0 0 0                   1: straight to a mission with this equipment (headless)
//   file custom.cfg read 5b4b65...       each data file as the window found it: its bytes in
//   file HiScore.txt missing             hex, or missing, or unreadable
//   file data.dat unreadable
//   mission 52000 190325 over 1250 0123456789abcdef
//                                        start, end (logical ms), how it ended (over: death
//                                        or victory, left: the player left it, cut: the run
//                                        stopped), score, and the state checksum at the end
//   events 2                             then that many inputs: logical ms, window (0 the
//   52310 0 down 37 0                    game's, 1 its high-score window), what, two numbers
//   52377 0 up 37 0                      (down/up: key code and shift; press: character;
//                                        mdown/mmove/mup/click: x and y; close: 0 0)
//   checks 138                           then the state checksum at each whole second of
//   89ab...                              game time since the window was created
//   sum 0123456789abcdef                 FNV-1a 64 of every byte before this line
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/files.h"
#include "platform/image.h"
#include "shell/input_list.h"

namespace kv::shell {

inline constexpr int kReplayFormat = 1;

// The data files a window reads, in the order a replay lists them.
inline constexpr std::array<std::string_view, 3> kRecordedFiles{"custom.cfg", "HiScore.txt", "data.dat"};

struct SessionSetup {
  std::string game = "main";  // main, extra or sub
  std::int64_t created = 0;
  std::uint64_t seed = 0;   // shooter: the random state at the window's creation; sub: the clock seed
  std::uint64_t draws = 0;  // shooter: draws made from the random source until then
  int period = 33;
  int detail = 0;
  bool mute = false;
  std::string LabelX = "394";
  std::string nowep = "x";
  bool play = false;  // the headless runner's --play: the title skipped, this equipment fitted
  std::array<int, 6> equip{};
  std::array<files::FileBytes, 3> files;  // as kRecordedFiles
};

enum class MissionEnd : std::uint8_t { Over, Left, Cut };
// How a replay's mission line names it: over, left or cut.
inline constexpr std::array<std::string_view, 3> kMissionEndNames{"over", "left", "cut"};

struct Replay {
  std::string program;
  SessionSetup setup;
  std::int64_t start = 0;
  std::int64_t end = 0;
  MissionEnd ended = MissionEnd::Over;
  std::int64_t score = 0;
  std::uint64_t endChecksum = 0;
  InputList events;
  std::vector<std::uint64_t> checks;  // seconds 1, 2, ... after the window's creation
};

std::string FormatReplay(const Replay& replay);
// The whole file's bytes, kept for the inputs' lines. An error says in a few words what is wrong
// with them: not a replay, cut short, damaged, or made by another format version.
Result<Replay> ParseReplay(std::string bytes);

// FNV-1a 64 of the bytes, as the last line of a replay carries it.
std::uint64_t ReplaySum(std::string_view bytes);

}  // namespace kv::shell
