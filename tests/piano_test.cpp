/*
 * Drives the piano window end to end on a headless platform. The Piano fixture builds a
 * HeadlessPlatform and wraps it in ListeningPlatform, so every tone first records the window's
 * caption, red bar and text box. It then builds FrmMain on top with a leave callback and shows it.
 * Each key is queued at the platform's current time and run up to that time. A tone blocks and
 * moves the clock on by its length, so every handler has finished before the assertions run. The
 * tests cover layout, how letters map to pitch, the space sweep, key releases, sliders, the ways
 * out of the window and the rendered bar colour.
 */
#include "piano/piano_window.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/headless/headless_platform.h"
#include "platform/render/text_layout.h"
#include "platform/widgets.h"

namespace kv::piano {
namespace {

// Element positions and sizes are in twips. Dividing by T gives window pixels, and multiplying
// gives twips back, as in 538 * T.
constexpr int T = ui::kTwipsPerPixel;
constexpr int kTab = 9, kEnter = 13, kSpace = 32, kEnd = 35, kRight = 39;
constexpr int kShift = ui::kShiftMask;
const char* const kTitle = "Riruvuri Dezer with Rozevu Rero!!";

// What the window showed while one tone sounded.
struct Heard {
  // The platform clock when the tone started. The snapshot is taken before the inner Beep moves
  // the clock on.
  std::int64_t t;
  int hertz;
  int ms;
  std::string caption;
  // The index of the bar shown red, where -1 means none.
  int redBar;
  std::string text;
};

// The headless platform, with a look at the window at every tone: a tone blocks, so what the
// window shows while it sounds can only be seen from inside the call.
class ListeningPlatform : public Platform {
 public:
  // Only a reference is held, so the HeadlessPlatform must outlive this wrapper. Every call except
  // Beep goes straight through.
  explicit ListeningPlatform(headless::HeadlessPlatform& inner) : inner_(inner) {}
  std::function<void(int, int)> onBeep;

  std::int64_t NowMs() const override { return inner_.NowMs(); }
  const ui::TextMetrics& Metrics() const override { return inner_.Metrics(); }
  void ShowWindow(ui::Window& w) override { inner_.ShowWindow(w); }
  void HideWindow(ui::Window& w) override { inner_.HideWindow(w); }
  std::unique_ptr<MediaPlayer> CreateMediaPlayer() override { return inner_.CreateMediaPlayer(); }
  void PreloadSound(const std::filesystem::path& file) override { inner_.PreloadSound(file); }
  void PlayWave(const std::filesystem::path& file) override { inner_.PlayWave(file); }
  // The listener runs before the inner Beep, which advances the clock by ms. What it sees is
  // therefore the window at the moment the tone begins.
  void Beep(int hertz, int ms) override {
    if (onBeep) onBeep(hertz, ms);
    inner_.Beep(hertz, ms);
  }
  bool KeyState(int vk) override { return inner_.KeyState(vk); }
  void MessageBox(std::string_view text, std::string_view title) override { inner_.MessageBox(text, title); }
  void DoEvents() override { inner_.DoEvents(); }
  bool WaitUntil(std::int64_t untilMs) override { return inner_.WaitUntil(untilMs); }
  bool AnotherCopyRunning() const override { return inner_.AnotherCopyRunning(); }
  void Quit() override { inner_.Quit(); }
  bool QuitRequested() const override { return inner_.QuitRequested(); }

 private:
  headless::HeadlessPlatform& inner_;
};

class Piano : public ::testing::Test {
 protected:
  void SetUp() override { Open(); }

  // piano is destroyed first, while the platforms it was built on still exist. Only after that are
  // new ones made. The heard list and the leave count start empty for each case.
  void Open(bool anotherCopy = false) {
    piano.reset();
    heard.clear();
    leaves = 0;
    auto p = headless::HeadlessPlatform::Create();
    ASSERT_TRUE(p.ok()) << p.error();
    platform = std::move(p.value());
    // This is set before FrmMain is constructed, because the window checks for another copy when
    // it loads.
    platform->SetAnotherCopyRunning(anotherCopy);
    listening = std::make_unique<ListeningPlatform>(*platform);
    listening->onBeep = [this](int hertz, int ms) {
      heard.push_back({platform->NowMs(), hertz, ms, piano->Caption(), piano->RedBar(), piano->txtEdit->Text});
    };
    // The leave callback counts exits and records whether the window was still shown at that
    // moment. Since shownWhenLeaving starts true, reading false proves the window was hidden
    // before leaving.
    piano = std::make_unique<FrmMain>(*listening, KV_PROGRAM_DIR, [this] {
      ++leaves;
      shownWhenLeaving = platform->IsShown(piano->window);
    });
    piano->Show();
  }

