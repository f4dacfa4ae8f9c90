#include "subgame/high_score_window.h"

namespace kv::subgame {
namespace {

constexpr ui::Colour kBlack = 0x000000;
constexpr ui::Colour kWhite = 0xFFFFFF;
constexpr ui::Colour kTableGrey = 0xE0E0E0;

constexpr ui::FontSpec kTitleFont{12, true, ui::Face::Sans};
constexpr ui::FontSpec kTableFont{8, false, ui::Face::Sans};
constexpr ui::FontSpec kCloseFont{8, true, ui::Face::Sans};

// Pixels of the client area: the title on top, the framed table, the closing line below it.
constexpr int kTitleTop = 6;
constexpr int kTitleHeight = 24;
constexpr int kFrameLeft = 5;
constexpr int kFrameTop = 36;
constexpr int kFrameWidth = kHighWindowWidthPx - 2 * kFrameLeft;
constexpr int kFrameHeight = 280;
constexpr int kTablePad = 5;
constexpr int kCloseTop = kFrameTop + kFrameHeight + 10;
constexpr int kCloseHeight = 16;

constexpr int Tw(int px) { return px * ui::kTwipsPerPixel; }

ui::Label& AddCentred(ui::Surface& root, const char* name, int topPx, int heightPx, const ui::FontSpec& font,
                      std::string_view text) {
  auto& l = root.Add<ui::Label>();
  l.name = name;
  l.Transparent = true;
  l.ForeColor = kWhite;
  l.Alignment = ui::Label::Align::Centre;
  l.SetFont(font);
  l.Move(0, Tw(topPx), Tw(kHighWindowWidthPx), Tw(heightPx));
  l.SetCaption(text);
  return l;
}

}  // namespace

FrmHigh::FrmHigh(Platform& p, const HighScoreTable& scores)
    : platform(p),
      window(&p.Metrics(), kHighWindowWidthPx, kHighWindowHeightPx, "HighScores"),
      input(window),
      Timer1(std::make_unique<Timer>(p.Timers(), [this] { Timer1_Timer(); }, "Timer1")),
      scores_(scores) {
  Timer1->SetInterval(kBlinkIntervalMs);
  Build();
  input.Attach();
  // Labels take no clicks of their own; the window's click tells whether it landed on Label1.
  window.OnClick = [this](int x, int y) {
    if (Label1->Shown() && Label1->ContainsPx(x, y)) Label1_Click();
  };
  window.OnCloseRequest = [this] { Label1_Click(); };
}

FrmHigh::~FrmHigh() = default;

void FrmHigh::Build() {
  ui::Surface& root = window.Root();
  root.name = "frmHigh";
  root.SetBackColor(kBlack);

  Label2 = &AddCentred(root, "Label2", kTitleTop, kTitleHeight, kTitleFont, "HighScores");

  Shape1 = &root.Add<ui::Shape>();
  Shape1->name = "Shape1";
  Shape1->Filled = false;
  Shape1->Outlined = true;
  Shape1->BorderColor = kWhite;
  Shape1->Move(Tw(kFrameLeft), Tw(kFrameTop), Tw(kFrameWidth), Tw(kFrameHeight));

  lblScore = &root.Add<ui::Label>();
  lblScore->name = "lblScore";
  lblScore->Transparent = true;
  lblScore->ForeColor = kTableGrey;
  lblScore->SetFont(kTableFont);
  lblScore->Move(Tw(kFrameLeft + kTablePad), Tw(kFrameTop + kTablePad), Tw(kFrameWidth - 2 * kTablePad),
                 Tw(kFrameHeight - 2 * kTablePad));

  Label1 = &AddCentred(root, "Label1", kCloseTop, kCloseHeight, kCloseFont, "Click Here to Close and Continue");
}

void FrmHigh::Show() {
  platform.ShowWindow(window);
  Form_Activate();
  // The blink runs only while the window can be seen; it picks up where it stopped.
  Timer1->SetEnabled(true);
}

void FrmHigh::Form_Activate() { lblScore->SetCaption(HighScoreText(scores_)); }

void FrmHigh::Hide() {
  Timer1->SetEnabled(false);
  platform.HideWindow(window);
}

void FrmHigh::Label1_Click() {
  Hide();
  if (auto close = onClose) close();
}

// Five ticks shown, five hidden: the count runs 0..10 once, then 1..10 over and over.
void FrmHigh::Timer1_Timer() {
  if (blinkCount_ < 5) Label2->Visible = true;
  if (blinkCount_ > 5) Label2->Visible = false;
  ++blinkCount_;
  if (blinkCount_ > 10) blinkCount_ = 1;
}

}  // namespace kv::subgame
