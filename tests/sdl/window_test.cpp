#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <png.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <fstream>
#include <ctime>
#include <filesystem>
#include <functional>
#include <ostream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/sdl/placement.h"
#include "platform/sdl/sdl_platform.h"
#include "platform/sdl/window_manager.h"

// Rectangles compared and shown in the tests' messages (SDL's type, so found where SDL's are).
inline bool operator==(const SDL_Rect& a, const SDL_Rect& b) {
  return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h;
}
inline std::ostream& operator<<(std::ostream& out, const SDL_Rect& r) {
  return out << r.w << "x" << r.h << "+" << r.x << "+" << r.y;
}

namespace kv::sdl {
namespace {

constexpr int kWidth = 64;
constexpr int kHeight = 48;

bool NoWindow(const std::string& error) { return error.starts_with("cannot open a window"); }

// Where the X server itself has a window's client area, in screen pixels, and what the window
// manager says of its state; asked of the server, not of SDL's own notes.
struct XView {
  SDL_Rect area{};
  bool fullscreenState = false;
};
XView AskX(SDL_Window* w) {
  XView view;
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (SDL_GetWindowWMInfo(w, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11) return view;
  Display* d = info.info.x11.display;
  const ::Window x = info.info.x11.window;
  XWindowAttributes a{};
  ::Window child = 0;
  XGetWindowAttributes(d, x, &a);
  XTranslateCoordinates(d, x, DefaultRootWindow(d), 0, 0, &view.area.x, &view.area.y, &child);
  view.area.w = a.width;
  view.area.h = a.height;
  const Atom state = XInternAtom(d, "_NET_WM_STATE", False);
  const Atom full = XInternAtom(d, "_NET_WM_STATE_FULLSCREEN", False);
  Atom type = None;
  int format = 0;
  unsigned long items = 0, left = 0;
  unsigned char* data = nullptr;
  if (XGetWindowProperty(d, x, state, 0, 64, False, XA_ATOM, &type, &format, &items, &left, &data) == Success &&
      data != nullptr) {
    const auto* atoms = reinterpret_cast<const Atom*>(data);
    view.fullscreenState = std::find(atoms, atoms + items, full) != atoms + items;
  }
  if (data != nullptr) XFree(data);
  return view;
}


// A PNG the platform wrote, read back by libpng as 0x00RRGGBB pixels.
Result<Image> LoadPngForTest(const std::filesystem::path& file) {
  png_image read{};
  read.version = PNG_IMAGE_VERSION;
  if (png_image_begin_read_from_file(&read, file.c_str()) == 0) return Result<Image>::Error(read.message);
  read.format = PNG_FORMAT_RGB;
  std::vector<unsigned char> rgb(PNG_IMAGE_SIZE(read));
  if (png_image_finish_read(&read, nullptr, rgb.data(), 0, nullptr) == 0) return Result<Image>::Error(read.message);
  Image img;
  img.width = static_cast<int>(read.width);
  img.height = static_cast<int>(read.height);
  for (std::size_t i = 0; i + 2 < rgb.size(); i += 3) {
    img.pixels.push_back((std::uint32_t{rgb[i]} << 16) | (std::uint32_t{rgb[i + 1]} << 8) | rgb[i + 2]);
  }
  return img;
}

bool AllPixels(const Image& image, std::uint32_t colour) {
  for (const auto p : image.pixels) {
    if (p != colour) return false;
  }
  return !image.pixels.empty();
}

// A real platform with one small window; skipped where there is no display to open it on
// (run under a virtual X display, or with SDL_VIDEODRIVER=offscreen).
class WindowTest : public testing::Test {
 protected:
  void SetUp() override {
    auto created = SdlPlatform::Create();
    // A virtual X server now and then turns a connection away; a few tries tell that from none.
    for (int attempt = 1; attempt < 5 && !created.ok() && NoWindow(created.error()); ++attempt) {
      created = SdlPlatform::Create();
    }
    if (!created.ok() && NoWindow(created.error())) GTEST_SKIP() << created.error();
    ASSERT_TRUE(created.ok()) << created.error();
    platform_ = std::move(created.value());
    window_ = std::make_unique<ui::Window>(&platform_->Metrics(), kWidth, kHeight, "Test");
    window_->Root().SetBackColor(0x0000FF);  // red, blue in the high byte
  }
  void TearDown() override {
    if (window_ && platform_) platform_->HideWindow(*window_);
  }

  void Show() {
    platform_->ShowWindow(*window_);
    ASSERT_NE(platform_->WindowId(*window_), 0U);
  }

  // Queues an event as the window system would send it.
  void Push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); }

