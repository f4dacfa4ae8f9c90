#include "shell/intro_window.h"

#include "shell/credits.h"

namespace kv::shell {

namespace {
constexpr int kClientWidthPx = 601;
constexpr int kClientHeightPx = 600;
constexpr ui::Colour kRed = 0x0000FF;
constexpr ui::Colour kFace = 0xE0E0E0;
// A line of the credits is 120 twips (8 pixels) tall, the distance the box jumps back when its
// top line wraps to the bottom, so that the crawl runs on without a jolt.
constexpr ui::FontSpec kCreditsFont{6, false, ui::Face::Sans, 100, 120 / ui::kTwipsPerPixel};
constexpr ui::FontSpec kButtonFont{8, false, ui::Face::Sans};
}  // namespace

IntroForm::IntroForm(Platform& p, const ShellPictures& pictures, std::filesystem::path programDir)
    : platform(p),
      window(&p.Metrics(), kClientWidthPx, kClientHeightPx, "Captain Korvane"),
      input(window),
      programDir_(std::move(programDir)) {
  ui::Surface& root = window.Root();
  root.name = "IntroForm";
  root.BackColor = 0x000000;
  auto& background = root.Add<ui::Surface>();
  background.name = "Picture1";
  background.Move(0, 0, 600 * ui::kTwipsPerPixel, 600 * ui::kTwipsPerPixel);
  background.Picture = &pictures.introBackground;

  Text2 = &root.Add<ui::TextBox>();
  Text2->name = "Text2";
  Text2->Move(5160, 3720, 1335, 2655);
  Text2->MultiLine = true;
  Text2->Font = kCreditsFont;
  Text2->ForeColor = kRed;
  Text2->BackColor = 0x000000;
  Text2->Text.assign(kIntroCredits);

  Image1 = &root.Add<ui::Surface>();
  Image1->name = "Image1";
  Image1->Move(2760, 3480, 98 * ui::kTwipsPerPixel, 100 * ui::kTwipsPerPixel);
  Image1->Picture = &pictures.introBlink1;
  Image2 = &root.Add<ui::Surface>();
  Image2->name = "Image2";
  Image2->Move(2760, 3480, 98 * ui::kTwipsPerPixel, 100 * ui::kTwipsPerPixel);
  Image2->Picture = &pictures.introBlink2;

  Command1 = &root.Add<ui::Button>();
  Command1->name = "Command1";
  Command1->Caption = "ProceeD";
  Command1->Font = kButtonFont;
  Command1->BackColor = kFace;
  Command1->Move(3960, 6720, 1215, 375);
  Command1->Pressed = [this] { Command1_Click(); };

  input.Attach();
  window.OnCloseRequest = [this] {
    Close();
    platform.Quit();
  };
  MediaPlayer1 = platform.CreateMediaPlayer();
  Timer1 = std::make_unique<Timer>(platform.Timers(), [this] { Timer1_Timer(); }, "Timer1");
  Timer2 = std::make_unique<Timer>(platform.Timers(), [this] { Timer2_Timer(); }, "Timer2");
  Timer1->SetInterval(1);
  Timer2->SetInterval(1);
  Form_Initialize();
}

IntroForm::~IntroForm() { platform.HideWindow(window); }

// The music routine: the file named in Text1, or a box when the name is empty.
void IntroForm::Form_Initialize() {
  Text1 = "intro.mp3";
  MediaPlayer1->Open(Text1.empty() ? std::filesystem::path() : programDir_ / Text1);
  if (Text1.empty()) {
    platform.MessageBox("No file to play", "Error");
  } else {
    MediaPlayer1->Play();
  }
}

void IntroForm::Show() {
  Timer1->SetEnabled(true);
  Timer2->SetEnabled(true);
  // The button holds the keyboard, not the credits.
  input.SetFocus(Command1);
  platform.ShowWindow(window);
}

void IntroForm::Close() {
  if (closed_) return;
  closed_ = true;
  Timer1->SetEnabled(false);
  Timer2->SetEnabled(false);
  MediaPlayer1->Stop();
  platform.HideWindow(window);
}

// The credits crawl up a twip a tick; every 120th tick the top line, up to and including its
// carriage return, goes to the end and the box jumps back down by the 120 twips it crawled.
void IntroForm::Timer1_Timer() {
  if (ScrollCount <= 119) {
    Text2->Top -= 1;
    ScrollCount = Wrap16(ScrollCount + 1);
    return;
  }
  std::string& text = Text2->Text;
  const std::size_t cr = text.find('\r');
  if (cr != std::string::npos) text = text.substr(cr + 1) + text.substr(0, cr + 1);
  Text2->Top += ScrollCount;
  ScrollCount = 0;
}

// Five ticks on, five off: below 5 the second picture shows, above 5 it hides, at 5 it stays.
void IntroForm::Timer2_Timer() {
  if (BlinkCount < 5) Image2->Visible = true;
  if (BlinkCount > 5) Image2->Visible = false;
  BlinkCount += 1;
  if (BlinkCount > 10) BlinkCount = 1;
}

void IntroForm::Command1_Click() {
  if (auto next = proceed) next();
  Close();
}

}  // namespace kv::shell
