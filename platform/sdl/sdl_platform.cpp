#include "platform/sdl/sdl_platform.h"

#include "platform/numbers.h"
#include "platform/sdl/window_manager.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <string>
#include <string_view>
#include <thread>

#ifdef __linux__
#include <sys/prctl.h>
#endif
#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include "platform/render/fingerprint.h"

#include "platform/sdl/keymap.h"
#include "platform/sdl/media_player.h"
#include "platform/sdl/mixer.h"
#include "platform/sdl/pacing_log.h"
#include "platform/sdl/pads.h"
#include "platform/sdl/screen_window.h"
#include "platform/sdl/sdl_handles.h"
#include "platform/widgets.h"

namespace kv::sdl {

namespace {
// Screenshots taken in one second are numbered on; this many names are tried.
constexpr int kMostScreenshotTries = 100;

// SDL falls back to drawing nowhere when it finds no display; that counts as none unless it
// was asked for by name.
bool DrawsNowhereUnasked() {
  const std::string_view driver = SDL_GetCurrentVideoDriver() != nullptr ? SDL_GetCurrentVideoDriver() : "";
  const char* asked = SDL_getenv("SDL_VIDEODRIVER");
  return (driver == "offscreen" || driver == "dummy") && (asked == nullptr || driver != asked);
}

int ProgramScale(int referenceWidth, int referenceHeight, int display) {
  SDL_Rect usable{};
  if (referenceWidth <= 0 || referenceHeight <= 0 || SDL_GetDisplayUsableBounds(display, &usable) != 0) return 1;
  return InitialScale(referenceWidth, referenceHeight, usable.w, usable.h);
}

int WindowScale(const ui::Window& w, int programScale, int display) {
  SDL_Rect usable{};
  if (SDL_GetDisplayUsableBounds(display, &usable) != 0) return 1;
  return std::min(programScale, InitialScale(w.ClientWidthPx(), w.ClientHeightPx(), usable.w, usable.h));
}

// A caption as a file name: lower-case letters and digits, the rest one dash.
std::string FileNameOf(std::string_view caption) {
  std::string name;
  for (const char c : caption) {
    const auto u = static_cast<unsigned char>(c);
    if (std::isalnum(u) != 0 && u < 0x80) {
      name += static_cast<char>(std::tolower(u));
    } else if (!name.empty() && name.back() != '-') {
      name += '-';
    }
  }
  while (!name.empty() && name.back() == '-') name.pop_back();
  return name.empty() ? "window" : name.substr(0, 48);
}

// The picture scaled to the given size, nearest neighbour, as the screen shows it.
Image Scaled(const Image& picture, int width, int height) {
  Image out;
  if (picture.width <= 0 || picture.height <= 0 || width <= 0 || height <= 0) return out;
  out.width = width;
  out.height = height;
  out.pixels.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
  ScalePicture(picture, Placement{0, 0, width, height}, render::Rect{0, 0, picture.width, picture.height},
               PixelTarget{out.pixels.data(), width, height, width});
  return out;
}

}  // namespace

void ReportStartupError(std::string_view line) {
  const std::string text(line);
  std::fprintf(stderr, "%s\n", text.c_str());
  // Needs no initialised video; where no display can be reached it fails and stderr stands.
  SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Captain Korvane", text.c_str(), nullptr);
}

Result<std::unique_ptr<SdlPlatform>> SdlPlatform::Create(int referenceWidthPx, int referenceHeightPx,
                                                        const WindowPrefs& prefs) {
  using R = Result<std::unique_ptr<SdlPlatform>>;
  // Closing the last window is the program's business (it may ask first), not SDL's.
  SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
  // Asked for, the software renderer would still hand its picture to the screen through a GL
  // texture, which without a graphics card is a second software rasteriser; the window's own
  // surface is several times cheaper.
  if (SoftwareRendererAsked() && SDL_GetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION) == nullptr) {
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  }
  auto video = std::make_unique<Subsystem>(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
  if (!video->ok()) return R::Error(std::string("cannot open a window: ") + SDL_GetError());
  if (DrawsNowhereUnasked()) return R::Error("cannot open a window: no display");
  LetGoneWindowErrorsPass();
  auto controllers = std::make_unique<Subsystem>(SDL_INIT_GAMECONTROLLER);
  auto mixer = Mixer::Open();
  auto fonts = render::Fonts::Load();
  if (!fonts.ok()) return R::Error(fonts.error());
  const int display = prefs.display < SDL_GetNumVideoDisplays() ? prefs.display : 0;
  const int fits = ProgramScale(referenceWidthPx, referenceHeightPx, display);
  const int scale = prefs.scale > 0 ? std::min(prefs.scale, fits) : fits;
  std::unique_ptr<SdlPlatform> platform(new SdlPlatform(std::move(video), std::move(controllers), std::move(mixer),
                                                        std::move(fonts.value()), scale, display));
  platform->fullscreen_ = prefs.fullscreen;
  return platform;
}

SdlPlatform::SdlPlatform(std::unique_ptr<Subsystem> video, std::unique_ptr<Subsystem> controllers,
                         std::shared_ptr<Mixer> mixer, std::unique_ptr<render::Fonts> fonts, int scale, int display)
    : video_(std::move(video)),
      pads_(std::make_unique<Pads>(
          std::move(controllers),
          [this](int vk, bool down) {
            const ScreenWindow* s = PadTarget();
            DeliverKey(s != nullptr ? s->Id() : 0, vk, down, 0, false);
          },
          [this] {
            const ScreenWindow* s = PadTarget();
            return s != nullptr ? s->Model().Pad : ui::PadKeys{};
          })),
      mixer_(std::move(mixer)),
      fonts_(std::move(fonts)),
      pacing_(PacingLog::FromEnvironment()),
      canvas_(std::make_unique<SharedCanvas>()),
      scale_(scale),
      display_(display),
      startCounter_(SDL_GetPerformanceCounter()),
      counterHz_(SDL_GetPerformanceFrequency()) {
  windows_.reserve(8);
  SDL_StartTextInput();
#ifdef __linux__
  // Short sleeps end within microseconds of when they were asked to, not up to the default
  // 50 us later, so that the spin before a tick stays short.
  prctl(PR_SET_TIMERSLACK, 1000UL);
  // On a busy machine the game's ticks come first: the thread asks for a higher priority (a
  // lower nice value, or through the system's realtime service, as SDL knows how) and goes on
  // as it is where that is refused.
  SDL_SetThreadPriority(SDL_THREAD_PRIORITY_HIGH);
#endif
  if (pacing_) {
    Timers().SetObserver([this](const Timer& t, bool finished) {
      if (finished) {
        pacing_->End(t.Name(), RealUs());
      } else {
        pacing_->Begin(t.Name(), t.Period(), RealUs(), Timers().Now());
      }
    });
  }
}

SdlPlatform::~SdlPlatform() { Timers().SetObserver(nullptr); }

const ui::TextMetrics& SdlPlatform::Metrics() const { return *fonts_; }

void SdlPlatform::SetFullscreen(bool on) {
  fullscreen_ = on;
  for (const auto& w : windows_) w->SetFullscreen(on);
}

Result<std::filesystem::path> SdlPlatform::SaveScreenshot(const ui::Window& w) {
  using R = Result<std::filesystem::path>;
  const ScreenWindow* s = Find(w);
  if (s == nullptr) return R::Error("the window is not on screen");
  std::error_code ec;
  std::filesystem::create_directories(screenshots_, ec);
  if (ec) return R::Error("cannot make the folder " + screenshots_.string() + ": " + ec.message());
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
  Image picture;
  render::RenderWindow(w, *fonts_, picture);
  const Placement shown = s->Place();
  auto design = EncodePng(picture, PngKind::kTrueColour);
  if (!design.ok()) return R::Error(design.error());
  auto asShown = EncodePng(Scaled(picture, shown.width, shown.height), PngKind::kTrueColour);
  if (!asShown.ok()) return R::Error(asShown.error());
  // Each file is made new: never through a link, never over a file. Two in one second, or a
  // name something else holds, get the next free name.
  const std::string size = "-" + std::to_string(shown.width) + "x" + std::to_string(shown.height);
  for (int n = 1; n <= kMostScreenshotTries; ++n) {
    const std::string base = FileNameOf(w.Caption()) + "-" + stamp + (n == 1 ? "" : "-" + std::to_string(n));
    const auto designFile = screenshots_ / (base + ".png");
    auto made = files::WriteNewFile(designFile, design.value());
    if (!made.ok()) return R::Error(made.error());
    if (!made.value()) continue;
    auto madeShown = files::WriteNewFile(screenshots_ / (base + size + ".png"), asShown.value());
    if (madeShown.ok() && madeShown.value()) return designFile;
    std::filesystem::remove(designFile, ec);
    if (!madeShown.ok()) return R::Error(madeShown.error());
  }
  return R::Error("no free name for a screenshot in " + screenshots_.string());
}

WindowPrefs SdlPlatform::Prefs() const {
  WindowPrefs prefs;
  prefs.scale = scale_;
  prefs.fullscreen = fullscreen_;
  prefs.display = display_;
  if (!windows_.empty()) {
    const int display = SDL_GetWindowDisplayIndex(windows_.back()->Sdl());
    if (display >= 0) prefs.display = display;
  }
  return prefs;
}

ScreenWindow* SdlPlatform::PadTarget() const {
  if (SDL_Window* focus = SDL_GetKeyboardFocus(); focus != nullptr) {
    if (ScreenWindow* s = ShownById(SDL_GetWindowID(focus)); s != nullptr) return s;
  }
  return Topmost();
}

ScreenWindow* SdlPlatform::Topmost() const {
  ScreenWindow* last = nullptr;
  for (const auto& s : windows_) {
    if (s->Shown() && (last == nullptr || s->shownAs > last->shownAs)) last = s.get();
  }
  return last;
}

void SdlPlatform::ShowWindow(ui::Window& w) {
  ScreenWindow* s = Find(w);
  if (s == nullptr) {
    auto created = ScreenWindow::Create(w, *canvas_, WindowScale(w, scale_, display_), display_);
    if (!created.ok()) {
      std::fprintf(stderr, "%s\n", created.error().c_str());
      return;
    }
    windows_.push_back(std::move(created.value()));
    s = windows_.back().get();
  }
  if (!s->Reopen()) return;
  if (fullscreen_) s->SetFullscreen(true);
  s->Show(w);
  s->shownAs = ++shows_;
}

void SdlPlatform::HideWindow(ui::Window& w) {
  if (ScreenWindow* s = Find(w); s != nullptr && s->Shown()) s->Hide();
}

std::unique_ptr<MediaPlayer> SdlPlatform::CreateMediaPlayer() { return std::make_unique<SdlMediaPlayer>(mixer_); }

void SdlPlatform::PreloadSound(const std::filesystem::path& file) { mixer_->Preload(file); }

void SdlPlatform::PlayWave(const std::filesystem::path& file) { mixer_->PlayWave(file); }

void SdlPlatform::Beep(int hertz, int ms) {
  // What the window shows while the tone holds everything up (the piano's caption and bar).
  PresentWindows();
  mixer_->Beep(hertz, ms);
}

bool SdlPlatform::KeyState(int vk) {
  if (!ValidKey(vk)) return false;
  const auto k = static_cast<std::size_t>(vk);
  const bool state = keyDown_[k] || keyLatch_[k];
  keyLatch_[k] = false;
  return state;
}

void SdlPlatform::MessageBox(std::string_view text, std::string_view title) {
  const std::string utf8Text(text);
  const std::string utf8Title(title);
  SDL_Window* parent = SDL_GetKeyboardFocus();
  if (SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, utf8Title.c_str(), utf8Text.c_str(), parent) != 0) {
    std::fprintf(stderr, "%s: %s\n", utf8Title.c_str(), utf8Text.c_str());
  }
  // The box held everything up: what the windows showed may have been drawn over.
  for (const auto& s : windows_) s->dirty = true;
}