  void PushKey(Uint32 type, SDL_Keycode key, SDL_Scancode scan, Uint16 mod) {
    SDL_Event e{};
    e.type = type;
    e.key.windowID = platform_->WindowId(*window_);
    e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.sym = key;
    e.key.keysym.scancode = scan;
    e.key.keysym.mod = mod;
    Push(e);
  }

  void PushButton(Uint32 type, Uint8 button, int x, int y) {
    SDL_Event e{};
    e.type = type;
    e.button.windowID = platform_->WindowId(*window_);
    e.button.button = button;
    e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.button.x = x;
    e.button.y = y;
    Push(e);
  }

  // What the X server shows of the window once done says so, or after three seconds: the server
  // and the window manager answer in their own time.
  XView Settle(SDL_Window* w, const std::function<bool(const XView&)>& done) {
    for (int i = 0; i < 60 && !done(AskX(w)); ++i) {
      platform_->DoEvents();
      SDL_Delay(50);
    }
    platform_->DoEvents();
    return AskX(w);
  }

  void PushWindowEvent(Uint8 what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.windowID = platform_->WindowId(*window_);
    e.window.event = what;
    Push(e);
  }

  std::unique_ptr<SdlPlatform> platform_;
  std::unique_ptr<ui::Window> window_;
};

TEST_F(WindowTest, RunShowsTheRootColourAndReturnsOnQuit) {
  Show();
  Timer recolour(platform_->Timers(), [this] {
    window_->Root().SetBackColor(0xFF0000);  // blue
    window_->SetCaption("Bl\xC3\xA9");  // texts are UTF-8 throughout
  });
  recolour.SetInterval(100);
  recolour.SetEnabled(true);
  Timer quit(platform_->Timers(), [this] { platform_->Quit(); });
  quit.SetInterval(300);
  quit.SetEnabled(true);

  EXPECT_EQ(platform_->Run(), 0);
  EXPECT_TRUE(platform_->QuitRequested());
  EXPECT_GE(platform_->NowMs(), 300);

  const Image* frame = platform_->LastFrame(*window_);
  ASSERT_NE(frame, nullptr);
  EXPECT_EQ(frame->width, kWidth);
  EXPECT_EQ(frame->height, kHeight);
  EXPECT_TRUE(AllPixels(*frame, 0x0000FF)) << std::hex << frame->At(0, 0);

  SDL_Window* sdlWindow = SDL_GetWindowFromID(platform_->WindowId(*window_));
  ASSERT_NE(sdlWindow, nullptr);
  EXPECT_STREQ(SDL_GetWindowTitle(sdlWindow), "Bl\xC3\xA9");
  int w = 0;
  int h = 0;
  SDL_GetWindowSize(sdlWindow, &w, &h);
  EXPECT_EQ(w % kWidth, 0);
  EXPECT_EQ(w / kWidth, h / kHeight);
}

TEST_F(WindowTest, RunEndsWhenTheLastWindowIsHiddenAndTheHiddenWindowLetsItsPicturesGo) {
  Show();
  // Hidden once it has been on screen, or after two seconds at the latest.
  int ticks = 0;
  bool shownRed = false;
  Timer hide(platform_->Timers(), [&] {
    const Image* frame = platform_->LastFrame(*window_);
    if (frame != nullptr) shownRed = AllPixels(*frame, 0xFF0000);
    if (frame != nullptr || ++ticks == 100) platform_->HideWindow(*window_);
  });
  hide.SetInterval(20);
  hide.SetEnabled(true);
  EXPECT_EQ(platform_->Run(), 0);
  EXPECT_FALSE(platform_->QuitRequested());
  EXPECT_TRUE(shownRed);
  EXPECT_EQ(platform_->LastFrame(*window_), nullptr);
  // Shown again, it is drawn anew.
  window_->Root().SetBackColor(0x00FF00);
  platform_->ShowWindow(*window_);
  for (int i = 0; i < 50 && platform_->LastFrame(*window_) == nullptr; ++i) {
    platform_->DoEvents();
    SDL_Delay(20);
  }
  const Image* again = platform_->LastFrame(*window_);
  ASSERT_NE(again, nullptr);
  EXPECT_TRUE(AllPixels(*again, 0x00FF00));
}

TEST_F(WindowTest, KeysReachTheHandlersWithCodesAndShiftState) {
  std::vector<std::pair<int, int>> downs;
  std::vector<std::pair<int, int>> ups;
  std::vector<int> presses;
  window_->OnKeyDown = [&](int vk, int shift) { downs.emplace_back(vk, shift); };
  window_->OnKeyUp = [&](int vk, int shift) { ups.emplace_back(vk, shift); };
  window_->OnKeyPress = [&](int ch) { presses.push_back(ch); };
  Show();

  PushKey(SDL_KEYDOWN, SDLK_LEFT, SDL_SCANCODE_LEFT, KMOD_LSHIFT | KMOD_LCTRL);
  PushKey(SDL_KEYDOWN, SDLK_LEFT, SDL_SCANCODE_LEFT, KMOD_LSHIFT | KMOD_LCTRL);  // auto-repeat
  PushKey(SDL_KEYUP, SDLK_LEFT, SDL_SCANCODE_LEFT, KMOD_NONE);
  PushKey(SDL_KEYDOWN, SDLK_RETURN, SDL_SCANCODE_RETURN, KMOD_NONE);
  SDL_Event text{};
  text.type = SDL_TEXTINPUT;
  text.text.windowID = platform_->WindowId(*window_);
  SDL_strlcpy(text.text.text, "a\xC3\xA9", sizeof text.text.text);
  Push(text);
  platform_->DoEvents();

  EXPECT_EQ(downs, (std::vector<std::pair<int, int>>{{37, 3}, {37, 3}, {13, 0}}));
  EXPECT_EQ(ups, (std::vector<std::pair<int, int>>{{37, 0}}));
  EXPECT_EQ(presses, (std::vector<int>{13, 'a', 0xE9}));
}

TEST_F(WindowTest, KeyStateHoldsAPressUntilItIsAskedFor) {
  Show();
  PushKey(SDL_KEYDOWN, SDLK_SPACE, SDL_SCANCODE_SPACE, KMOD_NONE);
  PushKey(SDL_KEYUP, SDLK_SPACE, SDL_SCANCODE_SPACE, KMOD_NONE);
  PushKey(SDL_KEYDOWN, SDLK_a, SDL_SCANCODE_A, KMOD_NONE);
  platform_->DoEvents();
  // Space went down and up again between two polls: seen once.
  EXPECT_TRUE(platform_->KeyState(32));
  EXPECT_FALSE(platform_->KeyState(32));
  // A is still held: seen on every poll until it comes up.
  EXPECT_TRUE(platform_->KeyState(65));
  EXPECT_TRUE(platform_->KeyState(65));
  PushKey(SDL_KEYUP, SDLK_a, SDL_SCANCODE_A, KMOD_NONE);
  platform_->DoEvents();
  EXPECT_FALSE(platform_->KeyState(65));
  EXPECT_FALSE(platform_->KeyState(0));
  EXPECT_FALSE(platform_->KeyState(999));
}

TEST_F(WindowTest, AHiddenWindowGetsNoKeys) {
  int downs = 0;
  window_->OnKeyDown = [&](int, int) { ++downs; };
  Show();
  const Uint32 id = platform_->WindowId(*window_);
  platform_->HideWindow(*window_);
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.windowID = id;
  e.key.keysym.sym = SDLK_x;
  e.key.keysym.scancode = SDL_SCANCODE_X;
  Push(e);
  platform_->DoEvents();
  EXPECT_EQ(downs, 0);
}

TEST_F(WindowTest, ClosingAsksTheWindowOrElseQuits) {
  int asked = 0;
  window_->OnCloseRequest = [&] { ++asked; };
  Show();
  PushWindowEvent(SDL_WINDOWEVENT_CLOSE);
  platform_->DoEvents();
  EXPECT_EQ(asked, 1);
  EXPECT_FALSE(platform_->QuitRequested());

  window_->OnCloseRequest = nullptr;
  PushWindowEvent(SDL_WINDOWEVENT_CLOSE);
  platform_->DoEvents();
  EXPECT_TRUE(platform_->QuitRequested());
}

TEST_F(WindowTest, ClicksArriveInClientPixels) {
  std::vector<std::pair<int, int>> clicks;
  window_->OnClick = [&](int x, int y) { clicks.emplace_back(x, y); };
  Show();
  SDL_Window* sdlWindow = SDL_GetWindowFromID(platform_->WindowId(*window_));
  int w = 0;
  int h = 0;
  SDL_GetWindowSize(sdlWindow, &w, &h);
  const int scale = w / kWidth;
  ASSERT_GE(scale, 1);

  // A click is a press and a release.
  PushButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 10 * scale + scale / 2, 7 * scale);
  PushButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 10 * scale + scale / 2, 7 * scale);
  PushButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 10 * scale + scale / 2, 7 * scale);
  PushButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_RIGHT, 10 * scale + scale / 2, 7 * scale);
  platform_->DoEvents();
  EXPECT_EQ(clicks, (std::vector<std::pair<int, int>>{{10, 7}}));
}

