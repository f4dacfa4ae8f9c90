#include "piano/piano_window.h"

#include <charconv>
#include <string_view>

#include "assets/asset_files.h"

namespace kv::piano {
namespace {

constexpr int kClientWidthPx = 538;
constexpr int kClientHeightPx = 461;
constexpr ui::Colour kWhite = 0xFFFFFF;
constexpr ui::Colour kBlack = 0x000000;
constexpr ui::Colour kFace = 0xE0E0E0;
constexpr const char* kMusicFile = "piano.mp3";

constexpr int kMargin = 16;
constexpr int kBarWidth = 3;
constexpr int kBarHeight = 60;
constexpr int kBarGap = 8;
constexpr int kBarPitch = kBarWidth + kBarGap;
constexpr int kFramePadX = 14;
constexpr int kFramePadY = 12;

constexpr ui::FontSpec kFont{10, false, ui::Face::Sans};
constexpr ui::FontSpec kHostFont{10, true, ui::Face::Sans};

constexpr int Tw(int px) { return px * ui::kTwipsPerPixel; }

ui::Label& AddLabel(ui::Element& parent, const char* name, int leftPx, int topPx, std::string_view text) {
  auto& l = parent.Add<ui::Label>();
  l.name = name;
  l.Transparent = true;
  l.ForeColor = kBlack;
  l.Left = Tw(leftPx);
  l.Top = Tw(topPx);
  l.SetFont(kFont);
  l.SetAutoSize(true);
  l.SetCaption(text);
  return l;
}

ui::Slider& AddSlider(ui::Element& parent, const char* name, int leftPx, int topPx, int min, int max, int step) {
  auto& s = parent.Add<ui::Slider>();
  s.name = name;
  s.BackColor = kFace;
  s.ForeColor = kBlack;  // the focus mark
  s.Move(Tw(leftPx), Tw(topPx), Tw(300), Tw(17));
  s.Min = min;
  s.Max = max;
  s.Value = min;
  s.SmallChange = step;
  s.LargeChange = step;
  return s;
}

// A number as the label shows it; what is not a number reads as 0.
int LabelNumber(const ui::Label& l) {
  const std::string& text = l.Caption();
  int value = 0;
  std::from_chars(text.data(), text.data() + text.size(), value);
  return value;
}

}  // namespace

FrmMain::FrmMain(Platform& p, std::filesystem::path programDir, std::function<void()> leave)
    : platform(p),
      window(&p.Metrics(), kClientWidthPx, kClientHeightPx, "Riruvuri Dezer with Rozevu Rero!!"),
      input(window),
      programDir_(std::move(programDir)),
      leave_(std::move(leave)) {
  Build();
  input.Attach();
  window.OnKeyPress = [this](int ch) {
    if (txtEdit->Focused) txtEdit_KeyPress(ch);
  };
  window.OnKeyUp = [this](int, int) {
    if (txtEdit->Focused) txtEdit_KeyUp();
  };
  window.OnCloseRequest = [this] { Form_Close(); };
  Form_Initialize();
  Form_Load();
}

FrmMain::~FrmMain() = default;

void FrmMain::Build() {
  window.Root().name = "frmMain";
  ui::Surface& root = window.Root();
  root.SetBackColor(kWhite);

  // Created first of the controls that take the focus, so that it has the focus on opening.
  txtEdit = &root.Add<ui::TextBox>();
  txtEdit->name = "txtEdit";
  txtEdit->Font = kFont;
  txtEdit->Move(Tw(kMargin), Tw(184), Tw(kClientWidthPx - 2 * kMargin), Tw(22));
  // Only the window's own handler types into the box: every key but a letter or the space is
  // discarded, Backspace and Delete too.
  txtEdit->Locked = true;

  const int frameWidth = (kKeys - 1) * kBarPitch + kBarWidth + 2 * kFramePadX;
  Frame1 = &root.Add<ui::Surface>();
  Frame1->name = "Frame1";
  Frame1->SetBackColor(kWhite);
  Frame1->Border = true;
  Frame1->Move(Tw((kClientWidthPx - frameWidth) / 2), Tw(228), Tw(frameWidth), Tw(kBarHeight + 2 * kFramePadY));
  for (int i = 0; i < kKeys; ++i) {
    auto& bar = Frame1->Add<ui::Shape>();
    bar.name = "Line1(" + std::to_string(i) + ")";
    bar.FillColor = kDesktopColour;
    bar.Move(Tw(kFramePadX + i * kBarPitch), Tw(kFramePadY), Tw(kBarWidth), Tw(kBarHeight));
    Line1[static_cast<std::size_t>(i)] = &bar;
  }

  LblTitleFrequency = &AddLabel(root, "LblTitleFrequency", kMargin, 338, "Frequency:");
  HScrollFrequency = &AddSlider(root, "HScrollFrequency", 160, 337, 2600, 4100, 100);
  HScrollFrequency->Changed = [this] { HScrollFrequency_Change(); };
  LblFrequency = &AddLabel(root, "LblFrequency", 472, 338, "2600");
  LblTitleTime = &AddLabel(root, "LblTitleTime", kMargin, 372, "Time (Milliseconds):");
  HScrollTime = &AddSlider(root, "HScrollTime", 160, 371, 20, 50, 1);
  HScrollTime->Changed = [this] { HScrollTime_Change(); };
  LblTime = &AddLabel(root, "LblTime", 472, 372, "20");

  Shape1 = &root.Add<ui::Shape>();
  Shape1->name = "Shape1";
  Shape1->FillColor = kBlack;
  Shape1->Move(Tw(kMargin - 2), Tw(kMargin - 2), Tw(assets::kPianoPortrait.width + 4),
               Tw(assets::kPianoPortrait.height + 4));
  Image1 = &root.Add<ui::Surface>();
  Image1->name = "Image1";
  Image1->SetBackColor(kWhite);
  Image1->Move(Tw(kMargin), Tw(kMargin), Tw(assets::kPianoPortrait.width), Tw(assets::kPianoPortrait.height));
  // Without its picture the window still plays; the frame then stays empty.
  if (auto picture = LoadPicture(programDir_ / assets::kPianoPortrait.path); picture.ok()) {
    portrait_ = std::move(picture.value());
    Image1->Picture = &portrait_;
  }

  Label1 = &root.Add<ui::Label>();
  Label1->name = "Label1";
  Label1->Transparent = true;
  Label1->ForeColor = kBlack;
  Label1->WordWrap = true;
  Label1->SetFont(kHostFont);
  const int hostLeft = kMargin + assets::kPianoPortrait.width + 16;
  Label1->Move(Tw(hostLeft), Tw(kMargin), Tw(kClientWidthPx - kMargin - hostLeft), Tw(assets::kPianoPortrait.height));
  Label1->SetCaption(
      "Howdy Folks! Rozevu Rero here and on today's show I'm going to show you how to play music on your very "
      "own keyboard! Press any letter key to make a tone. Different keys make different tones and also you can "
      "adjust the frequency and timing of the notes! Go ahead and create your own music!!!   "
      "uhh.....kinda...horrible....music..uhh...yeah..");

  Command1 = &root.Add<ui::Button>();
  Command1->name = "Command1";
  Command1->Caption = "Exit";
  Command1->Font = kFont;
  Command1->BackColor = kFace;
  Command1->Move(Tw(kClientWidthPx - kMargin - 96), Tw(kClientHeightPx - kMargin - 30), Tw(96), Tw(30));
  Command1->Pressed = [this] { Command1_Click(); };

  Text1 = &root.Add<ui::TextBox>();
  Text1->name = "Text1";
  Text1->Visible = false;

  MediaPlayer1 = platform.CreateMediaPlayer();
}

void FrmMain::Form_Initialize() {
  Text1->Text = kMusicFile;
  // A missing or unplayable file leaves the player silent; the piano plays on without music.
  MediaPlayer1->Open(programDir_ / Text1->Text);
  MediaPlayer1->Play();
}

void FrmMain::Form_Load() {
  if (platform.AnotherCopyRunning()) {
    platform.Quit();
    return;
  }
  LblTime->SetCaption(std::to_string(HScrollTime->Value));
  LblFrequency->SetCaption(std::to_string(HScrollFrequency->Value));
}

void FrmMain::Show() {
  // A second copy ended the program while loading; there is nothing to show.
  if (platform.QuitRequested()) return;
  if (input.Focus() == nullptr) input.FocusFirst();
  platform.ShowWindow(window);
}

int FrmMain::RedBar() const {
  for (int i = 0; i < kKeys; ++i) {
    if (Line1[static_cast<std::size_t>(i)]->FillColor == kPressedColour) return i;
  }
  return -1;
}

// The pitch and the length are read back from the value labels, which always show the sliders.
int FrmMain::Frequency() const { return LabelNumber(*LblFrequency); }
int FrmMain::Milliseconds() const { return LabelNumber(*LblTime); }

void FrmMain::HScrollFrequency_Change() {
  LblFrequency->SetCaption(std::to_string(HScrollFrequency->Value));
  input.SetFocus(txtEdit);
}

void FrmMain::HScrollTime_Change() {
  LblTime->SetCaption(std::to_string(HScrollTime->Value));
  input.SetFocus(txtEdit);
}

// Each tone blocks: keys typed while it sounds are handled once it has ended.
void FrmMain::txtEdit_KeyPress(int ch) {
  const bool letter = ch >= 'a' && ch <= 'z';
  if (letter) {
    lastLetter_ = ch - 'a';
    window.SetCaption(std::string(1, static_cast<char>(ch)));
    Line1[static_cast<std::size_t>(lastLetter_)]->FillColor = kPressedColour;
    platform.Beep(Frequency() - kPitchStepHz * lastLetter_, Milliseconds());
  } else if (ch == ' ') {
    for (int k = 0; k < kKeys; ++k) {
      window.SetCaption(std::string(1, static_cast<char>('a' + k)));
      platform.Beep(Frequency() - kPitchStepHz * k, Milliseconds());
    }
  } else {
    return;  // discarded: it never reaches the box
  }
  // As a text box does, the character goes in once its key handler has returned.
  txtEdit->Text.push_back(static_cast<char>(ch));
  // The caret follows what was typed.
  txtEdit->SelStart = txtEdit->Text.size();
  txtEdit->SelLength = 0;
}

void FrmMain::txtEdit_KeyUp() {
  window.SetCaption("");
  txtEdit->Text.clear();
  txtEdit->SelStart = 0;
  txtEdit->SelLength = 0;
  Line1[static_cast<std::size_t>(lastLetter_)]->FillColor = kDesktopColour;
}

void FrmMain::Command1_Click() {
  MediaPlayer1->Stop();
  platform.HideWindow(window);
  // Copied first: the launcher that comes back may well destroy this window.
  if (auto leave = leave_) leave();
}

// Closing the window by its frame leaves no window open: the program ends.
void FrmMain::Form_Close() {
  MediaPlayer1->Stop();
  platform.HideWindow(window);
  platform.Quit();
}

}  // namespace kv::piano
