#include "tools/soak/sub_player.h"

#include <algorithm>
#include <cstdlib>

#include "subgame/sub_game.h"
#include "tools/soak/dice.h"

namespace kv::soak {

namespace {

using headless::KeyEvent;

constexpr std::array<int, 3> kGameKeys{subgame::kVkLeft, subgame::kVkRight, subgame::kVkSpace};

// Where a submarine's middle will be when a charge dropped now reaches its depth: charges
// fall 1.8 pixels a tick from the ship's bottom.
int MeetingX(const subgame::Submarine& m, int shipBottom) {
  const int ticks = std::max(0, (m.y - shipBottom) * 10 / 18);
  const int step = m.direction == 1 ? -m.speed : m.speed;
  return m.x + subgame::kSubWidth / 2 + step * ticks;
}

}  // namespace

SubPlayer::SubPlayer(headless::HeadlessPlatform& platform, shell::Program& program, Random& random)
    : platform_(platform), program_(program), random_(random), captain_(Chance(random, 0.5)) {}

std::int64_t SubPlayer::Next() {
  at_ = std::max(at_, platform_.NowMs()) + 1;
  const subgame::Form1* sub = program_.Submarine();
  if (sub == nullptr || sub->Closed()) {
    // Back in the launcher: the password unlocks the game's entry again.
    held_.fill(false);
    captain_ = Chance(random_, 0.5);
    platform_.QueueKey(KeyEvent{.t = at_, .what = KeyEvent::What::Text, .name = "Text2", .text = "plomvarte"});
    Wait(20, 200);
    Click("<- ok");
    Wait(20, 200);
    Click("Dura Zor Uzu");
    Wait(20, 100);
  } else if (platform_.IsShown(sub->frmHigh.window)) {
    Wait(20, 1500);
    IntoGame(KeyEvent{.what = KeyEvent::What::Click, .name = "Label1"});
    Wait(10, 100);
  } else {
    Play(sub->game);
  }
  return at_;
}

void SubPlayer::Play(const subgame::SubGame& game) {
  const double r = random_.Next();
  if (r < 0.01) {
    IntoGame(KeyEvent{.what = KeyEvent::What::Click, .name = "HighScores"});
  } else if (r < (captain_ ? 0.0101 : 0.0115)) {
    IntoGame(KeyEvent{.what = KeyEvent::What::Click, .name = "PicExit"});
  } else if (r < 0.03) {
    const int vk = Pick(random_, 8, 222);
    Hold(vk, true);
    Wait(5, 40);
    Hold(vk, false);
  } else if (captain_) {
    Captain(game);
  } else {
    const int vk = kGameKeys[static_cast<std::size_t>(Pick(random_, 0, 2))];
    Hold(vk, !held_[static_cast<std::size_t>(vk)]);
  }
  Wait(10, captain_ ? 60 : 300);
}

void SubPlayer::Captain(const subgame::SubGame& game) {
  using namespace kv::subgame;
  const SubState& s = game.s;
  const int middle = s.ShipX + kShipWidth / 2;
  const int bottom = s.ShipY + kShipHeight;
  // A bomb coming down on the ship: away from it, unless the edge is near.
  for (int slot = 1; slot <= Slots<Bomb, 30>::kSlots; ++slot) {
    const Bomb& b = s.Bombs[slot];
    if (b.active && b.x >= s.ShipX - 20 && b.x <= s.ShipX + kShipWidth + 20) {
      const bool away = b.x < middle ? s.ShipX < 300 : s.ShipX <= 40;
      Steer(away ? kVkRight : kVkLeft);
      return;
    }
  }
  // Otherwise under the boss, or where the nearest submarine will pass.
  int target = -1;
  if (s.BossActive) {
    target = s.BossX + kBossWidth / 2;
  } else {
    for (int slot = 1; slot <= Slots<Submarine, 30>::kSlots; ++slot) {
      const Submarine& m = s.Subs[slot];
      if (!m.active || m.sinking != 0) continue;
      const int x = MeetingX(m, bottom);
      if (x >= 0 && x <= kFieldWidth && (target < 0 || std::abs(x - middle) < std::abs(target - middle))) target = x;
    }
  }
  if (target < 0) {
    Steer(0);
    return;
  }
  const int charge = s.ShipX + 30 + kChargeSize / 2;
  Steer(target < charge - 6 ? kVkLeft : target > charge + 6 ? kVkRight : 0);
  if (std::abs(target - charge) <= 12) {
    Hold(kVkSpace, true);
    Hold(kVkSpace, false);
  }
}

// Holds one arrow (none for 0) and lets go of the other.
void SubPlayer::Steer(int vk) {
  for (const int arrow : {subgame::kVkLeft, subgame::kVkRight}) {
    const bool want = arrow == vk;
    if (held_[static_cast<std::size_t>(arrow)] != want) Hold(arrow, want);
  }
}

void SubPlayer::Click(const char* name) {
  platform_.QueueKey(KeyEvent{.t = at_, .what = KeyEvent::What::Click, .name = name});
  at_ += 1;
}

// The player plays only while the game window is in front: keys meant for it that come after
// the game has ended (a bomb in between) are never typed into the launcher.
void SubPlayer::IntoGame(KeyEvent e) {
  KeyEvent guarded{.t = at_, .what = KeyEvent::What::Action};
  guarded.action = [this, e]() mutable {
    const subgame::Form1* sub = program_.Submarine();
    if (sub == nullptr || sub->Closed()) return;
    if (e.name == "Label1" ? !platform_.IsShown(sub->frmHigh.window) : platform_.FocusWindow() != &sub->window) return;
    e.t = platform_.NowMs();
    platform_.QueueKey(e);
  };
  platform_.QueueKey(guarded);
}

void SubPlayer::Hold(int vk, bool down) {
  IntoGame(KeyEvent{.down = down, .vk = vk});
  held_[static_cast<std::size_t>(vk)] = down;
  at_ += Pick(random_, 1, 20);
}

void SubPlayer::Wait(int loMs, int hiMs) { at_ += Pick(random_, loMs, hiMs); }

}  // namespace kv::soak