  // A key goes down (typing ch, 0 for none) at the current time and is handled, tones and all.
  void Down(int vk, int ch, int shift = 0) {
    const std::int64_t t = platform->NowMs();
    platform->QueueKey({t, true, vk, shift, ch});
    // RunUntil(t) handles the key queued at t. Any tone it sounds pushes NowMs past t before the
    // call returns.
    platform->RunUntil(t);
  }
  void Up(int vk) {
    const std::int64_t t = platform->NowMs();
    platform->QueueKey({t, false, vk, 0, 0});
    platform->RunUntil(t);
  }
  void Type(int vk, int ch, int shift = 0) {
    Down(vk, ch, shift);
    Up(vk);
  }
  // The key code of a letter or the space, as the keyboard sends it.
  static int VkOf(char ch) { return ch >= 'a' && ch <= 'z' ? ch - 'a' + 'A' : ch; }

  void Click(const ui::Element& e) {
    // The centre of the element, converted from twips to window pixels, so the click lands inside
    // it.
    const int x = (e.WindowLeft() + e.Width / 2) / T;
    const int y = (e.WindowTop() + e.Height / 2) / T;
    piano->window.OnMouseDown(x, y);
    piano->window.OnMouseUp(x, y);
  }

  // Sounds() also holds the music's Open, Play and Stop events, so only the beeps are kept.
  std::vector<headless::SoundEvent> Beeps() const {
    std::vector<headless::SoundEvent> beeps;
    for (const auto& s : platform->Sounds()) {
      if (s.what == headless::SoundEvent::What::Beep) beeps.push_back(s);
    }
    return beeps;
  }