// As on any desktop, a press on one element released over another clicks neither; the press and
// the release still reach their handlers.
TEST_F(WindowTest, AClickIsAPressAndAReleaseOnTheSameElement) {
  auto& board = window_->Root().Add<ui::Surface>();
  board.Move(0, 0, 20 * ui::kTwipsPerPixel, kHeight * ui::kTwipsPerPixel);
  auto& exit = window_->Root().Add<ui::Surface>();
  exit.Move(30 * ui::kTwipsPerPixel, 0, 20 * ui::kTwipsPerPixel, 20 * ui::kTwipsPerPixel);
  std::vector<std::pair<int, int>> clicks;
  int releases = 0;
  window_->OnClick = [&](int x, int y) { clicks.emplace_back(x, y); };
  window_->OnMouseUp = [&](int, int) { ++releases; };
  Show();
  int w = 0;
  int h = 0;
  SDL_GetWindowSize(SDL_GetWindowFromID(platform_->WindowId(*window_)), &w, &h);
  const int scale = w / kWidth;
  ASSERT_GE(scale, 1);
  const auto at = [scale](int px) { return px * scale + scale / 2; };
  struct Case {
    int pressX, releaseX;
    bool click;
  };
  for (const Case c : {Case{5, 35, false},    // board, then the exit: neither
                       Case{35, 5, false},    // the exit, then the board
                       Case{35, 40, true},    // both on the exit
                       Case{5, 25, false},    // the board, then the window behind them
                       Case{25, 26, true}}) {  // the window itself
    clicks.clear();
    PushButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, at(c.pressX), at(5));
    PushButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, at(c.releaseX), at(5));
    platform_->DoEvents();
    EXPECT_EQ(clicks.size(), c.click ? 1U : 0U) << c.pressX << " to " << c.releaseX;
  }
  EXPECT_EQ(releases, 5);
}

