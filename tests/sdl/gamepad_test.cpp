#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/sdl/gamepad.h"
#include "platform/sdl/sdl_platform.h"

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

bool NoWindow(const std::string& error) { return error.starts_with("cannot open a window"); }

// A real platform and window under the virtual X display, with pads made by SDL itself; skipped
// where there is no display.
class PadWindowTest : public testing::Test {
 protected:
  void SetUp() override {
    // SDL drops a pad's presses while no window of the program has the focus, and not every
    // display driver gives one the focus.
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_JOYSTICK), 0) << SDL_GetError();
    joysticks_ = true;
  }
  void TearDown() override {
    if (window_ && platform_) platform_->HideWindow(*window_);
    if (joystick_ != nullptr) SDL_JoystickClose(joystick_);
    window_.reset();
    platform_.reset();
    if (joysticks_) SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
    SDL_ResetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS);
  }

  // False (and the test skipped) when there is no display.
  bool Open() {
    auto created = SdlPlatform::Create();
    // A virtual X server now and then turns a connection away; a few tries tell that from none.
    for (int attempt = 1; attempt < 5 && !created.ok() && NoWindow(created.error()); ++attempt) {
      created = SdlPlatform::Create();
    }
    if (!created.ok() && NoWindow(created.error())) {
      skipped_ = created.error();
      return false;
    }
    EXPECT_TRUE(created.ok()) << created.error();
    if (!created.ok()) return false;
    platform_ = std::move(created.value());
    window_ = std::make_unique<ui::Window>(&platform_->Metrics(), 64, 48, "Pad");
    window_->OnKeyDown = [this](int vk, int shift) { seen_.push_back("+" + std::to_string(vk) + Shift(shift)); };
    window_->OnKeyUp = [this](int vk, int shift) { seen_.push_back("-" + std::to_string(vk) + Shift(shift)); };
    window_->OnKeyPress = [this](int ch) { seen_.push_back("press " + std::to_string(ch)); };
    platform_->ShowWindow(*window_);
    EXPECT_NE(platform_->WindowId(*window_), 0U);
    return platform_->WindowId(*window_) != 0;
  }

  static std::string Shift(int shift) { return shift == 0 ? "" : " shift " + std::to_string(shift); }

  // A pad as SDL's database would know it: every button and axis of a game controller.
  void Attach() {
    SDL_VirtualJoystickDesc desc{};
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    desc.axis_mask = (1U << SDL_CONTROLLER_AXIS_MAX) - 1;
    desc.button_mask = (1U << SDL_CONTROLLER_BUTTON_MAX) - 1;
    desc.name = "Test pad";
    const int index = SDL_JoystickAttachVirtualEx(&desc);
    ASSERT_GE(index, 0) << SDL_GetError();
    ASSERT_TRUE(SDL_IsGameController(index));
    joystick_ = SDL_JoystickOpen(index);
    ASSERT_NE(joystick_, nullptr) << SDL_GetError();
  }

  void Detach() {
    const SDL_JoystickID id = SDL_JoystickInstanceID(joystick_);
    for (int i = 0; i < SDL_NumJoysticks(); ++i) {
      if (SDL_JoystickGetDeviceInstanceID(i) == id) {
        ASSERT_EQ(SDL_JoystickDetachVirtual(i), 0) << SDL_GetError();
        return;
      }
    }
    FAIL() << "the pad is not attached";
  }

  void Button(SDL_GameControllerButton b, bool down) {
    ASSERT_EQ(SDL_JoystickSetVirtualButton(joystick_, b, down ? SDL_PRESSED : SDL_RELEASED), 0) << SDL_GetError();
  }
  void Axis(SDL_GameControllerAxis a, Sint16 value) {
    ASSERT_EQ(SDL_JoystickSetVirtualAxis(joystick_, a, value), 0) << SDL_GetError();
  }

  // Runs the platform's passes until the window has seen the given number of key events (or
  // for a good while, when they do not come), then once more for anything beyond them.
  std::vector<std::string> Pump(std::size_t count) {
    for (int i = 0; i < 100 && seen_.size() < count; ++i) {
      platform_->DoEvents();
      if (seen_.size() < count) SDL_Delay(5);
    }
    platform_->DoEvents();
    return std::exchange(seen_, {});
  }

  bool joysticks_ = false;
  SDL_Joystick* joystick_ = nullptr;
  std::unique_ptr<SdlPlatform> platform_;
  std::unique_ptr<ui::Window> window_;
  std::vector<std::string> seen_;
  std::string skipped_;
};

TEST_F(PadWindowTest, APadPluggedInLaterPressesTheWindowsKeysAndLetsGoWhenPulledOut) {
  if (!Open()) GTEST_SKIP() << skipped_;
  window_->Pad = Playing();
  Attach();
  Pump(0);  // the platform opens the new pad

  Button(SDL_CONTROLLER_BUTTON_A, true);
  EXPECT_EQ(Pump(1), Events{"+17"});
  Button(SDL_CONTROLLER_BUTTON_A, false);
  EXPECT_EQ(Pump(1), Events{"-17"});
  Axis(SDL_CONTROLLER_AXIS_LEFTX, -30000);
  EXPECT_EQ(Pump(1), Events{"+65"});

  Detach();
  EXPECT_EQ(Pump(1), Events{"-65"});
}

TEST_F(PadWindowTest, APadPresentAtStartWorksAndMenusGetEnterAsFromTheKeyboard) {
  Attach();
  if (!Open()) GTEST_SKIP() << skipped_;
  Pump(0);

  Button(SDL_CONTROLLER_BUTTON_A, true);
  EXPECT_EQ(Pump(2), (Events{"+13", "press 13"}));
  Button(SDL_CONTROLLER_BUTTON_DPAD_DOWN, true);
  EXPECT_EQ(Pump(1), Events{"+40"});
  Button(SDL_CONTROLLER_BUTTON_A, false);
  Button(SDL_CONTROLLER_BUTTON_DPAD_DOWN, false);
  Events ups = Pump(2);
  std::sort(ups.begin(), ups.end());
  EXPECT_EQ(ups, (Events{"-13", "-40"}));
}

TEST_F(PadWindowTest, WhileAReplayPlaysThePadGoesToThePlayerInputOnly) {
  if (!Open()) GTEST_SKIP() << skipped_;
  Attach();
  Pump(0);
  std::vector<std::pair<SdlPlatform::PlayerInput, int>> grabbed;
  platform_->grabInput = [&](SdlPlatform::PlayerInput what, int vk) { grabbed.emplace_back(what, vk); };

  Button(SDL_CONTROLLER_BUTTON_START, true);
  for (int i = 0; i < 100 && grabbed.empty(); ++i) {
    platform_->DoEvents();
    SDL_Delay(5);
  }
  Button(SDL_CONTROLLER_BUTTON_START, false);
  for (int i = 0; i < 100 && grabbed.size() < 2; ++i) {
    platform_->DoEvents();
    SDL_Delay(5);
  }
  using In = SdlPlatform::PlayerInput;
  EXPECT_EQ(grabbed, (std::vector<std::pair<In, int>>{{In::KeyDown, 27}, {In::KeyUp, 27}}));
  EXPECT_EQ(Pump(0), Events{});
  platform_->grabInput = nullptr;
}

}  // namespace
}  // namespace kv::sdl
