#include "platform/headless/headless_platform.h"

#include <algorithm>
#include <cctype>
#include <string_view>

#include "platform/widgets.h"
#include <system_error>

namespace kv::headless {

namespace {

// A media player that remembers what it was told. It "loads" only files that exist, so that a
// missing sound behaves as on a real machine: silence.
class RecordingPlayer : public MediaPlayer {
 public:
  RecordingPlayer(HeadlessPlatform& owner, int number) : owner_(owner), number_(number) {}

  bool Open(const std::filesystem::path& file) override {
    file_ = file;
    std::error_code ec;
    loaded_ = std::filesystem::is_regular_file(file, ec);
    Record(SoundEvent::What::Open, file.filename().string(), loaded_ ? 1 : 0);
    return loaded_;
  }
  void Play() override { Record(SoundEvent::What::Play, file_.filename().string(), loaded_ ? 1 : 0); }
  void Stop() override { Record(SoundEvent::What::Stop, file_.filename().string(), 0); }
  void SetVolume(int v) override {
    volume_ = v;
    Record(SoundEvent::What::Volume, file_.filename().string(), v);
  }
  int Volume() const override { return volume_; }
  const std::filesystem::path& FileName() const override { return file_; }

 private:
  void Record(SoundEvent::What what, std::string file, int value) {
    owner_.RecordSound(SoundEvent{owner_.NowMs(), what, number_, std::move(file), value});
  }
  HeadlessPlatform& owner_;
  int number_;
  std::filesystem::path file_;
  bool loaded_ = false;
  int volume_ = 0;
};

// A caption as the player reads it: "&Start" shows as "Start", "&&" as "&".
std::string ShownCaption(std::string_view caption) {
  std::string shown;
  for (std::size_t i = 0; i < caption.size(); ++i) {
    if (caption[i] == '&' && i + 1 < caption.size()) ++i;
    shown += caption[i];
  }
  return shown;
}

std::string_view CaptionOf(const ui::Element& e) {
  switch (e.kind()) {
    case ui::Element::Kind::Button: return static_cast<const ui::Button&>(e).Caption;
    case ui::Element::Kind::CheckBox: return static_cast<const ui::CheckBox&>(e).Caption;
    case ui::Element::Kind::OptionButton: return static_cast<const ui::OptionButton&>(e).Caption;
    case ui::Element::Kind::Label: return static_cast<const ui::Label&>(e).Caption();
    default: return {};
  }
}

// A shown control by its design name or by its caption as shown; the first in painting order.
ui::Element* FindControl(ui::Element& e, std::string_view name) {
  if (!e.Visible) return nullptr;
  if (e.name == name || (!CaptionOf(e).empty() && ShownCaption(CaptionOf(e)) == name)) return &e;
  for (const auto& child : e.children()) {
    if (ui::Element* found = FindControl(*child, name)) return found;
  }
  return nullptr;
}

// The key a character is typed with: letters and digits are their upper-case codes, the space
// is the space bar; other characters come with no key of their own.
int VirtualKeyOfCharacter(unsigned char c) {
  if (std::isalpha(c) != 0) return std::toupper(c);
  if (std::isdigit(c) != 0 || c == ' ') return c;
  return 0;
}

void ActOn(ui::Window& w, ui::Element& e, const KeyEvent& what) {
  switch (what.what) {
    case KeyEvent::What::Click: {
      // The middle of the control, as a player would aim.
      const int x = (e.WindowLeft() + e.Width / 2) / ui::kTwipsPerPixel;
      const int y = (e.WindowTop() + e.Height / 2) / ui::kTwipsPerPixel;
      if (auto down = w.OnMouseDown) down(x, y);
      if (auto up = w.OnMouseUp) up(x, y);
      if (auto click = w.OnClick) click(x, y);
      break;
    }
    case KeyEvent::What::Text:
      if (e.kind() == ui::Element::Kind::TextBox) static_cast<ui::TextBox&>(e).Text = what.text;
      break;
    case KeyEvent::What::Set:
      if (e.kind() == ui::Element::Kind::Slider) ui::SetSliderValue(static_cast<ui::Slider&>(e), what.value);
      break;
    default: break;
  }
}

}  // namespace

Result<std::unique_ptr<HeadlessPlatform>> HeadlessPlatform::Create() {
  auto fonts = render::Fonts::Load();
  if (!fonts.ok()) return Result<std::unique_ptr<HeadlessPlatform>>::Error(fonts.error());
  return std::unique_ptr<HeadlessPlatform>(new HeadlessPlatform(std::move(fonts.value())));
}

void HeadlessPlatform::RecordSound(SoundEvent e) {
  sounds_.push_back(std::move(e));
  if (auto told = onSound) told(sounds_.back());
}

void HeadlessPlatform::ShowWindow(ui::Window& w) {
  const bool wasShown = IsShown(w);
  ui::Window* before = FocusWindow();
  std::erase(shown_, &w);
  shown_.push_back(&w);
  if (before != nullptr && before != &w) KeyboardLeft(before);
  if (auto told = onWindow; told && !wasShown) told(w, true);
}

void HeadlessPlatform::HideWindow(ui::Window& w) {
  if (!IsShown(w)) return;
  const bool focused = FocusWindow() == &w;
  std::erase(shown_, &w);
  if (focused) KeyboardLeft(&w);
  if (auto told = onWindow) told(w, false);
}

// As on screen, where the system lifts the keys still held when the keyboard leaves a window:
// the window hears their release if it is still shown, and the key state forgets them. Both
// come as events, after what is being handled now.
void HeadlessPlatform::KeyboardLeft(ui::Window* from) {
  KeyEvent lift;
  lift.t = now_;
  lift.what = KeyEvent::What::Action;
  lift.action = [this, from] {
    for (int vk = 0; vk < static_cast<int>(keyDown_.size()); ++vk) {
      if (!keyDown_[static_cast<std::size_t>(vk)]) continue;
      keyDown_[static_cast<std::size_t>(vk)] = false;
      // The window may be gone by now: only a shown one is looked at.
      if (std::find(shown_.begin(), shown_.end(), from) == shown_.end()) continue;
      if (auto handler = from->OnKeyUp) handler(vk, 0);
    }
  };
  QueueKey(lift);
}

bool HeadlessPlatform::IsShown(const ui::Window& w) const {
  return std::find(shown_.begin(), shown_.end(), &w) != shown_.end();
}

ui::Window* HeadlessPlatform::FocusWindow() const { return shown_.empty() ? nullptr : shown_.back(); }

std::unique_ptr<MediaPlayer> HeadlessPlatform::CreateMediaPlayer() {
  return std::make_unique<RecordingPlayer>(*this, players_++);
}

void HeadlessPlatform::PlayWave(const std::filesystem::path& file) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(file, ec)) return;
  RecordSound(SoundEvent{now_, SoundEvent::What::Wave, -1, file.filename().string(), 0});
}