// F11 fills exactly the display the window is on, and F11 again puts the window back exactly
// where it was. Under a window manager (KV_WINDOW_MANAGER set: the run under openbox) that is
// the manager's own fullscreen state, so that panels step aside; on a bare X server it is done
// by hand.
TEST_F(WindowTest, F11FillsTheDisplayAndF11AgainPutsTheWindowBack) {
  Show();
  SDL_Window* w = SDL_GetWindowFromID(platform_->WindowId(*window_));
  const bool managed = std::getenv("KV_WINDOW_MANAGER") != nullptr;
  ASSERT_EQ(WindowManagerAnswers(w), managed) << "the run's window manager is not the one expected";
  SDL_Rect display{};
  ASSERT_EQ(SDL_GetDisplayBounds(std::max(SDL_GetWindowDisplayIndex(w), 0), &display), 0) << SDL_GetError();
  const SDL_Rect before = Settle(w, [](const XView& v) { return v.area.w > 0; }).area;
  for (int round = 1; round <= 2; ++round) {
    PushKey(SDL_KEYDOWN, SDLK_F11, SDL_SCANCODE_F11, KMOD_NONE);
    PushKey(SDL_KEYUP, SDLK_F11, SDL_SCANCODE_F11, KMOD_NONE);
    const XView full = Settle(w, [&display](const XView& v) { return v.area == display; });
    EXPECT_EQ(full.area, display) << "round " << round;
    EXPECT_EQ(full.fullscreenState, managed) << "round " << round;
    PushKey(SDL_KEYDOWN, SDLK_F11, SDL_SCANCODE_F11, KMOD_NONE);
    PushKey(SDL_KEYUP, SDLK_F11, SDL_SCANCODE_F11, KMOD_NONE);
    const XView back = Settle(w, [&before](const XView& v) { return v.area == before; });
    EXPECT_EQ(back.area, before) << "round " << round;
    EXPECT_FALSE(back.fullscreenState) << "round " << round;
  }
}