Image SdlPlatform::Render(const ui::Window& w) const {
  Image img;
  render::RenderWindow(w, *fonts_, img);
  return img;
}

const Image* SdlPlatform::LastFrame(const ui::Window& w) const {
  const ScreenWindow* s = Find(w);
  return s == nullptr ? nullptr : s->LastFrame();
}

std::uint32_t SdlPlatform::WindowId(const ui::Window& w) const {
  const ScreenWindow* s = Find(w);
  return s == nullptr ? 0 : s->Id();
}

ScreenWindow* SdlPlatform::Find(const ui::Window& w) const {
  for (const auto& s : windows_) {
    if (s->Shows(w)) return s.get();
  }
  return nullptr;
}

ScreenWindow* SdlPlatform::ShownById(std::uint32_t id) const {
#ifdef __EMSCRIPTEN__
  // All windows are the one canvas: what comes to it is for the window on top.
  ScreenWindow* top = Topmost();
  return top != nullptr && top->Id() == id ? top : nullptr;
#endif
  for (const auto& s : windows_) {
    if (s->Shown() && s->Id() == id) return s.get();
  }
  return nullptr;
}

bool SdlPlatform::AnyShown() const {
  return std::any_of(windows_.begin(), windows_.end(), [](const auto& s) { return s->Shown(); });
}

}  // namespace kv::sdl
