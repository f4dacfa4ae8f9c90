// The program's road on the headless platform: the intro's crawl and blink, the launcher's logo
// zoom and passwords, and what each entry opens.
#include "shell/program.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "platform/headless/headless_platform.h"
#include "platform/render/fingerprint.h"
#include "platform/render/render.h"
#include "platform/render/text_layout.h"
#include "shooter/extra/extra_game.h"

namespace kv::shell {
namespace {

using headless::KeyEvent;
using headless::SoundEvent;

class ShellTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    auto pictures = LoadProgramPictures(KV_PROGRAM_DIR);
    ASSERT_TRUE(pictures.ok()) << pictures.error();
    pictures_ = std::move(pictures.value());
  }
  static void TearDownTestSuite() { pictures_.reset(); }

  // Also called again by a test that runs several cases, each on a fresh program.
  void SetUp() override {
    program_.reset();
    logo_.clear();
    dataDir_ = std::filesystem::temp_directory_path() / ("kv_shell_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dataDir_);
    std::filesystem::copy_file(std::filesystem::path(KV_SOURCE_DIR) / "assets" / "custom.cfg", dataDir_ / "custom.cfg",
                               std::filesystem::copy_options::overwrite_existing);
    auto p = headless::HeadlessPlatform::Create();
    ASSERT_TRUE(p.ok()) << p.error();
    platform_ = std::move(p.value());
    program_ = std::make_unique<Program>(
        *platform_, rng_, ProgramFiles{KV_PROGRAM_DIR, dataDir_, &pictures_->main, &pictures_->extra, &pictures_->shell});
    program_->onLogo = [this](const LogoDrawing& d) { logo_.push_back(d); };
  }
  void TearDown() override {
    program_.reset();
    std::filesystem::remove_all(dataDir_);
  }

  void At(std::int64_t t, KeyEvent e) {
    e.t = t;
    platform_->QueueKey(e);
  }
  void Click(std::int64_t t, const std::string& name) { At(t, KeyEvent{.what = KeyEvent::What::Click, .name = name}); }
  void Text(std::int64_t t, const std::string& name, const std::string& text) {
    At(t, KeyEvent{.what = KeyEvent::What::Text, .name = name, .text = text});
  }
  int Waves(std::string_view file) const {
    return static_cast<int>(std::count_if(platform_->Sounds().begin(), platform_->Sounds().end(), [&](const SoundEvent& e) {
      return e.what == SoundEvent::What::Wave && e.file == file;
    }));
  }
  // The intro, then the launcher at once.
  Form2& Launcher() {
    program_->Start();
    Click(10, "ProceeD");
    platform_->RunUntil(20);
    EXPECT_NE(program_->Launcher(), nullptr);
    return *program_->Launcher();
  }

  static inline std::unique_ptr<ProgramPictures> pictures_;
  std::filesystem::path dataDir_;
  std::unique_ptr<headless::HeadlessPlatform> platform_;
  Random rng_{1};
  std::unique_ptr<Program> program_;
  std::vector<LogoDrawing> logo_;
};

TEST_F(ShellTest, TheCreditsCrawlATwipATickAndWrapTheirTopLineEvery120Ticks) {
  program_->Start();
  IntroForm& intro = *program_->Intro();
  const int top = intro.Text2->Top;
  const std::string text = intro.Text2->Text;
  const std::size_t firstEnd = text.find('\r') + 1;
  platform_->RunUntil(120 * 16);
  EXPECT_EQ(intro.Text2->Top, top - 120);
  EXPECT_EQ(intro.Text2->Text, text);
  platform_->RunUntil(121 * 16);
  EXPECT_EQ(intro.Text2->Top, top);
  // The top line up to its carriage return goes to the end; its line feed leads the rest.
  EXPECT_EQ(intro.Text2->Text, text.substr(firstEnd) + text.substr(0, firstEnd));
  platform_->RunUntil(122 * 16);
  EXPECT_EQ(intro.Text2->Top, top - 1);
}

// Across a wrap the box jumps back down by one line while its top line goes to the end: every
// line still inside the box stays on the same rows of the window, so the crawl shows no jolt.
TEST_F(ShellTest, TheCreditsCrawlOnWithoutAJoltAcrossAWrap) {
  program_->Start();
  IntroForm& intro = *program_->Intro();
  const ui::TextBox& box = *intro.Text2;
  const int left = ui::TwipsToPx(box.Left) + 1, right = ui::TwipsToPx(box.Left + box.Width) - 1;
  const int startTop = ui::TwipsToPx(box.Top);
  platform_->RunUntil(120 * 16);
  const Image before = platform_->Render(intro.window);
  platform_->RunUntil(121 * 16);
  const Image after = platform_->Render(intro.window);
  ASSERT_EQ(ui::TwipsToPx(box.Top), startTop);  // the wrap happened
  // The rows inside the box both before and after, below the line that went to the end.
  const int top = startTop + 2, bottom = ui::TwipsToPx(box.Top + box.Height) - 8 - 1;
  int differing = 0, inked = 0;
  for (int y = top; y < bottom; ++y) {
    for (int x = left; x < right; ++x) {
      differing += before.At(x, y) != after.At(x, y) ? 1 : 0;
      inked += after.At(x, y) != box.BackColor ? 1 : 0;
    }
  }
  EXPECT_GT(inked, 500);  // the credits are there to compare
  EXPECT_EQ(differing, 0);
}

// A line of the credits that broke in two would move two rows at its wrap, not one.
TEST_F(ShellTest, EveryCreditsLineFitsOneRowOfItsBox) {
  program_->Start();
  const ui::TextBox& box = *program_->Intro()->Text2;
  auto fonts = render::Fonts::Load();
  ASSERT_TRUE(fonts.ok()) << fonts.error();
  int rows = 0;
  render::ForEachTextBoxLine(*fonts.value(), box.Font, box.Text, ui::TwipsToPx(box.Width) - 2 * ui::kTextBoxPaddingPx,
                             [&rows](std::string_view) { ++rows; });
  int lines = 1;
  for (std::size_t at = box.Text.find("\r\n"); at != std::string::npos; at = box.Text.find("\r\n", at + 2)) ++lines;
  EXPECT_EQ(rows, lines);
}

TEST_F(ShellTest, TheIntroBlinksFiveTicksOnAndFiveOff) {
  program_->Start();
  IntroForm& intro = *program_->Intro();
  std::string seen;
  for (int tick = 1; tick <= 20; ++tick) {
    platform_->RunUntil(16 * tick);
    seen += intro.Image2->Visible ? '#' : '.';
  }
  EXPECT_EQ(seen, "######.....#####....");
}

TEST_F(ShellTest, ProceedOpensTheLauncherAndStopsTheIntroMusic) {
  program_->Start();
  platform_->RunUntil(5);
  ASSERT_TRUE(std::any_of(platform_->Sounds().begin(), platform_->Sounds().end(), [](const SoundEvent& e) {
    return e.what == SoundEvent::What::Play && e.file == "intro.mp3" && e.value == 1;
  }));
  const int player = platform_->Sounds().back().player;
  Click(10, "ProceeD");
  platform_->RunUntil(20);
  EXPECT_TRUE(program_->Intro()->Closed());
  EXPECT_FALSE(platform_->IsShown(program_->Intro()->window));
  ASSERT_NE(program_->Launcher(), nullptr);
  EXPECT_TRUE(platform_->IsShown(program_->Launcher()->window));
  EXPECT_TRUE(std::any_of(platform_->Sounds().begin(), platform_->Sounds().end(), [&](const SoundEvent& e) {
    return e.what == SoundEvent::What::Stop && e.player == player && e.t == 10;
  }));
}

TEST_F(ShellTest, TheLogoShrinksInSeventeenStepsOntoItsFinalCopyAndStays) {
  Form2& launcher = Launcher();
  // The logo's picture box is only copied from, never shown.
  const auto& children = launcher.window.Root().children();
  const auto box = std::find_if(children.begin(), children.end(), [](const auto& c) { return c->name == "Picture2"; });
  ASSERT_NE(box, children.end());
  EXPECT_FALSE((*box)->Visible);
  platform_->RunUntil(1000);
  ASSERT_GE(logo_.size(), 19u);
  // From three times the logo's size, 20 x 10 pixels a step, placed by the size before the step.
  EXPECT_EQ(logo_[0].x, -106);  // 642 / 2 - 855 / 2 = -106.5, an even half
  EXPECT_EQ(logo_[0].y, -72);
  EXPECT_EQ(logo_[0].w, 835);
  EXPECT_EQ(logo_[0].h, 314);
  for (std::size_t i = 1; i < 16; ++i) {
    EXPECT_EQ(logo_[i].w, logo_[i - 1].w - 20) << i;
    EXPECT_EQ(logo_[i].h, logo_[i - 1].h - 10) << i;
  }
  // The sixteenth shrink undershoots to 515 x 154; the next snaps back to the final size.
  EXPECT_EQ(logo_[16].w, 515);
  EXPECT_EQ(logo_[16].h, 154);
  EXPECT_EQ(logo_[17].w, 520);
  EXPECT_EQ(logo_[17].h, 156);
  EXPECT_EQ(logo_.back().x, 61);
  EXPECT_EQ(logo_.back().y, 12);
  EXPECT_EQ(logo_.back().w, 520);
  EXPECT_EQ(logo_.back().h, 156);
}

TEST_F(ShellTest, PasswordsAreComparedExactlyAndUnlockTheirEntry) {
  struct Case {
    std::string typed;
    std::string shown;  // the box afterwards
    bool extra, submarine, piano, noDeath;
  };
  const std::vector<Case> cases{
      {"qzbtr", "PasswordOK!!", true, false, false, false},
      {"plomvarte", "PasswordOK!!", false, true, false, false},
      {"dunekettle", "PasswordOK!!", false, false, true, false},
      {"grimfalcons", "ICannotDie!", false, false, false, true},
      {"QZBTR", "QZBTR", false, false, false, false},
      {"qzbtr ", "qzbtr ", false, false, false, false},
      {"EnterPassword?", "EnterPassword?", false, false, false, false},
  };
  for (const Case& c : cases) {
    SetUp();
    Form2& launcher = Launcher();
    Text(30, "Text2", c.typed);
    Click(40, "<- ok");
    platform_->RunUntil(50);
    EXPECT_EQ(launcher.Text2->Text, c.shown) << c.typed;
    EXPECT_EQ(launcher.Command5->Enabled, c.extra) << c.typed;
    EXPECT_EQ(launcher.Command4->Enabled, c.submarine) << c.typed;
    EXPECT_EQ(launcher.Command6->Enabled, c.piano) << c.typed;
    EXPECT_EQ(program_->stores.LabelX, c.noDeath ? "1" : "394") << c.typed;
    EXPECT_EQ(Waves("special.wav"), c.shown == c.typed ? 0 : 1) << c.typed;
    TearDown();
  }
}

TEST_F(ShellTest, ASecondPressOnPasswordOkChangesNothing) {
  Form2& launcher = Launcher();
  Text(30, "Text2", "qzbtr");
  Click(40, "<- ok");
  Click(50, "<- ok");
  platform_->RunUntil(60);
  EXPECT_EQ(launcher.Text2->Text, "PasswordOK!!");
  EXPECT_EQ(Waves("special.wav"), 1);
}

TEST_F(ShellTest, OkShowsTheDialogWithStartOnlyAndTheExtraEntryAddsStartEx) {
  Form2& launcher = Launcher();
  Click(30, "OK!");
  platform_->RunUntil(40);
  EXPECT_TRUE(launcher.Closed());
  EXPECT_TRUE(platform_->IsShown(program_->dialog.window));
  EXPECT_FALSE(program_->dialog.Command1->Visible);

  program_->dialog.Command1->Visible = false;
  platform_->HideWindow(program_->dialog.window);
  program_->OpenLauncher();
  Text(50, "Text2", "qzbtr");
  Click(60, "<- ok");
  Click(70, "Vadir Er: Revenge");
  platform_->RunUntil(80);
  EXPECT_TRUE(platform_->IsShown(program_->dialog.window));
  EXPECT_TRUE(program_->dialog.Command1->Visible);
  Click(90, "Start EX");
  platform_->RunUntil(200);
  ASSERT_NE(program_->Game(), nullptr);
  EXPECT_EQ(&program_->Game()->def, &shooter::kExtraGame);
}

TEST_F(ShellTest, TheNoDeathPasswordReachesTheGameCreatedAfterIt) {
  Launcher();
  Text(30, "Text2", "grimfalcons");
  Click(40, "<- ok");
  Click(50, "OK!");
  Click(60, "Start");
  platform_->RunUntil(200);
  ASSERT_NE(program_->Game(), nullptr);
  EXPECT_EQ(program_->Game()->st.ShieldHitCost, 1);
}

TEST_F(ShellTest, LeavingThePianoOpensAFreshLauncherWithItsEntriesLocked) {
  Form2& first = Launcher();
  Text(30, "Text2", "dunekettle");
  Click(40, "<- ok");
  Click(50, "Riruvuri Dezer");
  platform_->RunUntil(60);
  EXPECT_TRUE(first.Closed());
  ASSERT_NE(program_->Piano(), nullptr);
  EXPECT_TRUE(platform_->IsShown(program_->Piano()->window));
  Click(100, "Exit");
  platform_->RunUntil(110);
  // The old launcher may already be gone (its zoom loop has returned); the one shown is new.
  Form2* fresh = program_->Launcher();
  ASSERT_NE(fresh, nullptr);
  EXPECT_FALSE(fresh->Closed());
  EXPECT_TRUE(platform_->IsShown(fresh->window));
  EXPECT_FALSE(fresh->Command6->Enabled);
  EXPECT_EQ(fresh->Text2->Text, "EnterPassword?");
  EXPECT_FALSE(platform_->IsShown(program_->Piano()->window));
}

// A game left for the launcher goes when the next one opens.
TEST_F(ShellTest, ThePianoLeftForTheLauncherGoesWhenTheMainGameStarts) {
  Launcher();
  Text(30, "Text2", "dunekettle");
  Click(40, "<- ok");
  Click(50, "Riruvuri Dezer");
  Click(100, "Exit");
  platform_->RunUntil(110);
  ASSERT_NE(program_->Piano(), nullptr);
  Click(150, "OK!");
  Click(160, "Start");
  platform_->RunUntil(300);
  ASSERT_NE(program_->Game(), nullptr);
  EXPECT_EQ(program_->Piano(), nullptr);
}

// The screen redraws only the area whose elements changed, over the picture it showed before;
// along the whole road that must always give the very picture a full redraw gives.
TEST_F(ShellTest, RedrawingOnlyTheDamagedAreaGivesTheWholePicture) {
  auto fonts = render::Fonts::Load();
  ASSERT_TRUE(fonts.ok()) << fonts.error();
  struct Screen {
    const ui::Window* window = nullptr;
    render::DamageTracker damage;
    Image shown;
  };
  std::vector<std::unique_ptr<Screen>> screens;
  int partial = 0;
  const auto check = [&](std::int64_t t) {
    const ui::Window* w = platform_->FocusWindow();
    if (w == nullptr) return;
    auto found = std::find_if(screens.begin(), screens.end(), [w](const auto& s) { return s->window == w; });
    if (found == screens.end()) {
      screens.push_back(std::make_unique<Screen>());
      found = screens.end() - 1;
      (*found)->window = w;
    }
    Screen& screen = **found;
    const render::Rect area = screen.damage.Update(*w);
    if (screen.shown.width != w->ClientWidthPx() || screen.shown.height != w->ClientHeightPx()) {
      render::RenderWindow(*w, *fonts.value(), screen.shown);
    } else {
      render::RenderWindowArea(*w, *fonts.value(), screen.shown, area.left, area.top, area.right, area.bottom);
      ++partial;
    }
    Image whole;
    render::RenderWindow(*w, *fonts.value(), whole);
    ASSERT_EQ(screen.shown.pixels, whole.pixels) << w->Root().name << " at " << t;
  };
  program_->Start();
  Click(2100, "ProceeD");
  Text(2500, "Text2", "dunekettle");
  Click(2510, "<- ok");
  Click(2520, "Riruvuri Dezer");
  At(2600, KeyEvent{.what = KeyEvent::What::Type, .text = "hello z"});
  Click(2800, "Exit");
  Click(3000, "OK!");
  Click(3100, "Start");
  for (std::int64_t t = 8; t <= 6500 && !HasFailure(); t += 8) {
    platform_->RunUntil(t);
    check(t);
  }
  EXPECT_GT(partial, 500);
  ASSERT_NE(program_->Game(), nullptr);
}

}  // namespace
}  // namespace kv::shell