// Drawn in software on X, the picture goes to the window by the program's own hand, with no
// SDL renderer: what the X server holds is the picture scaled as on screen, after the whole
// picture, after only a part of it changed, and in a window of a size no whole factor fills,
// with black bars.
TEST_F(WindowTest, InSoftwareTheXServerHoldsThePictureAsDrawn) {
  struct SoftwareRenderer {
    SoftwareRenderer() { SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software"); }
    ~SoftwareRenderer() { SDL_ResetHint(SDL_HINT_RENDER_DRIVER); }
  } software;
  auto& patch = window_->Root().Add<ui::Surface>();
  patch.Move(10 * ui::kTwipsPerPixel, 8 * ui::kTwipsPerPixel, 20 * ui::kTwipsPerPixel, 12 * ui::kTwipsPerPixel);
  patch.SetBackColor(0x00FF00);
  Show();
  SDL_Window* w = SDL_GetWindowFromID(platform_->WindowId(*window_));
  EXPECT_EQ(SDL_GetRenderer(w), nullptr);
  // At 3x, so that a part put in the wrong place or at the wrong size shows.
  SDL_SetWindowSize(w, 3 * kWidth, 3 * kHeight);
  Settle(w, [](const XView& v) { return v.area.w == 3 * kWidth; });
  // What the window should show, drawn from the picture last presented, against what X holds.
  const auto mismatches = [&]() {
    platform_->DoEvents();
    const Image* frame = platform_->LastFrame(*window_);
    if (frame == nullptr) return -1;
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(w, &info) != SDL_TRUE) return -1;
    Display* d = info.info.x11.display;
    XSync(d, False);
    int ww = 0;
    int wh = 0;
    SDL_GetWindowSize(w, &ww, &wh);
    std::vector<std::uint32_t> want(static_cast<std::size_t>(ww) * wh, 0);
    ScalePicture(*frame, PlacePicture(frame->width, frame->height, ww, wh), render::Rect{0, 0, frame->width, frame->height},
                 PixelTarget{want.data(), ww, wh, ww});
    XImage* got = XGetImage(d, info.info.x11.window, 0, 0, static_cast<unsigned>(ww), static_cast<unsigned>(wh),
                            AllPlanes, ZPixmap);
    if (got == nullptr) return -1;
    int wrong = 0;
    for (int y = 0; y < wh; ++y) {
      for (int x = 0; x < ww; ++x) {
        if ((XGetPixel(got, x, y) & 0xFFFFFF) != want[static_cast<std::size_t>(y) * ww + x]) ++wrong;
      }
    }
    XDestroyImage(got);
    return wrong;
  };
  EXPECT_EQ(mismatches(), 0) << "the first picture";
  patch.SetBackColor(0xFF0000);
  EXPECT_EQ(mismatches(), 0) << "a part redrawn";
  ASSERT_EQ(platform_->LastFrame(*window_)->At(15, 10), 0x0000FFu);
  SDL_SetWindowSize(w, 2 * kWidth + 37, 3 * kHeight);
  Settle(w, [](const XView& v) { return v.area.w == 2 * kWidth + 37; });
  EXPECT_EQ(mismatches(), 0) << "another size";
}