void HeadlessPlatform::Beep(int hertz, int ms) {
  RecordSound(SoundEvent{now_, SoundEvent::What::Beep, -1, {}, hertz, ms});
  // The tone blocks: virtual time passes while it sounds.
  Timers().SetNow(now_ + ms);
  now_ += ms;
}

bool HeadlessPlatform::KeyState(int vk) {
  if (vk < 0 || vk > 255) return false;
  const bool held = keyDown_[static_cast<std::size_t>(vk)] || keyLatch_[static_cast<std::size_t>(vk)];
  keyLatch_[static_cast<std::size_t>(vk)] = false;
  return held;
}

void HeadlessPlatform::MessageBox(std::string_view text, std::string_view title) {
  boxes_.push_back(std::string(title) + ": " + std::string(text));
  if (auto told = onBox) told(title, text);
}

void HeadlessPlatform::QueueKey(const KeyEvent& e) {
  auto at = std::upper_bound(keys_.begin() + static_cast<std::ptrdiff_t>(nextKey_), keys_.end(), e.t,
                             [](std::int64_t t, const KeyEvent& k) { return t < k.t; });
  keys_.insert(at, e);
}

void HeadlessPlatform::DeliverKey(ui::Window& w, bool down, int vk, int shift) {
  if (vk >= 0 && vk <= 255) {
    keyDown_[static_cast<std::size_t>(vk)] = down;
    if (down) keyLatch_[static_cast<std::size_t>(vk)] = true;
  }
  if (down) {
    if (auto handler = w.OnKeyDown) handler(vk, shift);
  } else if (auto handler = w.OnKeyUp) {
    handler(vk, shift);
  }
}

