#include "shell/launcher_window.h"

#include <string>
#include <string_view>

#include "platform/numbers.h"
#include "shell/credits.h"

namespace kv::shell {

namespace {
constexpr int kClientWidthPx = 642;
constexpr int kClientHeightPx = 238;
constexpr ui::Colour kFace = 0xE0E0E0;
constexpr ui::Colour kGrey = 0xC0C0C0;
constexpr ui::FontSpec kFont{8, false, ui::Face::Sans};
constexpr ui::FontSpec kSmallFont{7, false, ui::Face::Sans};
// The three locked entries are narrow for their names: "Vadir Er: Revenge" must fit the button
// that ends a few pixels before its neighbour's.
constexpr ui::FontSpec kEntryFont{7, false, ui::Face::Narrow};
constexpr int kButtonHeight = 345;
constexpr int kVkF2 = 113;

// The logo's final place and the part of its picture box that is copied.
constexpr int kLogoLeft = 61;
constexpr int kLogoTop = 12;
constexpr int kLogoWidth = 520;
constexpr int kLogoHeight = 156;
constexpr int kLogoSourceWidth = 400;
constexpr int kLogoSourceHeight = 120;

struct Password {
  std::string_view text;
  std::string_view shown;
};
constexpr Password kExtraPassword{"qzbtr", "PasswordOK!!"};
constexpr Password kSubmarinePassword{"plomvarte", "PasswordOK!!"};
constexpr Password kPianoPassword{"dunekettle", "PasswordOK!!"};
constexpr Password kNoDeathPassword{"grimfalcons", "ICannotDie!"};

ui::Button& AddButton(ui::Surface& root, const char* name, std::string_view caption, int left, int top, int width) {
  auto& b = root.Add<ui::Button>();
  b.name = name;
  b.Caption.assign(caption);
  b.Font = kFont;
  b.BackColor = kFace;
  b.Move(left, top, width, kButtonHeight);
  return b;
}

ui::Label& AddLabel(ui::Surface& root, const char* name, std::string_view caption, int left, int top, int width,
                    int height, const ui::FontSpec& font) {
  auto& l = root.Add<ui::Label>();
  l.name = name;
  l.Transparent = true;
  l.ForeColor = kGrey;
  l.WordWrap = true;
  l.SetFont(font);
  l.Move(left, top, width, height);
  l.SetCaption(caption);
  return l;
}
}  // namespace

bool WaitMs(Platform& platform, int ms) { return platform.WaitUntil(platform.NowMs() + ms + 1); }

Form2::Form2(Platform& p, const ShellPictures& pictures, ProgramStores& s, std::filesystem::path programDir)
    : platform(p),
      stores(s),
      window(&p.Metrics(), kClientWidthPx, kClientHeightPx, "Captain Korvane"),
      input(window),
      pictures_(pictures),
      programDir_(std::move(programDir)) {
  ui::Surface& root = window.Root();
  root.name = "Form2";
  root.BackColor = 0x000000;
  Command5 = &AddButton(root, "Command5", "Vadir Er: Revenge", 240, 2520, 1140);
  Command6 = &AddButton(root, "Command6", "Riruvuri Dezer", 1440, 2520, 1140);
  Command4 = &AddButton(root, "Command4", "Dura Zor Uzu", 240, 3000, 1140);
  Command1 = &AddButton(root, "Command1", "OK!", 3600, 2760, 1320);
  Command2 = &AddButton(root, "Command2", "exit", 5160, 2760, 900);
  Text2 = &root.Add<ui::TextBox>();
  Text2->name = "Text2";
  Text2->Font = kFont;
  Text2->Move(7080, 2640, 1500, 300);
  Text2->Text = "EnterPassword?";
  Command3 = &AddButton(root, "Command3", "<- ok", 8640, 2640, 840);
  Title0 = &AddLabel(root, "Title(0)", "(enter password in lower case letters)", 6240, 3000, 3360, 240, kSmallFont);
  Command7 = &AddButton(root, "Command7", "copyright", 8280, 3240, 1200);
  Command7->Height = 315;
  // The title line and the information text below the buttons "OK!" and "exit", clear of them.
  AddLabel(root, "Title(1)", kLauncherTitle, 1440, 3120, 4600, 225, kSmallFont);
  AddLabel(root, "Label1", kLauncherInfo, 1440, 3330, 4700, 240, kSmallFont);
  // The logo's own picture box: never shown, only copied from.
  auto& logoBox = root.Add<ui::Surface>();
  logoBox.name = "Picture2";
  logoBox.Move(0, 0, pictures.logo.width * ui::kTwipsPerPixel, pictures.logo.height * ui::kTwipsPerPixel);
  logoBox.Picture = &pictures.logo;
  logoBox.Visible = false;
  // Placed in the corner the logo leaves free, after every control of the form: nothing of the
  // form moves, and Tab reaches it last.
  RecordsButton = &AddButton(root, "Records", "Records", 90, 90, 780);
  RecordsButton->Height = 270;
  RecordsButton->Font = kSmallFont;
  for (ui::Button* locked : {Command4, Command5, Command6}) {
    locked->Enabled = false;
    locked->Font = kEntryFont;
  }

  Command1->Pressed = [this] { Open(openMainGame); };
  Command2->Pressed = [this] {
    Close();
    platform.Quit();
  };
  Command3->Pressed = [this] { Command3_Click(); };
  Command4->Pressed = [this] { Open(openSubmarineGame); };
  Command5->Pressed = [this] { Open(openExtraGame); };
  Command6->Pressed = [this] { Open(openPiano); };
  Command7->Pressed = [this] { platform.MessageBox(kCreditsBoxText, kCreditsBoxTitle); };
  RecordsButton->Pressed = [this] {
    if (auto open = openRecords) open();
  };
  input.Attach();
  window.OnKeyDown = [this](int vk, int shift) {
    if (vk == kVkF2 && openRecords) {
      openRecords();
      return;
    }
    input.KeyDown(vk, shift);
  };
  window.OnCloseRequest = [this] {
    Close();
    platform.Quit();
  };
  Timer1 = std::make_unique<Timer>(platform.Timers(), [this] { Timer1_Timer(); }, "Timer1");
  Timer1->SetInterval(1);
  Form_Load();
}

Form2::~Form2() { platform.HideWindow(window); }

void Form2::Form_Load() {
  w = 3 * pictures_.logo.width;
  h = 3 * pictures_.logo.height;
}

void Form2::Show() {
  Timer1->SetEnabled(true);
  input.FocusFirst();
  platform.ShowWindow(window);
}

void Form2::Hide() { platform.HideWindow(window); }

void Form2::Reveal() {
  if (!closed_) platform.ShowWindow(window);
}

void Form2::Close() {
  if (closed_) return;
  closed_ = true;
  Timer1->SetEnabled(false);
  platform.HideWindow(window);
}

void Form2::Open(const std::function<void()>& what) {
  // Copied first: opening may replace the handlers' owner.
  if (auto open = what) open();
  Close();
}

// The first tick starts the zoom, which then runs until the launcher closes; the waits between
// its steps keep the buttons working.
void Form2::Timer1_Timer() {
  Timer1->SetEnabled(false);
  zooming_ = true;
  while (!closed_) {
    ZoomStep();
    if (!WaitMs(platform, 30)) break;
  }
  zooming_ = false;
}

void Form2::ZoomStep() {
  ui::Surface& root = window.Root();
  root.Cls();
  root.StretchOr(pictures_.logo, kLogoLeft, kLogoTop, kLogoWidth, kLogoHeight, kLogoSourceWidth, kLogoSourceHeight);
  // Placed by the size before this step's shrink; the last shrink undershoots and snaps back.
  const int x = static_cast<int>(RoundHalfEven(window.ClientWidthPx() / 2.0 - w / 2.0));
  const int y = static_cast<int>(RoundHalfEven(kLogoTop + kLogoHeight / 2 - h / 2.0));
  h = h > kLogoHeight ? h - 10 : kLogoHeight;
  w = w > kLogoWidth ? w - 20 : kLogoWidth;
  root.StretchOr(pictures_.logo, x, y, w, h, kLogoSourceWidth, kLogoSourceHeight);
  if (auto told = onLogo) told(LogoDrawing{x, y, w, h});
}

// Four tests in order, each on the box's text as it is then: a match replaces the text, so at
// most one succeeds per press.
void Form2::Command3_Click() {
  const auto accept = [this](const Password& p, const std::function<void()>& unlock) {
    if (Text2->Text != p.text) return;
    unlock();
    Text2->Text.assign(p.shown);
    platform.PlayWave(programDir_ / "special.wav");
  };
  accept(kExtraPassword, [this] { Command5->Enabled = true; });
  accept(kSubmarinePassword, [this] { Command4->Enabled = true; });
  accept(kPianoPassword, [this] { Command6->Enabled = true; });
  accept(kNoDeathPassword, [this] { stores.LabelX = "1"; });
}

}  // namespace kv::shell