// A window manager maximises and restores the window as the player asks: the picture follows,
// and fullscreen from a maximised window comes back to it maximised.
TEST_F(WindowTest, UnderAWindowManagerMaximiseAndRestoreKeepWorking) {
  if (std::getenv("KV_WINDOW_MANAGER") == nullptr) GTEST_SKIP() << "only a window manager maximises";
  Show();
  SDL_Window* w = SDL_GetWindowFromID(platform_->WindowId(*window_));
  const SDL_Rect before = Settle(w, [](const XView& v) { return v.area.w > 0; }).area;
  const int factor = platform_->Prefs().scale;
  SDL_MaximizeWindow(w);
  const SDL_Rect maximised = Settle(w, [&before](const XView& v) { return v.area.w > before.w; }).area;
  ASSERT_GT(maximised.w, before.w);
  ASSERT_GT(maximised.h, before.h);
  EXPECT_EQ(platform_->Prefs().scale, factor) << "a maximised window sets no factor of its own";
  PushKey(SDL_KEYDOWN, SDLK_F11, SDL_SCANCODE_F11, KMOD_NONE);
  PushKey(SDL_KEYUP, SDLK_F11, SDL_SCANCODE_F11, KMOD_NONE);
  Settle(w, [](const XView& v) { return v.fullscreenState; });
  PushKey(SDL_KEYDOWN, SDLK_F11, SDL_SCANCODE_F11, KMOD_NONE);
  PushKey(SDL_KEYUP, SDLK_F11, SDL_SCANCODE_F11, KMOD_NONE);
  EXPECT_EQ(Settle(w, [&maximised](const XView& v) { return v.area == maximised; }).area, maximised);
  SDL_RestoreWindow(w);
  EXPECT_EQ(Settle(w, [&before](const XView& v) { return v.area == before; }).area, before);
}

// A hidden window is closed, and with it the system's copy of its picture; shown again it opens
// exactly where it stood, at the size it had, round after round (no creeping by the frame), and
// maximised again where a window manager had maximised it.
TEST_F(WindowTest, AWindowShownAgainOpensWhereItStood) {
  Show();
  SDL_Window* w = SDL_GetWindowFromID(platform_->WindowId(*window_));
  Settle(w, [](const XView& v) { return v.area.w > 0; });
  SDL_SetWindowPosition(w, 123, 97);
  SDL_SetWindowSize(w, 3 * kWidth, 3 * kHeight);
  const SDL_Rect before = Settle(w, [](const XView& v) { return v.area.w == 3 * kWidth; }).area;
  ASSERT_EQ(before.h, 3 * kHeight);
  for (int round = 1; round <= 2; ++round) {
    platform_->HideWindow(*window_);
    EXPECT_EQ(platform_->WindowId(*window_), 0u) << "round " << round;
    Show();
    w = SDL_GetWindowFromID(platform_->WindowId(*window_));
    EXPECT_EQ(Settle(w, [&before](const XView& v) { return v.area == before; }).area, before) << "round " << round;
  }
  if (std::getenv("KV_WINDOW_MANAGER") == nullptr) return;
  SDL_MaximizeWindow(w);
  const SDL_Rect maximised = Settle(w, [&before](const XView& v) { return v.area.w > before.w; }).area;
  platform_->HideWindow(*window_);
  Show();
  w = SDL_GetWindowFromID(platform_->WindowId(*window_));
  EXPECT_EQ(Settle(w, [&maximised](const XView& v) { return v.area == maximised; }).area, maximised);
}