void HeadlessPlatform::Deliver(const KeyEvent& e) {
  if (e.what == KeyEvent::What::Action) {
    if (e.action) e.action();
    return;
  }
  ui::Window* w = FocusWindow();
  if (e.what == KeyEvent::What::Key) {
    if (w == nullptr) {
      if (e.vk >= 0 && e.vk <= 255) keyDown_[static_cast<std::size_t>(e.vk)] = e.down;
      return;
    }
    DeliverKey(*w, e.down, e.vk, e.shift);
    // As on screen: the character follows the key-down, unless that closed the window.
    if (!e.down || e.ch == 0 || FocusWindow() != w) return;
    if (auto handler = w->OnKeyPress) handler(e.ch);
    return;
  }
  if (e.what == KeyEvent::What::Type) {
    // Each character as a player types it: key down, the character, key up. A handler that
    // blocks (a tone) holds the next character back until it returns.
    for (const char c : e.text) {
      w = FocusWindow();
      if (w == nullptr) return;
      const auto ch = static_cast<unsigned char>(c);
      const int vk = VirtualKeyOfCharacter(ch);
      const int shift = std::isupper(ch) ? 1 : 0;
      DeliverKey(*w, true, vk, shift);
      if (auto handler = w->OnKeyPress; handler && IsShown(*w)) handler(ch);
      if (IsShown(*w)) DeliverKey(*w, false, vk, shift);
    }
    return;
  }
  for (auto it = shown_.rbegin(); it != shown_.rend(); ++it) {
    ui::Window& target = **it;
    ui::Element* element = FindControl(target.Root(), e.name);
    if (element == nullptr) continue;
    ActOn(target, *element, e);
    return;
  }
}

void HeadlessPlatform::UseTimers(TimerScheduler* timers) {
  if (OwnTimers()) ownNow_ = now_;
  Platform::UseTimers(timers);
  now_ = OwnTimers() ? ownNow_ : Timers().Now();
}

void HeadlessPlatform::RunUntil(std::int64_t t) {
  const bool aside = !OwnTimers();
  if (depth_ == 0) {
    limit_ = t;
  } else if (!aside) {
    t = std::min(t, limit_);
  }
  ++depth_;
  while (!quit_) {
    const std::int64_t keyAt = nextKey_ < keys_.size() && !aside ? keys_[nextKey_].t : -1;
    const std::int64_t timerAt = Timers().NextDue();
    std::int64_t next = -1;
    if (keyAt >= 0) next = keyAt;
    if (timerAt >= 0 && (next < 0 || timerAt < next)) next = timerAt;
    if (next < 0 || next > t) break;
    now_ = std::max(now_, next);
    if (keyAt >= 0 && keyAt <= now_) {
      // A key at time T comes before the timers due at T.
      Timers().SetNow(now_);
      // A copy: delivering may queue more events.
      const KeyEvent e = keys_[nextKey_++];
      Deliver(e);
      continue;
    }
    Timers().AdvanceTo(now_);
    now_ = std::max(now_, Timers().Now());
  }
  if (!quit_ && t > now_) {
    now_ = t;
    Timers().SetNow(t);
  }
  --depth_;
}

void HeadlessPlatform::DoEvents() {
  // Waiting code on the virtual clock: let one millisecond pass.
  RunUntil(now_ + 1);
}

Image HeadlessPlatform::Render(const ui::Window& w) const {
  Image img;
  render::RenderWindow(w, *fonts_, img);
  return img;
}

}  // namespace kv::headless
