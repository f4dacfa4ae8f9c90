/*
 * Runs the submarine game in its own window. The constructor wires SubGame's hooks to the platform
 * clock, the sound files and the window's keys, builds the widgets and sets a one-shot start
 * timer. Show resets the game and the scores and starts that timer; when it expires, tmLoop takes
 * over, and its passes tick the game at most once per deadline. Exit, the close box and the game's
 * end all lead to PicExit_Click, which stops both timers and hands back to the launcher. While the
 * high-score window is open, the passes idle.
 */
#include "subgame/game_window.h"

#include <string>

namespace kv::subgame {

namespace {

constexpr ui::Colour kWindowColour = 0x301808;  // deep sea blue, 0xBBGGRR
constexpr ui::Colour kTitleColour = 0xFFE0A0;
constexpr ui::Colour kWhite = 0xFFFFFF;
constexpr ui::Colour kRed = 0x0000FF;
constexpr ui::Colour kButtonGrey = 0xC0C0C0;
constexpr ui::Colour kBlack = 0x000000;

constexpr ui::FontSpec kTitleFont{20, true, ui::Face::Sans};
constexpr ui::FontSpec kHintFont{10, false, ui::Face::Sans};
constexpr ui::FontSpec kHighScoresFont{12, true, ui::Face::Sans};
constexpr ui::FontSpec kExitFont{12, true, ui::Face::Sans};

// Widget geometry is in twips; every pixel size here goes through this.
constexpr int Tw(int px) { return px * ui::kTwipsPerPixel; }

// A transparent, centred label; left, top, width and height are pixels of the parent.
ui::Label& AddLabel(ui::Element& parent, const char* name, std::string_view caption, int left, int top, int width,
                    int height, const ui::FontSpec& font, ui::Colour colour) {
  auto& l = parent.Add<ui::Label>();
  l.name = name;
  l.Transparent = true;
  l.ForeColor = colour;
  l.Alignment = ui::Label::Align::Centre;
  l.SetFont(font);
  l.Move(Tw(left), Tw(top), Tw(width), Tw(height));
  l.SetCaption(caption);
  return l;
}

// The sounds the game plays; soundFiles_ is indexed by the enum value, so only these four slots
// get a file.
constexpr std::array<SubSound, 4> kSounds{SubSound::Explo, SubSound::Hit, SubSound::Boss, SubSound::BossFire};

}  // namespace

// Without a seedAt, the game's seed hook returns 0.
Form1::Form1(Platform& p, const SubPictures& pictures, SubGameSettings settings, std::function<void()> leave)
    : platform(p),
      window(&p.Metrics(), kGameWindowWidthPx, kGameWindowHeightPx, kGameCaption),
      game(pictures, p.Metrics(),
           SubHooks{
               [this] { return platform.NowMs(); },
               [this] { return settings_.seedAt ? settings_.seedAt(platform.NowMs()) : 0; },
               [this](int vk) { return KeyHeld(vk); },
               [this](SubSound sound) { platform.PlayWave(soundFiles_[static_cast<std::size_t>(sound)]); },
               [this] { GameOver(); },
           }),
      frmHigh(p, HighScores),
      Timer1(std::make_unique<Timer>(p.Timers(), [this] { Timer1_Timer(); }, "Timer1")),
      tmLoop(std::make_unique<Timer>(p.Timers(), [this] { LoopPass(); }, "MainLoop")),
      pictures_(pictures),
      settings_(std::move(settings)),
      leave_(std::move(leave)) {
  // Each file is programDir/<name>.wav and is preloaded once here.
  for (const SubSound sound : kSounds) {
    auto& file = soundFiles_[static_cast<std::size_t>(sound)];
    file = settings_.programDir / (std::string(SoundName(sound)) + ".wav");
    platform.PreloadSound(file);
  }
  Timer1->SetInterval(kStartDelayMs);
  // 29 ms is one more than the deadline, so a pass that comes on time finds the clock past it.
  tmLoop->SetInterval(kDeadlineMs + 1);
  Build();
  frmHigh.onClose = [this] { game.s.Paused = false; };
  // A controller's A fires as the space bar does; the game has no other keys for B and X.
  window.Pad.a = kVkSpace;
  window.Pad.b = 0;
  window.Pad.x = 0;
  // keyLatch_ keeps a press that is released before the next tick from being lost; KeyHeld clears
  // it.
  window.OnKeyDown = [this](int vk, int) {
    if (vk < 0 || vk > 255) return;
    keyDown_[static_cast<std::size_t>(vk)] = true;
    keyLatch_[static_cast<std::size_t>(vk)] = true;
  };
  window.OnKeyUp = [this](int vk, int) {
    if (vk >= 0 && vk <= 255) keyDown_[static_cast<std::size_t>(vk)] = false;
  };
  window.OnMouseDown = [this](int x, int y) { MouseDown(x, y); };
  window.OnMouseUp = [this](int x, int y) { MouseUp(x, y); };
  window.OnClick = [this](int x, int y) { Click(x, y); };
  window.OnCloseRequest = [this] { PicExit_Click(); };
}

// The platform must not keep windows that are gone.
Form1::~Form1() {
  frmHigh.Hide();
  platform.HideWindow(window);
}

void Form1::Build() {
  ui::Surface& root = window.Root();
  root.name = "Form1";
  root.SetBackColor(kWindowColour);

  lblTitle = &AddLabel(root, "lblTitle", "Vadir Er: Dura Zor Uzu", 0, 40, kGameWindowWidthPx, 40, kTitleFont,
                       kTitleColour);

  MainBoard = &root.Add<ui::Surface>();
  MainBoard->name = "MainBoard";
  MainBoard->Move(Tw(kBoardLeftPx), Tw(kBoardTopPx), Tw(kFieldWidth), Tw(kFieldHeight));
  MainBoard->Picture = &game.Board();

  lblHint = &AddLabel(root, "lblHint", "SPACE BAR to fire", kBoardLeftPx, kBoardTopPx + kFieldHeight + 12, kFieldWidth,
                      20, kHintFont, kWhite);

  lblHighScores = &AddLabel(root, "lblHighScores", "HighScores", 630, 140, 130, 24, kHighScoresFont, kRed);

  PicDecor = &root.Add<ui::Surface>();
  PicDecor->name = "PicDecor";
  PicDecor->Move(Tw(45), Tw(230), Tw(110), Tw(80));
  PicDecor->SetBackColor(kBlack);
  PicDecor->Border = true;
  const Image& boss = pictures_.SpriteOf(Sprite::Boss);
  // Centred in the 110 by 80 box: a 70-pixel-wide sprite would start (110 - 70) / 2 = 20 pixels
  // in.
  PicDecor->DrawPicture(boss, Tw((110 - boss.width) / 2), Tw((80 - boss.height) / 2));

  PicExit = &root.Add<ui::Surface>();
  PicExit->name = "PicExit";
  PicExit->Move(Tw(650), Tw(500), Tw(100), Tw(36));
  PicExit->SetBackColor(kButtonGrey);
  PicExit->Border = true;
  AddLabel(*PicExit, "lblExit", "Exit", 0, 8, 100, 20, kExitFont, kBlack);
}

void Form1::Show() {
  game.Start();
  MainBoard->PictureVersion++;
  auto scores = LoadHighScores(settings_.dataDir);
  // An unreadable data.dat leaves the table empty instead of stopping the game.
  HighScores = scores.ok() ? scores.value() : HighScoreTable{};
  deadline_ = 0;
  platform.ShowWindow(window);
  Timer1->SetEnabled(true);
}

void Form1::Timer1_Timer() {
  // Fires only once: it just starts the loop.
  Timer1->SetEnabled(false);
  MainLoop();
}

// The passes run on the scheduler rather than in a loop of their own: every 29 ms the pass
// looks whether the clock is past the deadline, which it then is, and runs a tick.
void Form1::MainLoop() {
  // With the deadline at 0, the first pass below ticks at once.
  deadline_ = 0;
  tmLoop->SetEnabled(true);
  LoopPass();
}

void Form1::LoopPass() {
  if (closed_ || game.s.Paused) return;
  // A tick at 1000 ms sets the deadline to 1028; a pass at 1020 then does nothing, and one at 1029
  // ticks.
  if (platform.NowMs() <= deadline_) return;
  deadline_ = platform.NowMs() + kDeadlineMs;
  game.Tick();
  MainBoard->PictureVersion++;
  // Copied first, so the call goes ahead even if the callback reassigns onTick.
  if (auto told = onTick) told();
}

bool Form1::KeyHeld(int vk) {
  if (vk < 0 || vk > 255) return false;
  const auto k = static_cast<std::size_t>(vk);
  // A press latched since the last look counts once, even after the key is up.
  const bool held = keyDown_[k] || keyLatch_[k];
  keyLatch_[k] = false;
  return held;
}

void Form1::GameOver() {
  platform.MessageBox("Game Over", window.Caption());
  PicExit_Click();
}

// The launcher comes first, then the window goes.
void Form1::PicExit_Click() {
  // The guard makes a second close, such as a click arriving after Game Over, do nothing.
  if (closed_) return;
  closed_ = true;
  tmLoop->SetEnabled(false);
  Timer1->SetEnabled(false);
  frmHigh.Hide();
  if (auto leave = leave_) leave();
  platform.HideWindow(window);
}

void Form1::HighScores_Click() {
  frmHigh.Show();
  // frmHigh's onClose clears the pause again.
  game.s.Paused = true;
}

// The Exit picture looks pressed while the button is held on it.
void Form1::MouseDown(int x, int y) {
  if (PicExit->ContainsPx(x, y)) PicExit->Border = false;
}

// Wherever the button is released, the Exit picture pops back up.
void Form1::MouseUp(int, int) { PicExit->Border = true; }

void Form1::Click(int x, int y) {
  if (closed_) return;
  // Exit is tested before the high-scores label.
  if (PicExit->ContainsPx(x, y)) {
    PicExit_Click();
  } else if (lblHighScores->ContainsPx(x, y)) {
    HighScores_Click();
  }
}

}  // namespace kv::subgame