// A message on its way to a window the program has just closed (as SDL's wake-up from another
// thread may be) draws an error from the X server; the program goes on. Xlib's own handler
// would have ended the test here.
TEST_F(WindowTest, AMessageToAClosedWindowDoesNotEndTheProgram) {
  Show();
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  ASSERT_EQ(SDL_GetWindowWMInfo(SDL_GetWindowFromID(platform_->WindowId(*window_)), &info), SDL_TRUE);
  const Window gone = info.info.x11.window;
  platform_->HideWindow(*window_);
  platform_->DoEvents();
  Display* other = XOpenDisplay(nullptr);
  ASSERT_NE(other, nullptr);
  XEvent wake{};
  wake.xclient.type = ClientMessage;
  wake.xclient.window = gone;
  wake.xclient.format = 32;
  testing::internal::CaptureStderr();
  XSendEvent(other, gone, False, NoEventMask, &wake);
  XSync(other, False);
  const std::string said = testing::internal::GetCapturedStderr();
  XCloseDisplay(other);
  EXPECT_NE(said.find("no longer knew window"), std::string::npos) << said;
  Show();
  EXPECT_NE(platform_->WindowId(*window_), 0u);
}

// Fullscreen and screenshots are the program's own keys: the game never hears them, their
// releases included, while Enter without Alt still reaches it.
TEST_F(WindowTest, ComfortKeysNeverReachTheGame) {
  std::vector<int> downs;
  std::vector<int> ups;
  window_->OnKeyDown = [&](int vk, int) { downs.push_back(vk); };
  window_->OnKeyUp = [&](int vk, int) { ups.push_back(vk); };
  Show();
  PushKey(SDL_KEYDOWN, SDLK_F11, SDL_SCANCODE_F11, KMOD_NONE);
  PushKey(SDL_KEYUP, SDLK_F11, SDL_SCANCODE_F11, KMOD_NONE);
  platform_->DoEvents();
  EXPECT_TRUE(platform_->Fullscreen());
  PushKey(SDL_KEYDOWN, SDLK_RETURN, SDL_SCANCODE_RETURN, KMOD_LALT);
  PushKey(SDL_KEYUP, SDLK_RETURN, SDL_SCANCODE_RETURN, KMOD_NONE);
  platform_->DoEvents();
  EXPECT_FALSE(platform_->Fullscreen());
  PushKey(SDL_KEYDOWN, SDLK_RETURN, SDL_SCANCODE_RETURN, KMOD_NONE);
  PushKey(SDL_KEYUP, SDLK_RETURN, SDL_SCANCODE_RETURN, KMOD_NONE);
  platform_->DoEvents();
  EXPECT_EQ(downs, (std::vector<int>{13}));
  EXPECT_EQ(ups, (std::vector<int>{13}));
}

// A replay runs ahead to its mission without waiting for the clock, and Escape pressed meanwhile
// still ends it on the way rather than once it got there.
TEST_F(WindowTest, RunningAheadFiresEveryTickAndStillHearsThePlayer) {
  Show();
  int ticks = 0;
  Timer tick(platform_->Timers(), [&ticks] { ++ticks; });
  tick.SetInterval(50);
  tick.SetEnabled(true);
  platform_->grabInput = [this](SdlPlatform::PlayerInput what, int vk) {
    if (what == SdlPlatform::PlayerInput::KeyDown && vk == 27) platform_->Quit();
  };
  EXPECT_TRUE(platform_->RunAheadTo(60000));
  EXPECT_EQ(platform_->NowMs(), 60000);
  EXPECT_EQ(ticks, 1200);

  PushKey(SDL_KEYDOWN, SDLK_ESCAPE, SDL_SCANCODE_ESCAPE, KMOD_NONE);
  constexpr std::int64_t kThirtyDays = 30LL * 24 * 3600 * 1000;
  EXPECT_FALSE(platform_->RunAheadTo(kThirtyDays));
  EXPECT_TRUE(platform_->QuitRequested());
  EXPECT_LT(platform_->NowMs(), kThirtyDays);
  platform_->grabInput = nullptr;
}

