#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "platform/sdl/gamepad.h"

namespace kv::sdl {
namespace {

// A playfield's keys as a player might set them: W S A D, Ctrl fires, Shift for the special.
ui::PadKeys Playing() { return ui::PadKeys{87, 83, 65, 68, 17, 16, 16, 27}; }

// The key events a mapper sends, written "+vk" for a press and "-vk" for a release.
class PadMapperTest : public testing::Test {
 protected:
  std::vector<std::string> Take() { return std::exchange(events_, {}); }

  std::vector<std::string> events_;
  PadMapper pads_{[this](int vk, bool down) { events_.push_back((down ? "+" : "-") + std::to_string(vk)); }};
};

using Events = std::vector<std::string>;

TEST_F(PadMapperTest, ButtonsPressTheWindowsKeys) {
  ui::PadKeys subgame;
  subgame.a = 32;
  subgame.b = 0;
  subgame.x = 0;
  ui::PadKeys outOfRange;
  outOfRange.a = 300;
  outOfRange.b = -27;
  struct Case {
    PadButton button;
    ui::PadKeys keys;
    int vk;  // 0: the button presses nothing
  };
  const Case cases[] = {
      {PadButton::Up, {}, 38},          {PadButton::Down, {}, 40},         {PadButton::Left, {}, 37},
      {PadButton::Right, {}, 39},       {PadButton::A, {}, 13},            {PadButton::B, {}, 27},
      {PadButton::X, {}, 27},           {PadButton::Start, {}, 27},        {PadButton::Up, Playing(), 87},
      {PadButton::Down, Playing(), 83}, {PadButton::Left, Playing(), 65},  {PadButton::Right, Playing(), 68},
      {PadButton::A, Playing(), 17},    {PadButton::B, Playing(), 16},     {PadButton::X, Playing(), 16},
      {PadButton::Start, Playing(), 27}, {PadButton::A, subgame, 32},      {PadButton::B, subgame, 0},
      {PadButton::X, subgame, 0},       {PadButton::A, outOfRange, 0},     {PadButton::B, outOfRange, 0},
  };
  for (const Case& c : cases) {
    pads_.Button(0, c.button, true, c.keys);
    pads_.Button(0, c.button, false, c.keys);
    const Events expected = c.vk == 0 ? Events{} : Events{"+" + std::to_string(c.vk), "-" + std::to_string(c.vk)};
    EXPECT_EQ(Take(), expected) << "button " << static_cast<int>(c.button) << " vk " << c.vk;
  }
}

TEST_F(PadMapperTest, TheStickLeansPastTheDeadZoneIntoDirections) {
  struct Case {
    PadAxis axis;
    std::vector<int> values;
    Events expected;
  };
  const Case cases[] = {
      {PadAxis::LeftX, {-16000, 16000, 0}, {}},
      {PadAxis::LeftX, {-16001, 0}, {"+37", "-37"}},
      {PadAxis::LeftX, {16001, 0}, {"+39", "-39"}},
      {PadAxis::LeftY, {-32768, 0}, {"+38", "-38"}},
      {PadAxis::LeftY, {32767, 0}, {"+40", "-40"}},
      // Flung across: the first direction goes before the second comes.
      {PadAxis::LeftX, {-32768, 32767, 0}, {"+37", "-37", "+39", "-39"}},
      // Let go of only below the lower mark.
      {PadAxis::LeftX, {-20000, -12000, -11999}, {"+37", "-37"}},
  };
  for (const Case& c : cases) {
    for (const int v : c.values) pads_.Axis(0, c.axis, v, {});
    EXPECT_EQ(Take(), c.expected) << "axis " << static_cast<int>(c.axis) << " from " << c.values.front();
  }
}

TEST_F(PadMapperTest, AStickHoveringBetweenTheMarksNeverChatters) {
  const int hover[] = {12000, 16000, 13000, 15999, 12001, 14000, 16000, 12000};
  for (const int sign : {1, -1}) {
    const std::string vk = sign > 0 ? "40" : "38";
    for (const int v : hover) pads_.Axis(0, PadAxis::LeftY, sign * v, {});
    EXPECT_EQ(Take(), Events{}) << "before any press, sign " << sign;
    pads_.Axis(0, PadAxis::LeftY, sign * 16001, {});
    for (const int v : hover) pads_.Axis(0, PadAxis::LeftY, sign * v, {});
    EXPECT_EQ(Take(), Events{"+" + vk}) << "while pressed, sign " << sign;
    pads_.Axis(0, PadAxis::LeftY, sign * 11999, {});
    for (const int v : hover) pads_.Axis(0, PadAxis::LeftY, sign * v, {});
    EXPECT_EQ(Take(), Events{"-" + vk}) << "after the release, sign " << sign;
    pads_.Axis(0, PadAxis::LeftY, 0, {});
  }
}

TEST_F(PadMapperTest, EachAxisHoldsItsDirectionOnItsOwn) {
  pads_.Axis(0, PadAxis::LeftX, 20000, {});
  pads_.Axis(0, PadAxis::LeftY, -20000, {});
  pads_.Axis(0, PadAxis::LeftY, 0, {});
  EXPECT_EQ(Take(), (Events{"+39", "+38", "-38"}));
  pads_.Axis(0, PadAxis::LeftX, 0, {});
  EXPECT_EQ(Take(), Events{"-39"});
}

TEST_F(PadMapperTest, AKeyHeldTwiceComesUpWhenNeitherHoldsIt) {
  // The d-pad and the stick of one pad.
  pads_.Button(0, PadButton::Left, true, {});
  pads_.Axis(0, PadAxis::LeftX, -20000, {});
  pads_.Button(0, PadButton::Left, false, {});
  EXPECT_EQ(Take(), Events{"+37"});
  pads_.Axis(0, PadAxis::LeftX, 0, {});
  EXPECT_EQ(Take(), Events{"-37"});
  // Two buttons with one key.
  pads_.Button(0, PadButton::B, true, {});
  pads_.Button(0, PadButton::X, true, {});
  pads_.Button(0, PadButton::B, false, {});
  EXPECT_EQ(Take(), Events{"+27"});
  pads_.Button(0, PadButton::X, false, {});
  EXPECT_EQ(Take(), Events{"-27"});
  // Two pads, each also pressing keys of its own.
  pads_.Button(1, PadButton::Right, true, {});
  pads_.Button(2, PadButton::Right, true, {});
  pads_.Button(2, PadButton::A, true, {});
  pads_.Button(1, PadButton::Right, false, {});
  EXPECT_EQ(Take(), (Events{"+39", "+13"}));
  pads_.Button(2, PadButton::Right, false, {});
  pads_.Button(2, PadButton::A, false, {});
  EXPECT_EQ(Take(), (Events{"-39", "-13"}));
}

TEST_F(PadMapperTest, APadPulledOutLetsGoOfWhatItHeld) {
  pads_.Axis(7, PadAxis::LeftX, -30000, Playing());
  pads_.Button(7, PadButton::A, true, Playing());
  pads_.Button(8, PadButton::Up, true, Playing());
  pads_.Button(8, PadButton::Left, true, Playing());  // also held by pad 7's stick
  EXPECT_EQ(Take(), (Events{"+65", "+17", "+87"}));
  pads_.Removed(7);
  EXPECT_EQ(Take(), Events{"-17"});  // pad 8 still holds its left
  pads_.Removed(8);
  Events ups = Take();
  std::sort(ups.begin(), ups.end());
  EXPECT_EQ(ups, (Events{"-65", "-87"}));
  pads_.Removed(8);
  pads_.Removed(9);
  EXPECT_EQ(Take(), Events{});
  // A pad of that number seen again starts with nothing held.
  pads_.Button(7, PadButton::A, false, Playing());
  pads_.Axis(7, PadAxis::LeftX, -13000, Playing());
  EXPECT_EQ(Take(), Events{});
}

TEST_F(PadMapperTest, KeysChangedWhileHeldReleaseWhatWasPressed) {
  pads_.Button(0, PadButton::A, true, {});
  pads_.Axis(0, PadAxis::LeftX, -20000, {});
  EXPECT_EQ(Take(), (Events{"+13", "+37"}));
  // The window now holds the playfield's keys.
  pads_.Button(0, PadButton::A, false, Playing());
  pads_.Axis(0, PadAxis::LeftX, -25000, Playing());  // still held: nothing new
  pads_.Axis(0, PadAxis::LeftX, 0, Playing());
  EXPECT_EQ(Take(), (Events{"-13", "-37"}));
  pads_.Button(0, PadButton::A, true, Playing());
  pads_.Axis(0, PadAxis::LeftX, -20000, Playing());
  pads_.Button(0, PadButton::A, false, {});
  pads_.Axis(0, PadAxis::LeftX, 0, {});
  EXPECT_EQ(Take(), (Events{"+17", "+65", "-17", "-65"}));
}

}  // namespace
}  // namespace kv::sdl
