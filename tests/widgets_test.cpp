/*
 * Checks the widget layer. A Window holds a tree of Elements under Root(), a WidgetInput attached
 * to it turns key and mouse events into focus moves, presses, toggles, option selections, slider
 * steps and text edits, and the renderer draws the result. Fixtures place elements in twips
 * through Move, while mouse events take client pixels. Keys go either through the Window's
 * handlers or straight to WidgetInput::KeyDown and KeyPress, whose bool result says whether the
 * key was used. Rendering tests load the real fonts once for each suite and compare pixels.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "platform/image.h"
#include "platform/render/render.h"
#include "platform/ui.h"
#include "platform/widgets.h"

namespace kv::ui {
namespace {

// Move takes twips, so every pixel size is multiplied by T. Mouse coordinates stay in pixels.
constexpr int T = kTwipsPerPixel;
// The key codes the window's key events take.
constexpr int kTab = 9, kEnter = 13, kSpace = 32, kPageUp = 33, kPageDown = 34, kEnd = 35, kHome = 36;
constexpr int kLeft = 37, kUp = 38, kRight = 39, kDown = 40;
constexpr int kBackspace = 8, kEscape = 27, kDelete = 46;

// A window with one of each kind, a hidden and a disabled button among them, and an option
// group whose middle option is selected.
class Widgets : public ::testing::Test {
 protected:
  // The window is built with no fonts, since only input is tested here. input is bound to it in
  // the initialiser list and attached only after all the elements exist.
  Widgets() : window(nullptr, 200, 200, "w"), input(window) {
    Surface& root = window.Root();
    alpha = &AddButton(root, "alpha", "&Alpha", 0, 0);
    hidden = &AddButton(root, "hidden", "&Hidden", 0, 30);
    // The hidden and disabled buttons must be skipped by Tab, clicks and access keys.
    hidden->Visible = false;
    disabled = &AddButton(root, "disabled", "&Disabled", 0, 60);
    disabled->Enabled = false;
    check = &root.Add<CheckBox>();
    check->name = "check";
    check->Caption = "&Check";
    check->Move(0, 90 * T, 80 * T, 20 * T);
    check->Changed = [this] { ++checkChanges; };
    slider = &root.Add<Slider>();
    slider->name = "slider";
    slider->Move(100 * T, 0, 100 * T, 20 * T);
    slider->Value = 33;
    slider->Changed = [this] { ++sliderChanges; };
    for (int i = 0; i < 3; ++i) {
      auto& o = root.Add<OptionButton>();
      o.name = "option" + std::to_string(i);
      // Gives the captions "&Line", "&Mine" and "&Nine", so the options answer to Alt+L, M and N.
      o.Caption = std::string(1, static_cast<char>('&')) + static_cast<char>('L' + i) + "ine";
      o.Move(100 * T, (30 + 20 * i) * T, 80 * T, 20 * T);
      o.Changed = [this] { ++optionChanges; };
      options.push_back(&o);
    }
    // With the middle option selected, only option1 stands for the group in the focus order.
    options[1]->Selected = true;
    beta = &AddButton(root, "beta", "&Beta", 100, 120);
    input.Attach();
  }

  Button& AddButton(Surface& root, const char* name, const char* caption, int x, int y) {
    auto& b = root.Add<Button>();
    b.name = name;
    b.Caption = caption;
    b.Move(x * T, y * T, 60 * T, 24 * T);
    // name is captured as a pointer. Every caller passes a string literal, so it stays valid for
    // the fixture's life.
    b.Pressed = [this, name] { pressed.push_back(name); };
    return b;
  }

  // Returns "" when nothing has the focus, which the Tab cases below compare against.
  std::string FocusName() const { return input.Focus() == nullptr ? "" : input.Focus()->name; }
  int Selected() const {
    for (int i = 0; i < 3; ++i) {
      if (options[static_cast<std::size_t>(i)]->Selected) return i;
    }
    // -1 means no option is selected.
    return -1;
  }
  // A click is a press and a release at the same pixel. A release elsewhere is not a click, as a
  // test below shows.
  void Click(int x, int y) {
    window.OnMouseDown(x, y);
    window.OnMouseUp(x, y);
  }

  Window window;
  WidgetInput input;
  Button* alpha = nullptr;
  Button* hidden = nullptr;
  Button* disabled = nullptr;
  Button* beta = nullptr;
  CheckBox* check = nullptr;
  Slider* slider = nullptr;
  std::vector<OptionButton*> options;
  std::vector<std::string> pressed;
  int checkChanges = 0;
  int sliderChanges = 0;
  int optionChanges = 0;
};

// Creation order, with the hidden and disabled buttons left out. The option group appears only
// once, through its selected member.
TEST_F(Widgets, FocusOrderIsCreationOrderWithoutHiddenDisabledOrUnselectedOptions) {
  std::vector<std::string> names;
  for (const Element* e : input.FocusOrder()) names.push_back(e->name);
  EXPECT_EQ(names, (std::vector<std::string>{"alpha", "check", "slider", "option1", "beta"}));
}

// With no option selected, Tab into the group lands on its first option.
TEST_F(Widgets, AGroupWithoutASelectionIsEnteredAtItsFirstOption) {
  options[1]->Selected = false;
  input.SetFocus(slider);
  window.OnKeyDown(kTab, 0);
  EXPECT_EQ(FocusName(), "option0");
}

TEST_F(Widgets, TabAndShiftTabWalkTheOrderAndWrapAround) {
  struct Case {
    const char* from;
    int shift;
    const char* to;
  };
  const Case cases[] = {
      {"alpha", 0, "check"},   {"check", 0, "slider"},  {"slider", 0, "option1"}, {"option1", 0, "beta"},
      {"beta", 0, "alpha"},    {"alpha", 1, "beta"},    {"beta", 1, "option1"},   {"check", 1, "alpha"},
      {"", 0, "alpha"},        {"", 1, "beta"},
  };
  for (const Case& c : cases) {
    // from stays null for the "" rows, so SetFocus clears the focus. Tab then goes to the first
    // element and Shift+Tab to the last.
    Element* from = nullptr;
    for (Element* e : input.FocusOrder()) {
      if (e->name == c.from) from = e;
    }
    input.SetFocus(from);
    window.OnKeyDown(kTab, c.shift);
    EXPECT_EQ(FocusName(), c.to) << "from '" << c.from << "' shift " << c.shift;
  }
}

TEST_F(Widgets, OnlyTheFocusedElementIsMarked) {
  input.SetFocus(check);
  window.OnKeyDown(kTab, 0);
  int marked = 0;
  // Counts the Focused flag over all of Root's children after focus moved from check to slider.
  for (const auto& child : window.Root().children()) marked += child->Focused ? 1 : 0;
  EXPECT_EQ(marked, 1);
  EXPECT_TRUE(slider->Focused);
}

TEST_F(Widgets, SpaceAndEnterPressTheFocusedButtonAndToggleTheFocusedCheckBox) {
  input.SetFocus(alpha);
  window.OnKeyDown(kSpace, 0);
  window.OnKeyDown(kEnter, 0);
  // Without Alt, 'A' does nothing even though alpha's access key is A.
  window.OnKeyDown('A', 0);  // a plain letter is no access key
  EXPECT_EQ(pressed, (std::vector<std::string>{"alpha", "alpha"}));
  input.SetFocus(check);
  window.OnKeyDown(kSpace, 0);
  EXPECT_TRUE(check->Checked);
  window.OnKeyDown(kEnter, 0);
  // A second key unticks the box again, so two toggles mean two Changed calls.
  EXPECT_FALSE(check->Checked);
  EXPECT_EQ(checkChanges, 2);
  EXPECT_EQ(pressed.size(), 2u);
}

TEST_F(Widgets, ASpaceOnAFocusThatWasDisabledSinceDoesNothing) {
  input.SetFocus(alpha);
  alpha->Enabled = false;
  // Enabled is read when the key comes, not when focus was given, and KeyDown returns false.
  EXPECT_FALSE(input.KeyDown(kSpace, 0));
  EXPECT_TRUE(pressed.empty());
}

TEST_F(Widgets, SliderKeysStepAndStopAtTheEnds) {
  struct Case {
    int start;
    int vk;
    int value;
  };
  // With the default range 1 to 60, Left and Up step down by one and Right and Down step up. Page
  // keys move by 10 and Home and End jump to the ends, and every result is clamped: 5 with PageUp
  // gives 1, and 55 with PageDown gives 60.
  const Case cases[] = {
      {33, kLeft, 32},     {33, kUp, 32},       {33, kRight, 34},    {33, kDown, 34},  {33, kPageUp, 23},
      {33, kPageDown, 43}, {33, kHome, 1},      {33, kEnd, 60},      {1, kLeft, 1},    {60, kRight, 60},
      {5, kPageUp, 1},     {55, kPageDown, 60}, {2, kLeft, 1},       {59, kDown, 60},
  };
  input.SetFocus(slider);
  for (const Case& c : cases) {
    slider->Value = c.start;
    sliderChanges = 0;
    EXPECT_TRUE(input.KeyDown(c.vk, 0));
    EXPECT_EQ(slider->Value, c.value) << "from " << c.start << " key " << c.vk;
    // Changed fires only when the value actually moves, so a step stopped at an end counts zero.
    EXPECT_EQ(sliderChanges, c.value != c.start ? 1 : 0) << "from " << c.start << " key " << c.vk;
  }
}

TEST_F(Widgets, SliderKeysStepByTheSlidersOwnChanges) {
  struct Case {
    int start;
    int vk;
    int value;
  };
  // Steps use the slider's own SmallChange and LargeChange and clamp to Min and Max. For example,
  // 4050 + 100 stops at 4100, and 2450 - 500 stops at 2000.
  const Case cases[] = {
      {3000, kRight, 3100}, {3000, kLeft, 2900}, {3000, kPageDown, 3500}, {3000, kPageUp, 2500},
      {4050, kRight, 4100}, {2450, kPageUp, 2000}, {2000, kEnd, 4100},
  };
  slider->Min = 2000;
  slider->Max = 4100;
  slider->SmallChange = 100;
  slider->LargeChange = 500;
  input.SetFocus(slider);
  for (const Case& c : cases) {
    slider->Value = c.start;
    EXPECT_TRUE(input.KeyDown(c.vk, 0));
    EXPECT_EQ(slider->Value, c.value) << "from " << c.start << " key " << c.vk;
  }
}

TEST_F(Widgets, ArrowsMoveTheSelectionWithinTheGroupAndWrap) {
  struct Case {
    int from;
    int vk;
    int to;
  };
  // Down and Right go to the next option and Up and Left to the previous one, wrapping from 2 to 0
  // and from 0 to 2. The focus follows the new selection, and Changed fires once.
  const Case cases[] = {{1, kDown, 2}, {1, kRight, 2}, {1, kUp, 0}, {1, kLeft, 0}, {2, kDown, 0}, {0, kUp, 2}};
  for (const Case& c : cases) {
    for (int i = 0; i < 3; ++i) options[static_cast<std::size_t>(i)]->Selected = i == c.from;
    input.SetFocus(options[static_cast<std::size_t>(c.from)]);
    optionChanges = 0;
    window.OnKeyDown(c.vk, 0);
    EXPECT_EQ(Selected(), c.to) << "from " << c.from << " key " << c.vk;
    EXPECT_EQ(FocusName(), options[static_cast<std::size_t>(c.to)]->name);
    EXPECT_EQ(optionChanges, 1);
  }
}

TEST_F(Widgets, AnOptionSkipsAHiddenNeighbour) {
  options[2]->Visible = false;
  input.SetFocus(options[1]);
  // With option2 hidden, Down from option1 wraps past it to option0.
  window.OnKeyDown(kDown, 0);
  EXPECT_EQ(Selected(), 0);
}

TEST_F(Widgets, AltAndTheAccessKeyActsOnTheElementAndFocusesIt) {
  struct Case {
    int vk;
    bool handled;
    const char* focus;  // after the key; "" keeps the slider's
  };
  // Alt with a letter presses a button, ticks the check box or selects an option, and moves the
  // focus to it. A hidden or disabled owner, or a letter no one owns, leaves the key unused and
  // the focus on the slider.
  const Case cases[] = {
      {'A', true, "alpha"}, {'B', true, "beta"},   {'C', true, "check"}, {'N', true, "option2"},
      {'H', false, ""},  // hidden
      {'D', false, ""},  // disabled
      {'Q', false, ""},  // nobody's
  };
  for (const Case& c : cases) {
    input.SetFocus(slider);
    EXPECT_EQ(input.KeyDown(c.vk, kAltMask), c.handled) << static_cast<char>(c.vk);
    EXPECT_EQ(FocusName(), *c.focus ? c.focus : "slider") << static_cast<char>(c.vk);
  }
  EXPECT_EQ(pressed, (std::vector<std::string>{"alpha", "beta"}));
  // Alt+C ran once during the loop and ticked the box.
  EXPECT_TRUE(check->Checked);
  EXPECT_EQ(Selected(), 2);
}

TEST_F(Widgets, OfTwoElementsOnOneAccessKeyTheLaterOneAnswers) {
  beta->Caption = "&Alpha too";
  // beta, created after alpha, now shares the key A and answers first. Once beta is hidden, alpha
  // answers.
  window.OnKeyDown('A', kAltMask);
  EXPECT_EQ(pressed, (std::vector<std::string>{"beta"}));
  beta->Visible = false;
  window.OnKeyDown('A', kAltMask);
  EXPECT_EQ(pressed, (std::vector<std::string>{"beta", "alpha"}));
}

TEST(AccessKey, IsTheCharacterAfterTheFirstSingleAmpersand) {
  struct Case {
    const char* caption;
    char key;
  };
  // The key is the uppercase of the character after the first single "&". "&&" is a literal
  // ampersand, so "a&&&b" gives B, "a&&b" gives no key, and a trailing "&" gives 0. Digits are
  // returned as they are.
  const Case cases[] = {{"E&xit", 'X'}, {"&Start", 'S'}, {"&Start EX", 'S'}, {"Exit", 0},
                        {"a&&b", 0},    {"a&&&b", 'B'},  {"end&", 0},        {"&1 two", '1'}};
  for (const Case& c : cases) EXPECT_EQ(AccessKey(c.caption), c.key) << c.caption;
}

TEST_F(Widgets, AClickPressesTogglesOrSelectsWhatIsUnderThePointer) {
  // Alpha covers pixels 0..59 by 0..23. The check box is at y 90..109, option2 at x 100..179 and y
  // 70..89, the disabled button at y 60..83 and the hidden one at y 30..53.
  Click(10, 10);         // alpha
  Click(10, 100);        // the check box
  Click(110, 75);        // option 2
  Click(10, 70);         // the disabled button
  Click(10, 40);         // where the hidden button is
  Click(190, 190);       // nothing
  EXPECT_EQ(pressed, (std::vector<std::string>{"alpha"}));
  EXPECT_TRUE(check->Checked);
  EXPECT_EQ(Selected(), 2);
  // The focus ends on the last element clicked that took it.
  EXPECT_EQ(FocusName(), "option2");
}

TEST_F(Widgets, APressReleasedElsewhereIsNoClick) {
  window.OnMouseDown(10, 10);
  window.OnMouseUp(110, 130);  // over beta
  EXPECT_TRUE(pressed.empty());
  // The press alone moves the focus to alpha, but the release over beta presses nothing.
  EXPECT_EQ(FocusName(), "alpha");
}

TEST_F(Widgets, TheElementOnTopTakesTheClick) {
  // beta was created after alpha, so it lies on top and takes the click at their shared pixel.
  beta->Move(0, 0, 60 * T, 24 * T);  // over alpha, created after it
  Click(10, 10);
  EXPECT_EQ(pressed, (std::vector<std::string>{"beta"}));
}

TEST_F(Widgets, AnElementIsClickedOnlyInsideItsParent) {
  auto& panel = window.Root().Add<Surface>();
  // The panel spans x 0..39 and y 150..189. A click at x 30 reaches the button, but one at x 60
  // falls outside the panel and does not.
  panel.Move(0, 150 * T, 40 * T, 40 * T);
  auto& inner = panel.Add<Button>();
  inner.Move(0, 0, 100 * T, 20 * T);  // wider than the panel
  int clicks = 0;
  inner.Pressed = [&] { ++clicks; };
  Click(30, 160);
  Click(60, 160);
  EXPECT_EQ(clicks, 1);
}

TEST_F(Widgets, DraggingTheSliderSetsTheValueFromThePointer) {
  // The slider is 100 pixels wide at x 100: its thumb travels 89 pixels for 59 steps.
  struct Case {
    int x;
    int value;
  };
  // Values 1 at x 100 to 105 and 60 at x 194 to 199 mark the ends of the thumb centre's travel.
  // Pointers beyond either end clamp, and x 150 lands on 31.
  const Case cases[] = {{100, 1}, {105, 1}, {50, 1}, {199, 60}, {194, 60}, {260, 60}, {150, 31}};
  for (const Case& c : cases) {
    slider->Value = 33;
    // At value 33 the thumb covers x 148..158, so a press at 150 grabs it and the move that
    // follows drags it.
    window.OnMouseDown(150, 10);
    window.OnMouseMove(c.x, 300);  // the height does not matter while dragging
    EXPECT_EQ(slider->Value, c.value) << "x " << c.x;
    window.OnMouseUp(c.x, 300);
    EXPECT_EQ(slider->Value, c.value) << "x " << c.x;
  }
}

TEST_F(Widgets, ASliderReportsEveryMoveOfADragAndTheRelease) {
  slider->Value = 60;
  window.OnMouseDown(199, 10);  // on the thumb at the right end: nothing moves yet
  window.OnMouseMove(100, 10);  // 1
  window.OnMouseMove(100, 12);  // still 1
  window.OnMouseUp(100, 12);
  EXPECT_EQ(slider->Value, 1);
  // The two moves and the release add up to two Changed calls. The press on the thumb added none.
  EXPECT_EQ(sliderChanges, 2);
  EXPECT_EQ(FocusName(), "slider");
  window.OnMouseMove(199, 10);  // the button is up: no drag
  EXPECT_EQ(slider->Value, 1);
}

// Beside the thumb a press steps the value by LargeChange towards the pointer, once, and the
// pointer moving on drags nothing; the thumb itself is dragged.
TEST_F(Widgets, APressOnTheTrackStepsTowardsThePointer) {
  slider->LargeChange = 10;
  // At 33 the thumb covers x 148..158 of the slider at x 100..199.
  struct Case {
    int start, x, value;
  };
  // A press right of the thumb adds LargeChange (33 to 43), and one left of it subtracts it (33 to
  // 23), clamped at 60 and at 1. The x values 148 and 158 are the thumb's own edge pixels.
  for (const Case c : {Case{33, 190, 43}, Case{33, 110, 23}, Case{55, 199, 60}, Case{5, 100, 1}, Case{33, 148, 33},
                       Case{33, 158, 33}}) {
    slider->Value = c.start;
    sliderChanges = 0;
    window.OnMouseDown(c.x, 10);
    window.OnMouseMove(c.x + 5, 10);
    window.OnMouseUp(c.x + 5, 10);
    const bool onThumb = c.x == 148 || c.x == 158;
    // On the thumb the small move is a drag to the value under the pointer.
    const int expected = onThumb ? SliderValueAt(*slider, c.x + 5 - 100, 100) : c.value;
    EXPECT_EQ(slider->Value, expected) << "from " << c.start << " at " << c.x;
    if (!onThumb) {
      // Changed is counted only for track presses, because a thumb drag may fire it for the move
      // as well.
      EXPECT_EQ(sliderChanges, c.value != c.start ? 1 : 0) << "from " << c.start << " at " << c.x;
    }
  }
}

// The renderer and the drag agree: a value taken from a pointer position draws its thumb there.
TEST(SliderValueAt, PutsTheThumbUnderThePointer) {
  auto fonts = render::Fonts::Load();
  ASSERT_TRUE(fonts.ok()) << fonts.error();
  Window w(fonts.value().get(), 120, 20, "s");
  auto& s = w.Root().Add<Slider>();
  s.Move(0, 0, 120 * T, 20 * T);
  s.BackColor = 0x000000;
  for (int x = 0; x < 120; x += 7) {
    // Sets the value the drag code would give for pointer x. The render must then draw the thumb
    // centred there.
    s.Value = SliderValueAt(s, x, 120);
    Image img;
    render::RenderWindow(w, *fonts.value(), img);
    int left = -1, right = -1;
    for (int px = 0; px < img.width; ++px) {
      // The thumb's pixels are found by colour along row 10. left and right end up at its first
      // and last matching column.
      if (img.At(px, 10) != 0xE0E0E0) continue;
      if (left < 0) left = px;
      right = px;
    }
    ASSERT_GE(left, 0);
    // The thumb cannot pass the slider's ends, so pointers less than half a thumb from an edge
    // expect the centre at the nearest position it can reach.
    const int centre = std::clamp(x, kSliderThumbPx / 2, 120 - 1 - kSliderThumbPx / 2);
    EXPECT_NEAR((left + right) / 2.0, centre, 2.0) << "x " << x;
  }
}

class CaptionLook : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    auto loaded = render::Fonts::Load();
    ASSERT_TRUE(loaded.ok()) << loaded.error();
    // Takes the fonts out of the owning result into a raw static that TearDownTestSuite deletes,
    // so every test in the suite shares one load.
    fonts_ = std::move(loaded.value()).release();
  }
  static void TearDownTestSuite() {
    delete fonts_;
    fonts_ = nullptr;
  }
  Image Paint(const Window& w) const {
    Image img;
    render::RenderWindow(w, *fonts_, img);
    return img;
  }
  // Rows in which the two pictures differ.
  static std::vector<int> DifferingRows(const Image& a, const Image& b) {
    std::vector<int> rows;
    for (int y = 0; y < a.height; ++y) {
      for (int x = 0; x < a.width; ++x) {
        if (a.At(x, y) == b.At(x, y)) continue;
        rows.push_back(y);
        // Stops at the first differing pixel, so each row is listed at most once.
        break;
      }
    }
    return rows;
  }
  static const render::Fonts* fonts_;
};

const render::Fonts* CaptionLook::fonts_ = nullptr;

TEST_F(CaptionLook, TheAmpersandIsNotShownAndItsLetterIsUnderlined) {
  Window w(fonts_, 80, 24, "b");
  auto& b = w.Root().Add<Button>();
  b.Move(0, 0, 80 * T, 24 * T);
  b.Caption = "Exit";
  const Image plain = Paint(w);
  b.Caption = "E&xit";
  const Image marked = Paint(w);
  // The same letters in the same place; only one row (the underline) differs.
  const auto rows = DifferingRows(plain, marked);
  ASSERT_EQ(rows.size(), 1u);
  int underlined = 0;
  for (int x = 0; x < 80; ++x) underlined += plain.At(x, rows[0]) != marked.At(x, rows[0]) ? 1 : 0;
  EXPECT_GE(underlined, 3);
  EXPECT_LE(underlined, 8);  // the width of an "x", not of the word
  b.Caption = "E&&xit";
  EXPECT_FALSE(DifferingRows(plain, Paint(w)).empty());  // "&&" shows an "&"
}

TEST_F(CaptionLook, TheFocusedElementAloneShowsTheMark) {
  Window w(fonts_, 100, 90, "f");
  auto& b = w.Root().Add<Button>();
  b.Move(0, 0, 100 * T, 24 * T);
  b.Caption = "OK";
  auto& c = w.Root().Add<CheckBox>();
  c.Move(0, 30 * T, 100 * T, 20 * T);
  c.Caption = "Box";
  auto& s = w.Root().Add<Slider>();
  s.Move(0, 60 * T, 100 * T, 20 * T);
  const Image none = Paint(w);
  const struct {
    Element* e;
    int top, bottom;  // rows of the element
  } cases[] = {{&b, 0, 24}, {&c, 30, 50}, {&s, 60, 80}};
  for (const auto& k : cases) {
    k.e->Focused = true;
    const auto rows = DifferingRows(none, Paint(w));
    // Clears the flag again, so each case differs from the unfocused picture by one element only.
    k.e->Focused = false;
    ASSERT_FALSE(rows.empty()) << k.top;
    EXPECT_GE(rows.front(), k.top);
    // Every changed row lies inside the focused element, so no other element shows a mark.
    EXPECT_LT(rows.back(), k.bottom);
  }
}

// A window with the launcher's password box and a button after it, measured with the real fonts.
class TextBoxes : public ::testing::Test {
 protected:
  // Client pixels. The tests turn them into twips for Move and use them directly for mouse events.
  static constexpr int kBoxLeft = 10;  // pixels
  static constexpr int kBoxWidth = 150;

  static void SetUpTestSuite() {
    auto loaded = render::Fonts::Load();
    ASSERT_TRUE(loaded.ok()) << loaded.error();
    fonts_ = std::move(loaded.value()).release();
  }
  static void TearDownTestSuite() {
    delete fonts_;
    fonts_ = nullptr;
  }

  // The box is 150 pixels wide at 10,10 and holds the prompt. The ok button below it gives Tab
  // somewhere to go.
  TextBoxes() : window(fonts_, 200, 60, "t"), input(window) {
    box = &window.Root().Add<TextBox>();
    box->name = "box";
    box->Move(kBoxLeft * T, 10 * T, kBoxWidth * T, 21 * T);
    box->Text = "EnterPassword?";
    box->Changed = [this] { ++changes; };
    ok = &window.Root().Add<Button>();
    ok->name = "ok";
    ok->Move(10 * T, 35 * T, 60 * T, 20 * T);
    input.Attach();
  }

  std::string FocusName() const { return input.Focus() == nullptr ? "" : input.Focus()->name; }

  // One key: a key-down, or a typed character.
  struct Stroke {
    bool typed;
    int code;
    int shift;
  };
  // Down sends a key-down with a modifier mask, and Typed sends a character through OnKeyPress.
  static Stroke Down(int vk, int shift = 0) { return {false, vk, shift}; }
  static Stroke Typed(int ch) { return {true, ch, 0}; }
  void Play(const std::vector<Stroke>& keys) {
    for (const Stroke& k : keys) {
      if (k.typed) {
        window.OnKeyPress(k.code);
      } else {
        window.OnKeyDown(k.code, k.shift);
      }
    }
  }

  // The client x of the boundary at a byte offset of the box's text, while it is not scrolled.
  int XAt(std::size_t offset) const {
    // Padding plus the font width of the text before offset. This holds only while ScrollPx is 0,
    // as its comment says.
    return kBoxLeft + kTextBoxPaddingPx + fonts_->TextWidthPx(box->Font, std::string_view(box->Text).substr(0, offset));
  }
  void Click(int x) {
    // y 20 lies inside the box's rows 10..30.
    window.OnMouseDown(x, 20);
    window.OnMouseUp(x, 20);
  }

  static const render::Fonts* fonts_;
  Window window;
  WidgetInput input;
  TextBox* box = nullptr;
  Button* ok = nullptr;
  int changes = 0;
};

const render::Fonts* TextBoxes::fonts_ = nullptr;

TEST_F(TextBoxes, KeysTypeDeleteAndMoveTheCaret) {
  constexpr int S = kShiftMask;
  struct Case {
    const char* what;
    const char* text;
    std::size_t selStart, selLength;
    bool caretAtStart;
    std::vector<Stroke> keys;
    const char* result;
    std::size_t resultStart, resultLength;
  };
  // "\xC3\xA9" is an e with an acute accent, two bytes; typed it is Latin-1 0xE9.
  const std::vector<Case> cases = {
      {"type at the end", "abc", 3, 0, false, {Typed('d')}, "abcd", 4, 0},
      {"type inside", "abc", 1, 0, false, {Typed('X'), Typed(' ')}, "aX bc", 3, 0},
      {"type over the selection", "abcdef", 1, 3, false, {Typed('Z')}, "aZef", 2, 0},
      {"backspace", "abc", 1, 0, false, {Down(kBackspace)}, "bc", 0, 0},
      {"backspace at the start", "abc", 0, 0, false, {Down(kBackspace)}, "abc", 0, 0},
      {"delete", "abc", 1, 0, false, {Down(kDelete)}, "ac", 1, 0},
      {"delete at the end", "abc", 3, 0, false, {Down(kDelete)}, "abc", 3, 0},
      {"backspace on a selection", "abcdef", 1, 3, false, {Down(kBackspace)}, "aef", 1, 0},
      {"delete on a selection", "abcdef", 1, 3, true, {Down(kDelete)}, "aef", 1, 0},
      {"left and right", "abc", 1, 0, false, {Down(kLeft), Down(kLeft), Down(kRight)}, "abc", 1, 0},
      {"right stops at the end", "abc", 2, 0, false, {Down(kRight), Down(kRight)}, "abc", 3, 0},
      {"left drops the selection at its start", "abcdef", 1, 3, false, {Down(kLeft)}, "abcdef", 1, 0},
      {"right drops the selection at its end", "abcdef", 1, 3, true, {Down(kRight)}, "abcdef", 4, 0},
      {"shift+right extends", "abcdef", 2, 0, false, {Down(kRight, S), Down(kRight, S)}, "abcdef", 2, 2},
      {"shift+left takes back", "abcdef", 2, 0, false, {Down(kRight, S), Down(kRight, S), Down(kLeft, S)}, "abcdef",
       2, 1},
      {"shift+left extends leftwards", "abcdef", 3, 0, false, {Down(kLeft, S), Down(kLeft, S), Typed('x')}, "axdef",
       2, 0},
      {"the caret crosses the anchor", "abcdef", 4, 0, false,
       {Down(kLeft, S), Down(kLeft, S), Down(kRight, S), Down(kRight, S), Down(kRight, S)}, "abcdef", 4, 1},
      {"home and end", "abcdef", 3, 0, false, {Down(kHome)}, "abcdef", 0, 0},
      {"end", "abcdef", 1, 2, false, {Down(kEnd)}, "abcdef", 6, 0},
      {"shift+home", "abcdef", 3, 0, false, {Down(kHome, S)}, "abcdef", 0, 3},
      {"shift+end", "abcdef", 3, 0, false, {Down(kEnd, S)}, "abcdef", 3, 3},
      {"ctrl+a and type", "abcdef", 2, 0, false, {Down('A', kCtrlMask), Typed('q')}, "q", 1, 0},
      {"up and down do nothing", "abc", 1, 0, false, {Down(kUp), Down(kDown)}, "abc", 1, 0},
      {"control codes are no typing", "abc", 1, 0, false,
       {Typed(kBackspace), Typed(kEnter), Typed(kEscape), Typed(0x7F), Typed(0x85)}, "abc", 1, 0},
      {"a Latin-1 letter is typed as UTF-8", "caf", 3, 0, false, {Typed(0xE9)}, "caf\xC3\xA9", 5, 0},
      {"backspace takes the whole letter", "caf\xC3\xA9!", 6, 0, false, {Down(kBackspace), Down(kBackspace)}, "caf",
       3, 0},
      {"delete takes the whole letter", "n\xC3\xA9" "e", 1, 0, false, {Down(kDelete)}, "ne", 1, 0},
      {"arrows step over the whole letter", "a\xC3\xA9" "b", 3, 0, false, {Down(kLeft), Typed('x')},
       "ax\xC3\xA9" "b", 2, 0},
      {"shift+left selects the whole letter", "a\xC3\xA9", 3, 0, false, {Down(kLeft, S)}, "a\xC3\xA9", 1, 2},
      {"a caret inside a letter is read before it", "a\xC3\xA9" "b", 2, 0, false, {Typed('x')}, "ax\xC3\xA9" "b", 2,
       0},
      {"a caret past the end is read at the end", "abc", 10, 0, false, {Typed('d')}, "abcd", 4, 0},
  };
  input.SetFocus(box);
  // Each case sets text, selection and caret end from scratch before playing its keys. For
  // example, in "the caret crosses the anchor" two Shift+Left from 4 select 2..4, and three
  // Shift+Right move the caret to 5 past the anchor, leaving SelStart 4 and length 1.
  for (const Case& c : cases) {
    box->Text = c.text;
    box->SelStart = c.selStart;
    box->SelLength = c.selLength;
    box->CaretAtStart = c.caretAtStart;
    Play(c.keys);
    EXPECT_EQ(box->Text, c.result) << c.what;
    EXPECT_EQ(box->SelStart, c.resultStart) << c.what;
    EXPECT_EQ(box->SelLength, c.resultLength) << c.what;
  }
}

TEST_F(TextBoxes, ChangedIsCalledOnceForEachChangeOfTheText) {
  struct Case {
    const char* what;
    std::vector<Stroke> keys;
    int changes;
  };
  // Changed fires only when the text differs. Moving, selecting, a backspace at the start, a
  // delete at the end and typing "?" over the selected "?" all leave it uncalled.
  const std::vector<Case> cases = {
      {"typing", {Typed('a')}, 1},
      {"typing over a selection", {Down('A', kCtrlMask), Typed('a')}, 1},
      {"deleting a selection", {Down(kHome, kShiftMask), Down(kDelete)}, 1},
      {"backspace at the start", {Down(kHome), Down(kBackspace)}, 0},
      {"delete at the end", {Down(kEnd), Down(kDelete)}, 0},
      {"moving and selecting", {Down(kLeft), Down(kRight, kShiftMask), Down('A', kCtrlMask)}, 0},
      {"typing a letter over itself", {Down(kEnd), Down(kLeft, kShiftMask), Typed('?')}, 0},
  };
  input.SetFocus(box);
  for (const Case& c : cases) {
    box->Text = "EnterPassword?";
    box->SelStart = 5;
    box->SelLength = 0;
    changes = 0;
    Play(c.keys);
    EXPECT_EQ(changes, c.changes) << c.what;
  }
}

TEST_F(TextBoxes, TheChangedHandlerSeesTheNewTextAndCaret) {
  std::vector<std::string> seen;
  box->Changed = [&] { seen.push_back(box->Text + "|" + std::to_string(box->SelStart)); };
  input.SetFocus(box);
  box->SelStart = 5;
  Play({Typed('-'), Down(kBackspace), Down(kBackspace)});
  // The handler already sees the edited text and caret. "-" typed at 5 leaves the caret at 6, and
  // each backspace moves it back one.
  EXPECT_EQ(seen, (std::vector<std::string>{"Enter-Password?|6", "EnterPassword?|5", "EntePassword?|4"}));
}

TEST_F(TextBoxes, SelectingThePromptAndTypingReplacesIt) {
  struct Case {
    const char* what;
    std::function<void()> select;
  };
  const std::vector<Case> cases = {
      {"click and ctrl+a", [&] { Click(XAt(3)); window.OnKeyDown('A', kCtrlMask); }},
      {"drag across it", [&] {
         // The press is 2 pixels left of the text, in the padding, which counts as boundary 0. The
         // release lies outside the box in both x and y and still selects to the end.
         window.OnMouseDown(XAt(0) - 2, 20);
         window.OnMouseMove(100, 20);
         window.OnMouseUp(kBoxLeft + kBoxWidth + 30, 45);
       }},
      {"drag from right to left", [&] {
         // The press is near the box's right edge, past the text, and the release is left of the
         // box, so the whole prompt is selected backwards.
         window.OnMouseDown(kBoxLeft + kBoxWidth - 2, 20);
         window.OnMouseUp(0, 20);
       }},
      {"tab into it", [&] {
         // Only the box and ok can take focus, so Tab from ok wraps to the box and selects all of
         // it.
         input.SetFocus(ok);
         window.OnKeyDown(kTab, 0);
       }},
  };
  for (const Case& c : cases) {
    box->Text = "EnterPassword?";
    box->SelStart = box->SelLength = 0;
    // Each route starts with no element focused.
    input.SetFocus(nullptr);
    changes = 0;
    c.select();
    EXPECT_EQ(FocusName(), "box") << c.what;
    for (const char ch : std::string_view("qzbtr")) window.OnKeyPress(ch);
    EXPECT_EQ(box->Text, "qzbtr") << c.what;
    EXPECT_EQ(box->SelStart, 5u) << c.what;
    // Five typed letters give five changes: the first replaces the whole selection, and the rest
    // append.
    EXPECT_EQ(changes, 5) << c.what;
  }
}
TEST_F(TextBoxes, AClickPutsTheCaretAtTheNearestCharacterBoundary) {
  const std::string text = box->Text;
  for (std::size_t at = 0; at <= text.size(); ++at) {
    Click(XAt(at));
    EXPECT_EQ(box->SelStart, at) << "on boundary " << at;
    EXPECT_EQ(box->SelLength, 0u);
    // A pixel off the boundary is still nearer to it than to the next one, if that is 3 or more away.
    if (at < text.size() && XAt(at + 1) - XAt(at) >= 3) {
      Click(XAt(at) + 1);
      EXPECT_EQ(box->SelStart, at) << "right of boundary " << at;
      Click(XAt(at + 1) - 1);
      EXPECT_EQ(box->SelStart, at + 1) << "left of boundary " << at + 1;
    }
  }
  Click(kBoxLeft + 1);  // in the padding before the text
  EXPECT_EQ(box->SelStart, 0u);
  Click(kBoxLeft + kBoxWidth - 2);  // far past the text
  EXPECT_EQ(box->SelStart, text.size());
  // Clicks only move the caret, so Changed never fires.
  EXPECT_EQ(changes, 0);
}

TEST_F(TextBoxes, AClickFindsTheBoundaryAroundAWideLetter) {
  box->Text = "a\xC3\xA9" "W";
  // Boundary 2 would fall inside the two-byte letter and is never chosen. Clicks either side of
  // the letter give 1 or 3.
  Click(XAt(1) + 1);
  EXPECT_EQ(box->SelStart, 1u);
  Click(XAt(3) - 1);  // just before the W: after the two-byte letter
  EXPECT_EQ(box->SelStart, 3u);
  Click(XAt(4) - 1);
  EXPECT_EQ(box->SelStart, 4u);
}

TEST_F(TextBoxes, DraggingSelectsFromWhereThePressWas) {
  window.OnMouseDown(XAt(2), 20);
  EXPECT_EQ(FocusName(), "box");
  window.OnMouseMove(XAt(7), 20);
  // The press at boundary 2 is the anchor. The move to 7 selects 2..7 with the caret at the end.
  EXPECT_EQ(box->SelStart, 2u);
  EXPECT_EQ(box->SelLength, 5u);
  EXPECT_FALSE(box->CaretAtStart);
  window.OnMouseMove(XAt(0), 50);  // below the box: only x counts
  EXPECT_EQ(box->SelStart, 0u);
  EXPECT_EQ(box->SelLength, 2u);
  // Moving left of the anchor flips the selection to 0..2 with the caret at its start.
  EXPECT_TRUE(box->CaretAtStart);
  window.OnMouseUp(XAt(5), 20);
  EXPECT_EQ(box->SelStart, 2u);
  // The release at 5 sets the final selection to 2..5.
  EXPECT_EQ(box->SelLength, 3u);
  window.OnMouseMove(XAt(9), 20);  // the button is up
  EXPECT_EQ(box->SelLength, 3u);
  // With the selection made, Shift+arrows go on from the end the pointer left.
  window.OnKeyDown(kRight, kShiftMask);
  // Shift+Right moves the caret from 5 to 6 and keeps the anchor at 2, so the length becomes 4.
  EXPECT_EQ(box->SelLength, 4u);
}

TEST_F(TextBoxes, TabAndOpeningSelectAllButAClickDoesNot) {
  // Focusing the box by FocusFirst selects its whole text, as Tab does.
  input.FocusFirst();
  EXPECT_EQ(FocusName(), "box");
  EXPECT_EQ(box->SelStart, 0u);
  EXPECT_EQ(box->SelLength, box->Text.size());
  window.OnKeyDown(kTab, 0);
  EXPECT_EQ(FocusName(), "ok");
  Click(XAt(4));
  EXPECT_EQ(box->SelStart, 4u);
  // A click focuses the box with a bare caret and no selection.
  EXPECT_EQ(box->SelLength, 0u);
  window.OnKeyDown(kTab, kShiftMask);
  // With two focusable elements, the first Shift+Tab goes from the box to ok and the second wraps
  // back to the box, selecting all again.
  window.OnKeyDown(kTab, kShiftMask);
  EXPECT_EQ(FocusName(), "box");
  EXPECT_EQ(box->SelLength, box->Text.size());
}

TEST_F(TextBoxes, EnterEscapeAndTabAreLeftToTheWindow) {
  input.SetFocus(box);
  box->SelStart = 3;
  // These keys return false, so the window can use them. A space arrives as a typed character
  // instead.
  EXPECT_FALSE(input.KeyDown(kEnter, 0));
  EXPECT_FALSE(input.KeyDown(kEscape, 0));
  EXPECT_FALSE(input.KeyDown(kSpace, 0));  // a space comes as a typed character
  EXPECT_EQ(box->Text, "EnterPassword?");
  EXPECT_EQ(box->SelStart, 3u);
  // Tab is used by the input layer and moves the focus on.
  EXPECT_TRUE(input.KeyDown(kTab, 0));
  EXPECT_EQ(FocusName(), "ok");
  window.OnKeyPress('x');  // the box no longer has the focus
  EXPECT_EQ(box->Text, "EnterPassword?");
}

TEST_F(TextBoxes, ALockedBoxSelectsButDoesNotChange) {
  box->Locked = true;
  input.SetFocus(box);
  box->SelStart = 5;
  Play({Typed('x'), Down(kBackspace), Down(kDelete), Down(kHome, kShiftMask)});
  EXPECT_EQ(box->Text, "EnterPassword?");
  EXPECT_EQ(box->SelStart, 0u);
  // Shift+Home from 5 still selects 0..5, though no key changed the text.
  EXPECT_EQ(box->SelLength, 5u);
  // KeyPress returns false when the locked box ignores the character.
  EXPECT_FALSE(input.KeyPress('x'));
  EXPECT_EQ(changes, 0);
}

TEST_F(TextBoxes, AMultiLineBoxStaysReadOnly) {
  box->MultiLine = true;
  box->Text = "one\ntwo";
  Click(XAt(2));
  EXPECT_EQ(FocusName(), "box");
  Play({Typed('x'), Down(kBackspace), Down(kDelete), Down(kLeft, kShiftMask), Down('A', kCtrlMask)});
  EXPECT_EQ(box->Text, "one\ntwo");
  // The click focuses the box but leaves the caret at 0, and no editing or selecting key changes
  // anything.
  EXPECT_EQ(box->SelStart, 0u);
  EXPECT_EQ(box->SelLength, 0u);
  EXPECT_EQ(changes, 0);
}

TEST_F(TextBoxes, TheTextScrollsToKeepTheCaretInView) {
  // The visible width is the box minus padding on both sides.
  const int view = kBoxWidth - 2 * kTextBoxPaddingPx;
  input.SetFocus(box);
  box->Text.clear();
  for (int i = 0; i < 40; ++i) window.OnKeyPress('W');
  ASSERT_GT(fonts_->TextWidthPx(box->Font, box->Text), view);
  const auto caretInView = [&] {
    // TextCaret gives the caret's byte offset at whichever end of the selection it is on. Its x in
    // unscrolled text must fall inside the window that ScrollPx opens.
    const int caretX = fonts_->TextWidthPx(box->Font, std::string_view(box->Text).substr(0, TextCaret(*box)));
    return caretX >= box->ScrollPx && caretX < box->ScrollPx + view;
  };
  EXPECT_GT(box->ScrollPx, 0);
  EXPECT_TRUE(caretInView());
  const int atEnd = box->ScrollPx;
  window.OnKeyDown(kLeft, 0);  // still in view: nothing moves
  // A caret still in view does not scroll the text.
  EXPECT_EQ(box->ScrollPx, atEnd);
  window.OnKeyDown(kHome, 0);
  EXPECT_EQ(box->ScrollPx, 0);
  window.OnKeyDown(kEnd, 0);
  // End returns exactly to the scroll offset set while typing, so that offset is a function of the
  // caret alone.
  EXPECT_EQ(box->ScrollPx, atEnd);
  // A drag past the right edge reaches the end; past the left edge, the start.
  window.OnKeyDown(kHome, 0);
  // After Home the text is unscrolled, so XAt(1) is a valid screen position for the anchor.
  window.OnMouseDown(XAt(1), 20);
  window.OnMouseMove(kBoxLeft + kBoxWidth + 40, 20);
  EXPECT_TRUE(caretInView());
  window.OnMouseMove(kBoxLeft + kBoxWidth + 400, 20);
  EXPECT_EQ(box->SelStart + box->SelLength, box->Text.size());
  // Each move past the left edge scrolls back by as far as the pointer went.
  for (int i = 0; i < 100 && box->ScrollPx > 0; ++i) window.OnMouseMove(0, 20);
  window.OnMouseUp(0, 20);
  EXPECT_EQ(box->SelStart, 0u);
  // The anchor stays at 1, so dragging back to the start selects 0..1.
  EXPECT_EQ(box->SelLength, 1u);
  EXPECT_EQ(box->ScrollPx, 0);
  // Deleting text that no longer fills the box brings the start back into view.
  window.OnKeyDown('A', kCtrlMask);
  window.OnKeyDown(kEnd, 0);
  // 35 backspaces from the end of 40 Ws leave 5, which fit in the view, so the scroll returns to
  // 0.
  for (int i = 0; i < 35; ++i) window.OnKeyDown(kBackspace, 0);
  EXPECT_EQ(box->ScrollPx, 0);
}

// The renderer and the mouse agree: where a click puts the caret, the caret is drawn, also in
// scrolled text.
TEST_F(TextBoxes, TheCaretIsDrawnWhereTheClickPutIt) {
  box->Text = "The quick brown fox jumps over the lazy dog";
  input.SetFocus(box);
  // Clicks every 9 pixels across the box, pressing End first each time so the click lands in
  // scrolled text.
  for (int x = kBoxLeft + 4; x < kBoxLeft + kBoxWidth - 4; x += 9) {
    window.OnKeyDown(kEnd, 0);
    ASSERT_GT(box->ScrollPx, 0);
    Click(x);
    Image img;
    render::RenderWindow(window, *fonts_, img);
    std::vector<int> caret;  // columns black from top to bottom of the line
    for (int px = kBoxLeft + 1; px < kBoxLeft + kBoxWidth - 1; ++px) {
      bool column = true;
      // A caret column is black on every row from 13 to 23 of the box's line. Exactly one such
      // column must appear, within 3 pixels of the click.
      for (int y = 13; y < 24; ++y) column = column && img.At(px, y) == 0x000000;
      if (column) caret.push_back(px);
    }
    ASSERT_EQ(caret.size(), 1u) << "x " << x;
    EXPECT_NEAR(caret[0], x, 3) << "x " << x;
  }
}

// What a press or a release lands on: the topmost element shown there, clipped to its parents.
TEST(ElementUnderTest, TheTopmostShownElementClippedToItsParents) {
  Window w(nullptr, 100, 100, "t");
  auto& panel = w.Root().Add<Surface>();
  panel.Move(0, 0, 50 * kTwipsPerPixel, 50 * kTwipsPerPixel);
  auto& button = panel.Add<Button>();
  button.Move(10 * kTwipsPerPixel, 10 * kTwipsPerPixel, 60 * kTwipsPerPixel, 10 * kTwipsPerPixel);
  auto& cover = w.Root().Add<Surface>();
  // cover is a later child of Root, so it lies over panel and its button on x 15..19.
  cover.Move(15 * kTwipsPerPixel, 0, 5 * kTwipsPerPixel, 100 * kTwipsPerPixel);
  auto& hidden = w.Root().Add<Label>();
  hidden.Move(0, 60 * kTwipsPerPixel, 100 * kTwipsPerPixel, 10 * kTwipsPerPixel);
  hidden.Visible = false;
  struct Case {
    int x, y;
    const Element* under;
  };
  // The button spans x 10..69 but is clipped to the panel at 50, so x 60 finds Root. The hidden
  // label lets the click fall through to Root, and pixel 100 is already outside the 100-pixel
  // window.
  for (const Case c : {Case{12, 12, &button}, Case{17, 12, &cover}, Case{30, 30, &panel},
                       Case{60, 12, &w.Root()},   // the button's part outside its panel shows not
                       Case{5, 65, &w.Root()},    // a hidden label is not there
                       Case{100, 5, nullptr}}) {  // outside the window
    EXPECT_EQ(ElementUnder(w, c.x, c.y), c.under) << c.x << "," << c.y;
  }
}

}  // namespace
}  // namespace kv::ui