TEST_F(WindowTest, F12SavesThePictureAtDesignSizeAndAsShown) {
  const auto folder = std::filesystem::temp_directory_path() / ("kv_shots_" + std::to_string(::getpid()));
  std::filesystem::remove_all(folder);
  platform_->SetScreenshotFolder(folder);
  bool heard = false;
  window_->OnKeyDown = [&](int, int) { heard = true; };
  Show();
  platform_->DoEvents();
  PushKey(SDL_KEYDOWN, SDLK_F12, SDL_SCANCODE_F12, KMOD_NONE);
  PushKey(SDL_KEYUP, SDLK_F12, SDL_SCANCODE_F12, KMOD_NONE);
  platform_->DoEvents();
  EXPECT_FALSE(heard);
  std::vector<Image> saved;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    EXPECT_EQ(entry.path().filename().string().rfind("test-", 0), 0u) << entry.path();
    auto picture = LoadPngForTest(entry.path());
    ASSERT_TRUE(picture.ok()) << picture.error();
    saved.push_back(std::move(picture.value()));
  }
  ASSERT_EQ(saved.size(), 2u);
  std::sort(saved.begin(), saved.end(), [](const Image& a, const Image& b) { return a.width < b.width; });
  EXPECT_EQ(saved[0].width, kWidth);
  EXPECT_EQ(saved[0].height, kHeight);
  EXPECT_TRUE(AllPixels(saved[0], 0xFF0000));
  EXPECT_EQ(saved[1].width % kWidth, 0);
  EXPECT_EQ(saved[1].width / kWidth, saved[1].height / kHeight);
  EXPECT_TRUE(AllPixels(saved[1], 0xFF0000));
  std::filesystem::remove_all(folder);
}

// Links planted where the next screenshots would go are left alone: neither the file a link
// names nor a missing one it points at is written; the pictures go under the next free name.
TEST_F(WindowTest, ScreenshotsNeverGoThroughPlantedLinks) {
  namespace fs = std::filesystem;
  const auto folder = fs::temp_directory_path() / ("kv_shots_links_" + std::to_string(::getpid()));
  fs::remove_all(folder);
  fs::create_directories(folder / "elsewhere");
  platform_->SetScreenshotFolder(folder / "shots");
  Show();
  platform_->DoEvents();
  auto first = platform_->SaveScreenshot(*window_);
  ASSERT_TRUE(first.ok()) << first.error();
  std::string size;  // "-WxH" of the picture as shown
  for (const auto& entry : fs::directory_iterator(folder / "shots")) {
    const std::string name = entry.path().stem().string();
    if (name.find('x') != std::string::npos) size = name.substr(name.rfind('-'));
  }
  ASSERT_FALSE(size.empty());
  const fs::path victim = folder / "elsewhere" / "precious.txt";
  std::ofstream(victim) << "keep";
  const fs::path absent = folder / "elsewhere" / "absent.png";
  const std::time_t now = std::time(nullptr);
  for (std::time_t t = now; t <= now + 3; ++t) {
    std::tm local{};
    localtime_r(&t, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    for (const std::string n : {"", "-2", "-3"}) {
      const std::string base = std::string("test-") + stamp + n;
      std::error_code ec;
      fs::create_symlink(absent, folder / "shots" / (base + ".png"), ec);
      fs::create_symlink(victim, folder / "shots" / (base + size + ".png"), ec);
    }
  }
  auto saved = platform_->SaveScreenshot(*window_);
  ASSERT_TRUE(saved.ok()) << saved.error();
  EXPECT_FALSE(fs::is_symlink(saved.value()));
  EXPECT_TRUE(LoadPngForTest(saved.value()).ok());
  EXPECT_FALSE(fs::exists(absent));
  std::ifstream in(victim);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "keep");
  fs::remove_all(folder);
}

}  // namespace
}  // namespace kv::sdl
