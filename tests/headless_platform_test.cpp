// The headless platform's keyboard as on screen: keys held when the keyboard leaves a window are
// lifted there.
#include "platform/headless/headless_platform.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kv::headless {
namespace {

class KeyboardFocus : public ::testing::Test {
 protected:
  void SetUp() override {
    auto p = HeadlessPlatform::Create();
    ASSERT_TRUE(p.ok()) << p.error();
    platform = std::move(p.value());
    for (auto* w : {&game, &other}) {
      const std::string name = w == &game ? "game" : "other";
      w->OnKeyDown = [this, name](int vk, int) { heard.push_back(name + " down " + std::to_string(vk)); };
      w->OnKeyUp = [this, name](int vk, int) { heard.push_back(name + " up " + std::to_string(vk)); };
    }
  }
  void At(std::int64_t t, std::function<void()> action) {
    platform->QueueKey(KeyEvent{.t = t, .what = KeyEvent::What::Action, .action = std::move(action)});
  }
  void Key(std::int64_t t, bool down, int vk) { platform->QueueKey(KeyEvent{.t = t, .down = down, .vk = vk}); }

  std::unique_ptr<HeadlessPlatform> platform;
  ui::Window game{nullptr, 10, 10, "game"};
  ui::Window other{nullptr, 10, 10, "other"};
  std::vector<std::string> heard;
};

TEST_F(KeyboardFocus, AWindowThatLosesTheKeyboardHearsItsHeldKeysGoUp) {
  platform->ShowWindow(game);
  Key(0, true, 32);
  Key(0, true, 37);
  At(10, [this] { platform->ShowWindow(other); });
  Key(20, false, 32);  // the release goes to the window that has the keyboard now
  platform->RunUntil(30);
  EXPECT_EQ(heard, (std::vector<std::string>{"game down 32", "game down 37", "game up 32", "game up 37", "other up 32"}));
  // Asked for, a key tells once that it went down since the last asking; then it is up.
  for (const int vk : {32, 37}) {
    platform->KeyState(vk);
    EXPECT_FALSE(platform->KeyState(vk)) << vk;
  }
}

TEST_F(KeyboardFocus, AHiddenWindowHearsNothingButItsKeysAreLiftedToo) {
  platform->ShowWindow(other);
  platform->ShowWindow(game);
  Key(0, true, 32);
  At(10, [this] { platform->HideWindow(game); });
  platform->RunUntil(20);
  EXPECT_EQ(heard, (std::vector<std::string>{"game down 32"}));
  platform->KeyState(32);
  EXPECT_FALSE(platform->KeyState(32));
  // Showing the window that already has the keyboard lifts nothing.
  Key(30, true, 40);
  At(40, [this] { platform->ShowWindow(other); });
  platform->RunUntil(50);
  EXPECT_EQ(heard.back(), "other down 40");
}

}  // namespace
}  // namespace kv::headless
