/*
 * Plays the shooter window like a random user. Each Next call checks which layer holds the
 * keyboard and queues timed key presses for that layer's menu or for flying. at_ is the player's
 * own clock: every key and wait moves it forward. planned_ tracks where the selection will be
 * after the moves already queued. held_ records which key codes are held down.
 */
#include "tools/soak/shooter_player.h"

#include <algorithm>

#include "shooter/frontend/config.h"
#include "tools/soak/dice.h"

namespace kv::soak {

namespace {

constexpr int kEnter = 13, kEscape = 27, kLeft = 37, kUp = 38, kRight = 39, kDown = 40, kF4 = 115;
constexpr int kCtrl = 2;

// Any key at all, the game's own among them.
int AnyKey(Random& r) { return Pick(r, 8, 222); }

}  // namespace

std::int64_t ShooterPlayer::Next() {
  // Never schedules before the platform's present, and always at least 1 ms after the last planned
  // input.
  at_ = std::max(at_, platform_.NowMs()) + 1;
  // Ctrl+F4 ends the game from every menu layer.
  if (Chance(random_, 0.0005)) {
    Tap(kF4, kCtrl);
    return at_;
  }
  switch (game_.focusLayer) {
    case shooter::kTitleLayer: Title(); break;
    case shooter::kOptionsLayer: Options(); break;
    case shooter::kEquipLayer: Equipment(); break;
    case shooter::kPlayLayer: Fly(); break;
    case shooter::kPauseLayer: Pause(); break;
    default: Wait(16, 100); break;
  }
  return at_;
}

void ShooterPlayer::Tap(int vk, int shift) {
  platform_.QueueKey({at_, true, vk, shift});
  at_ += Pick(random_, 5, 40);
  platform_.QueueKey({at_, false, vk, shift});
  at_ += Pick(random_, 5, 60);
  // A tap leaves the key up. Codes outside held_ are still sent but are not tracked.
  if (vk >= 0 && vk < static_cast<int>(held_.size())) held_[static_cast<std::size_t>(vk)] = false;
}

void ShooterPlayer::Hold(int vk, bool down) {
  platform_.QueueKey({at_, down, vk, 0});
  at_ += Pick(random_, 1, 20);
  if (vk >= 0 && vk < static_cast<int>(held_.size())) held_[static_cast<std::size_t>(vk)] = down;
}

void ShooterPlayer::Wait(int loMs, int hiMs) { at_ += Pick(random_, loMs, hiMs); }

bool ShooterPlayer::MenuReady(int first) const {
  return !game_.tmDelay->Enabled() && game_.st.MenuFirst == first;
}

// The shorter way round, or now and then the longer one.
void ShooterPlayer::WalkTo(int item) {
  const int n = game_.st.MenuLast - game_.st.MenuFirst + 1;
  // Counts downward steps from planned_ to item, wrapped into 0..n-1. For example, in a 3-item
  // menu, going from 2 to 0 gives ((0-2)%3+3)%3 = 1.
  const int down = ((item - planned_) % n + n) % n;
  if (down == 0) return;
  // One time in five the direction is a coin toss; otherwise it takes the shorter way, going down
  // on a tie.
  const bool goDown = Chance(random_, 0.2) ? Chance(random_, 0.5) : down <= n - down;
  for (int i = 0, steps = goDown ? down : n - down; i < steps; ++i) Tap(goDown ? kDown : kUp);
  planned_ = item;
}

void ShooterPlayer::Choose(int item) {
  WalkTo(item);
  Tap(kEnter);
}

void ShooterPlayer::Title() {
  // While the delay timer runs, another menu is up, or the wait label shows, it only waits and now
  // and then presses a stray key.
  if (!MenuReady(0) || game_.menus.Wait_Label->Visible) {
    if (Chance(random_, 0.05)) Tap(AnyKey(random_));
    Wait(30, 200);
    return;
  }
  planned_ = game_.st.MenuSel;
  const double r = random_.Next();
  if (r < 0.005) {
    Tap(kEscape);
  } else if (r < 0.01) {
    Choose(2);
  } else if (r < 0.18) {
    Choose(1);
  } else {
    Choose(0);
  }
  Wait(20, 100);
}

void ShooterPlayer::Options() {
  if (!MenuReady(9)) {
    Wait(20, 150);
    return;
  }
  const shooter::GameState& s = game_.st;
  planned_ = s.MenuSel;
  if (s.AwaitingKey == kTrue) {
    // Mostly the key the row had as shipped, so that the game stays playable.
    const auto row = static_cast<std::size_t>(s.MenuSel - 9);
    Tap(Chance(random_, 0.7) ? shooter::kShippedConfig.keys[row] : AnyKey(random_));
  } else {
    const double r = random_.Next();
    if (r < 0.3) {
      Choose(Pick(random_, 9, 14));
    } else if (r < 0.5) {
      WalkTo(Pick(random_, 15, 16));
      for (int i = Pick(random_, 1, 8); i > 0; --i) Tap(Chance(random_, 0.5) ? kLeft : kRight);
    } else if (r < 0.62) {
      Choose(17);  // SAVE
    } else if (r < 0.85) {
      Choose(18);  // CANCEL
    } else {
      Tap(kEscape);
    }
  }
  Wait(20, 150);
}

void ShooterPlayer::Equipment() {
  if (!MenuReady(19)) {
    Wait(20, 150);
    return;
  }
  planned_ = game_.st.MenuSel;
  // Nudges zero to three equipment rows left or right, one to four times each, before leaving.
  for (int change = Pick(random_, 0, 3); change > 0; --change) {
    WalkTo(Pick(random_, 21, 26));
    for (int i = Pick(random_, 1, 4); i > 0; --i) Tap(Chance(random_, 0.5) ? kLeft : kRight);
  }
  const double r = random_.Next();
  if (r < 0.9) {
    Choose(19);  // the mission
  } else if (r < 0.95) {
    Choose(20);  // back to the title
  } else {
    Tap(kEscape);
  }
  Wait(20, 100);
}

void ShooterPlayer::Fly() {
  const auto& keys = game_.st.KeyCodes;  // up, down, left, right, fire, special
  const double r = random_.Next();
  if (r < 0.012) {
    // Releases every key it holds down before pressing Escape.
    for (std::size_t vk = 0; vk < held_.size(); ++vk) {
      if (held_[vk]) Hold(static_cast<int>(vk), false);
    }
    Tap(kEscape);
  } else if (r < 0.03) {
    Tap(AnyKey(random_));
  } else if (r < 0.12) {
    Tap(keys[5]);
  } else if (botSteers_) {
    // The bot has the other keys.
  } else if (r < 0.16) {
    for (std::size_t vk = 0; vk < held_.size(); ++vk) {
      if (held_[vk]) Hold(static_cast<int>(vk), false);
    }
  } else {
    // Takes one of the first five key codes (movement and fire) and flips its held state.
    const int vk = keys[static_cast<std::size_t>(Pick(random_, 0, 4))];
    // A code outside held_ counts as not held, so it is always pressed down.
    const bool held = vk >= 0 && vk < static_cast<int>(held_.size()) && held_[static_cast<std::size_t>(vk)];
    Hold(vk, !held);
  }
  Wait(16, 300);
}

void ShooterPlayer::Pause() {
  if (!MenuReady(27)) {
    Wait(20, 150);
    return;
  }
  planned_ = game_.st.MenuSel;
  const double r = random_.Next();
  if (r < 0.5) {
    Tap(kEscape);
  } else if (r < 0.82) {
    Choose(27);  // Continue
  } else if (r < 0.97) {
    Choose(28);  // Title Menu
  } else {
    Choose(29);  // Exit Game
  }
  Wait(20, 100);
}

}  // namespace kv::soak