  std::unique_ptr<headless::HeadlessPlatform> platform;
  std::unique_ptr<ListeningPlatform> listening;
  std::unique_ptr<FrmMain> piano;
  std::vector<Heard> heard;
  int leaves = 0;
  bool shownWhenLeaving = true;
};

TEST_F(Piano, OpensWithItsControlsTextsAndTheFocusInTheTextBox) {
  const FrmMain& p = *piano;
  EXPECT_EQ(p.Caption(), kTitle);
  EXPECT_EQ(p.window.ClientWidthPx(), 538);
  EXPECT_EQ(p.window.ClientHeightPx(), 461);
  EXPECT_EQ(p.window.Root().BackColor, 0xFFFFFFu);
  EXPECT_TRUE(platform->IsShown(p.window));
  EXPECT_TRUE(p.txtEdit->Focused);
  EXPECT_EQ(p.txtEdit->Text, "");
  EXPECT_EQ(p.LblTitleFrequency->Caption(), "Frequency:");
  EXPECT_EQ(p.LblFrequency->Caption(), "2600");
  EXPECT_EQ(p.LblTitleTime->Caption(), "Time (Milliseconds):");
  EXPECT_EQ(p.LblTime->Caption(), "20");
  EXPECT_EQ(p.Label1->Caption(),
            "Howdy Folks! Rozevu Rero here and on today's show I'm going to show you how to play music on your "
            "very own keyboard! Press any letter key to make a tone. Different keys make different tones and also "
            "you can adjust the frequency and timing of the notes! Go ahead and create your own music!!!   "
            "uhh.....kinda...horrible....music..uhh...yeah..");
  EXPECT_EQ(p.Command1->Caption, "Exit");
  EXPECT_FALSE(p.Text1->Shown());
  EXPECT_EQ(p.Text1->Text, "piano.mp3");
  ASSERT_NE(p.Image1->Picture, nullptr);
  EXPECT_EQ(p.Image1->Picture->width, 120);
  EXPECT_EQ(p.Image1->Picture->height, 150);
  // Before any key, no bar is red and the remembered letter is index 0, the "a". The release test
  // further down relies on that.
  EXPECT_EQ(p.RedBar(), -1);
  EXPECT_EQ(p.LastLetter(), 0);

  struct Range {
    const ui::Slider* s;
    int min, max, step, value;
  };
  // Each slider's small and large step are the same: 100 Hz for frequency and 1 ms for time.
  for (const Range r : {Range{p.HScrollFrequency, 2600, 4100, 100, 2600}, Range{p.HScrollTime, 20, 50, 1, 20}}) {
    EXPECT_EQ(r.s->Min, r.min) << r.s->name;
    EXPECT_EQ(r.s->Max, r.max) << r.s->name;
    EXPECT_EQ(r.s->SmallChange, r.step) << r.s->name;
    EXPECT_EQ(r.s->LargeChange, r.step) << r.s->name;
    EXPECT_EQ(r.s->Value, r.value) << r.s->name;
  }
}

TEST_F(Piano, TheBarsStandInARowInsideTheirFrame) {
  const ui::Surface& frame = *piano->Frame1;
  for (int i = 0; i < kKeys; ++i) {
    const ui::Shape& bar = *piano->Line1[static_cast<std::size_t>(i)];
    EXPECT_EQ(bar.parent(), &frame);
    EXPECT_EQ(bar.FillColor, kDesktopColour) << i;
    EXPECT_EQ(bar.Width, 3 * T) << i;
    EXPECT_EQ(bar.Height, 60 * T) << i;
    EXPECT_GT(bar.Left, 0) << i;
    EXPECT_GT(bar.Top, 0) << i;
    EXPECT_LT(bar.Left + bar.Width, frame.Width) << i;
    EXPECT_LT(bar.Top + bar.Height, frame.Height) << i;
    if (i > 0) {
      const ui::Shape& before = *piano->Line1[static_cast<std::size_t>(i - 1)];
      // 8 px of gap plus the 3 px bar width makes each bar start 11 px after the one before.
      EXPECT_EQ(bar.Left - (before.Left + before.Width), 8 * T) << i;  // "a" leftmost, 8 px between
      EXPECT_EQ(bar.Top, before.Top) << i;
    }
  }
}

TEST_F(Piano, EveryControlLiesInTheWindowClearOfTheOthersAndTheHostsTextFits) {
  const FrmMain& p = *piano;
  const std::vector<const ui::Element*> controls{
      p.txtEdit, p.LblTitleFrequency, p.HScrollFrequency, p.LblFrequency, p.LblTitleTime, p.HScrollTime,
      p.LblTime, p.Frame1,           p.Shape1,           p.Label1,       p.Command1};
  // Strict comparisons, so controls whose edges merely touch do not count as overlapping.
  const auto overlap = [](const ui::Element& a, const ui::Element& b) {
    return a.Left < b.Left + b.Width && b.Left < a.Left + a.Width && a.Top < b.Top + b.Height &&
           b.Top < a.Top + a.Height;
  };
  for (const ui::Element* e : controls) {
    EXPECT_GE(e->Left, 0) << e->name;
    EXPECT_GE(e->Top, 0) << e->name;
    EXPECT_LE(e->Left + e->Width, 538 * T) << e->name;
    EXPECT_LE(e->Top + e->Height, 461 * T) << e->name;
    for (const ui::Element* other : controls) {
      if (other != e) {
        EXPECT_FALSE(overlap(*e, *other)) << e->name << " and " << other->name;
      }
    }
  }
  // The portrait sits inside its frame.
  EXPECT_GT(p.Image1->Left, p.Shape1->Left);
  EXPECT_LT(p.Image1->Left + p.Image1->Width, p.Shape1->Left + p.Shape1->Width);
  // The slider values at their widest still end inside the window.
  for (ui::Label* l : {p.LblFrequency, p.LblTime}) {
    const std::string shown = l->Caption();
    // The label is measured with its widest value and then given back the caption it showed, so
    // later tests see it unchanged.
    l->SetCaption("4100");
    EXPECT_LE(l->Left + l->Width, 538 * T) << l->name;
    l->SetCaption(shown);
  }
  auto fonts = render::Fonts::Load();
  ASSERT_TRUE(fonts.ok()) << fonts.error();
  const ui::Label& host = *p.Label1;
  int lines = 0;
  // Counts the lines the caption wraps into at the label's pixel width. Those lines times the line
  // height must fit in the label's height.
  render::ForEachLine(*fonts.value(), host.Font(), host.Caption(), true, host.Width / T,
                      [&](std::string_view) { ++lines; });
  EXPECT_LE(lines * fonts.value()->LineHeightPx(host.Font()), host.Height / T);
}

TEST_F(Piano, MusicStartsWhenTheWindowIsCreated) {
  const auto& sounds = platform->Sounds();
  ASSERT_GE(sounds.size(), 2u);
  EXPECT_EQ(sounds[0].what, headless::SoundEvent::What::Open);
  EXPECT_EQ(sounds[0].file, "piano.mp3");
  EXPECT_EQ(sounds[0].value, 1);  // the file is there and loads
  EXPECT_EQ(sounds[1].what, headless::SoundEvent::What::Play);
  // Play comes at clock time 0, straight after the file is opened while the window is built.
  EXPECT_EQ(sounds[1].t, 0);
  EXPECT_EQ(piano->MediaPlayer1->FileName(), std::filesystem::path(KV_PROGRAM_DIR) / "piano.mp3");
}

TEST_F(Piano, ALetterSoundsTheTopPitchLessAHundredPerKeyForTheSetTime) {
  struct Case {
    int frequency;
    int time;
    char letter;
    int hertz;
  };
  // The pitch is the frequency slider less 100 per letter after "a". For example 3300 and "k"
  // (index 10) give 2300, and 4100 and "z" (index 25) give 1600.
  const Case cases[] = {
      {2600, 20, 'a', 2600}, {2600, 20, 'b', 2500}, {2600, 20, 'm', 1400}, {2600, 20, 'y', 200},
      {2600, 20, 'z', 100},  {3000, 20, 'a', 3000}, {3000, 20, 'z', 500},  {4100, 50, 'a', 4100},
      {4100, 50, 'z', 1600}, {3300, 37, 'k', 2300},
  };
  for (const Case& c : cases) {
    // A fresh window per case, so the clock starts at 0 and each case hears exactly one tone.
    Open();
    ui::SetSliderValue(*piano->HScrollFrequency, c.frequency);
    ui::SetSliderValue(*piano->HScrollTime, c.time);
    const std::int64_t t0 = platform->NowMs();
    Down(VkOf(c.letter), c.letter);
    const int index = c.letter - 'a';
    ASSERT_EQ(heard.size(), 1u) << c.letter;
    EXPECT_EQ(heard[0].hertz, c.hertz) << c.frequency << " " << c.letter;
    EXPECT_EQ(heard[0].ms, c.time) << c.frequency << " " << c.letter;
    // While it sounds: the letter in the caption, its bar red, the box not yet showing it.
    EXPECT_EQ(heard[0].caption, std::string(1, c.letter));
    EXPECT_EQ(heard[0].redBar, index);
    EXPECT_EQ(heard[0].text, "");
    // The call blocked for the tone's length, and the recorded tone says so too.
    EXPECT_EQ(platform->NowMs(), t0 + c.time) << c.letter;
    const auto beeps = Beeps();
    ASSERT_EQ(beeps.size(), 1u);
    EXPECT_EQ(beeps[0].t, t0);
    EXPECT_EQ(beeps[0].value, c.hertz);
    EXPECT_EQ(beeps[0].ms, c.time);
    // Held: the caption, the bar and the typed letter stay.
    EXPECT_EQ(piano->Caption(), std::string(1, c.letter));
    EXPECT_EQ(piano->RedBar(), index);
    EXPECT_EQ(piano->LastLetter(), index);
    EXPECT_EQ(piano->txtEdit->Text, std::string(1, c.letter));
  }
}

TEST_F(Piano, OtherCharactersSoundNothingTypeNothingAndLeaveTheBarsAlone) {
  struct Case {
    int vk;
    int shift;
    int ch;
  };
  // Shifted capitals, a digit, a full stop, Enter, Backspace and a character code above 'z': none
  // of these is a lower-case a to z.
  const Case cases[] = {{'A', kShift, 'A'}, {'Z', kShift, 'Z'}, {'1', 0, '1'},     {190, 0, '.'},
                        {kEnter, 0, 13},    {8, 0, 8},          {'Q', kShift, 'Q'}, {'E', 0, 0xE9}};
  for (const Case& c : cases) {
    Open();
    Down(c.vk, c.ch, c.shift);
    EXPECT_TRUE(Beeps().empty()) << c.ch;
    EXPECT_EQ(piano->txtEdit->Text, "") << c.ch;
    EXPECT_EQ(piano->Caption(), kTitle) << c.ch;
    EXPECT_EQ(piano->RedBar(), -1) << c.ch;
    // The clock has not moved, which confirms that no tone blocked.
    EXPECT_EQ(platform->NowMs(), 0) << c.ch;
  }
}

// Backspace and Delete are no characters the box takes either: with a letter still held (its
// release has not emptied the box yet) they leave it as it is, wherever the caret stands.
TEST_F(Piano, BackspaceAndDeleteLeaveTheBoxAlone) {
  constexpr int kBackspace = 8, kDelete = 46, kHome = 36;
  // With caretKey 0 the caret stays after the typed "c". With Home it stands before it, so each
  // key has a character it could remove.
  for (const int caretKey : {0, kHome}) {
    for (const int vk : {kBackspace, kDelete}) {
      Open();
      Down('C', 'c');
      if (caretKey != 0) Down(caretKey, 0);
      // Backspace arrives with character 8, while Delete brings no character.
      Down(vk, vk == kBackspace ? 8 : 0);
      EXPECT_EQ(piano->txtEdit->Text, "c") << vk << " after " << caretKey;
      EXPECT_EQ(Beeps().size(), 1u) << vk;
    }
  }
}

TEST_F(Piano, ReleasingAnyKeyClearsCaptionAndTextAndRestoresTheLastLettersBar) {
  struct Key {
    int vk;
    int ch;
  };
  struct Case {
    std::vector<Key> held;  // went down in this order
    int releasedVk;
    int redAfter;
  };
  // redAfter is the index of the bar still red after the release. A release restores only the bar
  // of the last letter, so an earlier letter's bar stays red. For example, after "q" then "z",
  // releasing Q leaves 16.
  const Case cases[] = {
      {{{'C', 'c'}}, 'C', -1},
      {{{'C', 'c'}, {'1', '1'}}, '1', -1},            // a discarded key's release restores the bar too
      {{{'C', 'c'}, {'A', 'A'}}, 'A', -1},            // so does a capital's
      {{{'A', 'a'}, {'B', 'b'}}, 'A', 0},             // the bar of "b" is restored; "a" stays red
      {{{'Q', 'q'}, {'Z', 'z'}}, 'Q', 16},
      {{{'Q', 'q'}, {kSpace, ' '}}, kSpace, -1},      // the sweep leaves the remembered letter as it was
  };
  for (const Case& c : cases) {
    Open();
    for (const Key& k : c.held) Down(k.vk, k.ch);
    ASSERT_FALSE(piano->Caption().empty()) << c.releasedVk;
    ASSERT_FALSE(piano->txtEdit->Text.empty()) << c.releasedVk;
    Up(c.releasedVk);
    EXPECT_EQ(piano->Caption(), "") << c.releasedVk;
    EXPECT_EQ(piano->txtEdit->Text, "") << c.releasedVk;
    EXPECT_EQ(piano->RedBar(), c.redAfter) << c.releasedVk;
  }
}

TEST_F(Piano, BeforeAnyLetterAReleaseRestoresTheFirstBar) {
  // Every bar is painted red by hand. Since no letter has been pressed, the remembered letter is
  // still index 0, so the Enter release must restore only the first bar.
  for (ui::Shape* bar : piano->Line1) bar->FillColor = kPressedColour;
  Type(kEnter, 13);
  EXPECT_EQ(piano->Line1[0]->FillColor, kDesktopColour);
  for (int i = 1; i < kKeys; ++i) EXPECT_EQ(piano->Line1[static_cast<std::size_t>(i)]->FillColor, kPressedColour) << i;
  EXPECT_EQ(piano->Caption(), "");
}

TEST_F(Piano, TheSpaceSweepsAllKeysWithTheCaptionRunningThroughTheAlphabet) {
  Type('G', 'g');
  const std::int64_t t0 = platform->NowMs();
  heard.clear();
  Down(kSpace, ' ');
  ASSERT_EQ(heard.size(), 26u);
  for (int k = 0; k < kKeys; ++k) {
    const Heard& h = heard[static_cast<std::size_t>(k)];
    // Each of the 26 tones lasts the default 20 ms and blocks, so tone k starts 20 * k ms after
    // the space. The pitches fall from 2600 by 100 per key.
    EXPECT_EQ(h.t, t0 + 20 * k) << k;
    EXPECT_EQ(h.hertz, 2600 - 100 * k) << k;
    EXPECT_EQ(h.ms, 20) << k;
    EXPECT_EQ(h.caption, std::string(1, static_cast<char>('a' + k))) << k;
    // "g" was typed, pressed and released, so its bar was already restored before the sweep.
    EXPECT_EQ(h.redBar, -1) << k;  // the bars do not change
  }
  EXPECT_EQ(platform->NowMs(), t0 + 26 * 20);
  EXPECT_EQ(piano->Caption(), "z");
  EXPECT_EQ(piano->txtEdit->Text, " ");
  // The sweep leaves the remembered letter at "g", index 6.
  EXPECT_EQ(piano->LastLetter(), 'g' - 'a');
  Up(kSpace);
  EXPECT_EQ(piano->Caption(), "");
  EXPECT_EQ(piano->txtEdit->Text, "");
}

TEST_F(Piano, KeysThatComeWhileAToneSoundsAreHandledWhenItEnds) {
  ui::SetSliderValue(*piano->HScrollTime, 30);
  // The tone is 30 ms long. "a" sounds from 0 to 30, the "b" queued at 5 waits and sounds from 30
  // to 60, and the release queued at 8 is handled only at 60. That is why the clock ends at 60
  // although RunUntil asks for 10.
  platform->QueueKey({0, true, 'A', 0, 'a'});
  platform->QueueKey({5, true, 'B', 0, 'b'});
  platform->QueueKey({8, false, 'A', 0, 0});
  platform->RunUntil(10);
  const auto beeps = Beeps();
  ASSERT_EQ(beeps.size(), 2u);
  EXPECT_EQ(beeps[0].t, 0);
  EXPECT_EQ(beeps[0].value, 2600);
  EXPECT_EQ(beeps[1].t, 30);
  EXPECT_EQ(beeps[1].value, 2500);
  EXPECT_EQ(platform->NowMs(), 60);
  // The release of "a" came last, after "b": it restored the bar of "b".
  EXPECT_EQ(piano->RedBar(), 0);
  EXPECT_EQ(piano->Line1[1]->FillColor, kDesktopColour);
  EXPECT_EQ(piano->Caption(), "");
}

TEST_F(Piano, ASliderShowsItsNewValueAndGivesTheFocusBackToTheTextBox) {
  struct Case {
    int tabs;  // that reach the slider
    int vk;
    bool frequency;  // which slider's label shows the value
    const char* shown;
    int hertz;
    int ms;
  };
  const Case cases[] = {
      {1, kRight, true, "2700", 2700, 20},
      {1, kEnd, true, "4100", 4100, 20},
      {2, kRight, false, "21", 2600, 21},
      {2, kEnd, false, "50", 2600, 50},
  };
  for (const Case& c : cases) {
    Open();
    const ui::Label* label = c.frequency ? piano->LblFrequency : piano->LblTime;
    // In tab order from the text box, one Tab reaches the frequency slider, two reach the time
    // slider, and three reach Exit, as the exit test uses.
    for (int i = 0; i < c.tabs; ++i) Type(kTab, 0);
    ASSERT_FALSE(piano->txtEdit->Focused);
    // The slider holds the focus: a letter now goes nowhere.
    Type('A', 'a');
    EXPECT_TRUE(Beeps().empty());
    // Right moves the slider one small step and End moves it to its maximum. Either change must
    // hand the focus back to the text box.
    Type(c.vk, 0);
    EXPECT_EQ(label->Caption(), c.shown);
    EXPECT_TRUE(piano->txtEdit->Focused);
    Type('A', 'a');
    ASSERT_EQ(Beeps().size(), 1u) << c.shown;
    EXPECT_EQ(Beeps()[0].value, c.hertz) << c.shown;
    EXPECT_EQ(Beeps()[0].ms, c.ms) << c.shown;
  }
}

TEST_F(Piano, DraggingTheFrequencySliderSetsAnyPitchInItsRange) {
  const ui::Slider& s = *piano->HScrollFrequency;
  const int left = s.WindowLeft() / T;
  const int width = s.Width / T;
  const int y = (s.WindowTop() + s.Height / 2) / T;
  // The press starts half a thumb's width in from the track's left end, where the thumb sits at
  // 2600. Dragging to mid-track then sets the value SliderValueAt gives for that point.
  piano->window.OnMouseDown(left + ui::kSliderThumbPx / 2, y);  // the thumb, at 2600
  piano->window.OnMouseMove(left + width / 2, y);
  piano->window.OnMouseUp(left + width / 2, y);
  const int value = ui::SliderValueAt(s, width / 2, width);
  EXPECT_EQ(s.Value, value);
  EXPECT_EQ(piano->LblFrequency->Caption(), std::to_string(value));
  EXPECT_TRUE(piano->txtEdit->Focused);
  Type('C', 'c');
  ASSERT_EQ(Beeps().size(), 1u);
  // "c" is two keys after "a", so it sounds 200 Hz below the dragged frequency.
  EXPECT_EQ(Beeps()[0].value, value - 200);
}

// Both sliders step by 100 for a press on their track, as their small and large steps are.
TEST_F(Piano, APressOnTheFrequencyTrackStepsBy100) {
  const ui::Slider& s = *piano->HScrollFrequency;
  const int left = s.WindowLeft() / T;
  // The last pixel inside the track, to the right of the thumb. Each press there steps up by 100.
  // A press at the left end afterwards falls before the moved thumb and steps back down, 2800 to
  // 2700.
  const int right = (s.WindowLeft() + s.Width) / T - 1;
  const int y = (s.WindowTop() + s.Height / 2) / T;
  for (const int expected : {2700, 2800}) {
    piano->window.OnMouseDown(right, y);
    piano->window.OnMouseUp(right, y);
    EXPECT_EQ(s.Value, expected);
    EXPECT_EQ(piano->LblFrequency->Caption(), std::to_string(expected));
  }
  piano->window.OnMouseDown(left, y);
  piano->window.OnMouseUp(left, y);
  EXPECT_EQ(s.Value, 2700);
  EXPECT_TRUE(piano->txtEdit->Focused);
}

TEST_F(Piano, AnotherCopyRunningEndsTheProgramWhenTheWindowLoads) {
  // SetUp opened the window with no other copy running, so no quit was requested then.
  EXPECT_FALSE(platform->QuitRequested());
  Open(true);
  EXPECT_TRUE(platform->QuitRequested());
  EXPECT_FALSE(platform->IsShown(piano->window));
}

TEST_F(Piano, ExitStopsTheMusicHidesTheWindowAndGoesBack) {
  for (const char* how : {"click", "keys"}) {
    Open();
    if (std::string(how) == "click") {
      Click(*piano->Command1);
    } else {
      for (int i = 0; i < 3; ++i) Type(kTab, 0);
      ASSERT_TRUE(piano->Command1->Focused) << how;
      // With the Exit button focused, Space presses it just as the click does.
      Type(kSpace, ' ');
    }
    EXPECT_EQ(leaves, 1) << how;
    EXPECT_FALSE(shownWhenLeaving) << how;
    EXPECT_FALSE(platform->IsShown(piano->window)) << how;
    // Exit goes back through the leave callback without ending the program. Closing the window,
    // below, ends it instead and never calls leave.
    EXPECT_FALSE(platform->QuitRequested()) << how;
    EXPECT_TRUE(Beeps().empty()) << how;
    const auto& last = platform->Sounds().back();
    EXPECT_EQ(last.what, headless::SoundEvent::What::Stop) << how;
    EXPECT_EQ(last.file, "piano.mp3") << how;
  }
}

TEST_F(Piano, ClosingTheWindowEndsTheProgram) {
  piano->window.OnCloseRequest();
  EXPECT_TRUE(platform->QuitRequested());
  EXPECT_FALSE(platform->IsShown(piano->window));
  EXPECT_EQ(leaves, 0);
  EXPECT_EQ(platform->Sounds().back().what, headless::SoundEvent::What::Stop);
}

TEST_F(Piano, TheHeldLettersBarShowsRedOnScreen) {
  const auto centre = [this](int bar, const Image& img) {
    const ui::Shape& s = *piano->Line1[static_cast<std::size_t>(bar)];
    // Reads the rendered pixel at the centre of the given bar.
    return img.At((s.WindowLeft() + s.Width / 2) / T, (s.WindowTop() + s.Height / 2) / T);
  };
  // The rendered colours are compared as RGB values: a bar is teal at rest and red while its
  // letter is held.
  constexpr std::uint32_t kTealRgb = 0x008080, kRedRgb = 0xFF0000;
  Image before = platform->Render(piano->window);
  EXPECT_EQ(centre(2, before), kTealRgb);
  Down('C', 'c');
  Image held = platform->Render(piano->window);
  EXPECT_EQ(centre(2, held), kRedRgb);
  EXPECT_EQ(centre(3, held), kTealRgb);
  Up('C');
  EXPECT_EQ(centre(2, platform->Render(piano->window)), kTealRgb);
}

}  // namespace
}  // namespace kv::piano
