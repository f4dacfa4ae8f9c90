// Every text a window can show, measured with the real fonts against the place it is shown in:
// the label's own box, cut by the surfaces it lies in, by an opaque element painted over its
// right part, and by the window's edges; a menu item also against its cursor box.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/numbers.h"
#include "platform/render/render.h"
#include "platform/render/text_layout.h"
#include "shell/program.h"
#include "shell/settings_dialog.h"
#include "shooter/content/key_names.h"
#include "shooter/extra/extra_game.h"
#include "shooter/frontend/hud.h"
#include "tests/shooter_fixture.h"

namespace kv::testing {
namespace {

using shooter::GameDefinition;
using shooter::Shooter;

int ToPx(int twips) { return static_cast<int>(RoundHalfEven(twips / static_cast<double>(ui::kTwipsPerPixel))); }

struct Box {
  int left = 0, top = 0, right = 0, bottom = 0;  // pixels in the window, right and bottom left out
};

// Where an element is painted, as the renderer places it: each level rounds its own offset.
Box PaintedBox(const ui::Element& e) {
  const Box parent = e.parent() != nullptr ? PaintedBox(*e.parent()) : Box{};
  const int left = parent.left + ToPx(e.Left);
  const int top = parent.top + ToPx(e.Top);
  return {left, top, left + std::max(0, ToPx(e.Width)), top + std::max(0, ToPx(e.Height))};
}

bool Opaque(const ui::Element& e) {
  switch (e.kind()) {
    case ui::Element::Kind::Label: return !static_cast<const ui::Label&>(e).Transparent;
    case ui::Element::Kind::Shape: return static_cast<const ui::Shape&>(e).Filled;
    case ui::Element::Kind::Surface: return true;
    default: return false;
  }
}

constexpr int kNeighbourGapPx = 2;

// The part of an element that can show. Every surface around it clips it; the window clips it
// left and right only, since panels slide in from above and below it. A later opaque neighbour
// that starts inside it hides the rest of the line (one that starts where it does is a face
// laid over it on purpose), and a text must end a little before such a neighbour, or it reads
// as one word with what the neighbour shows. The layers themselves take turns and never hide
// one another.
Box VisibleBox(const ui::Element& e) {
  Box v = PaintedBox(e);
  for (const ui::Element* at = &e; at->parent() != nullptr; at = at->parent()) {
    const ui::Element& parent = *at->parent();
    const Box p = PaintedBox(parent);
    v.left = std::max(v.left, p.left);
    v.right = std::min(v.right, p.right);
    if (parent.parent() == nullptr) break;
    v.top = std::max(v.top, p.top);
    v.bottom = std::min(v.bottom, p.bottom);
    const Box own = PaintedBox(*at);
    bool later = false;
    for (const auto& sibling : parent.children()) {
      if (sibling.get() == at) {
        later = true;
        continue;
      }
      if (!later || !sibling->Visible || !Opaque(*sibling)) continue;
      const Box s = PaintedBox(*sibling);
      const bool sameRows = s.top < own.bottom && own.top < s.bottom;
      if (sameRows && s.left > own.left && s.left - kNeighbourGapPx < v.right) v.right = s.left - kNeighbourGapPx;
    }
  }
  return v;
}

// Collects what does not fit, one line each, so that a failure names every text at once.
// Widths are the advance widths a label sizes itself by; heights are the rows the letters ink,
// since a face's line is taller than most of its letters.
class FitChecker {
 public:
  explicit FitChecker(const render::Fonts& fonts) : fonts_(fonts) {}

  // The label's caption, with its alignment and its lines, inside what can show of the label and
  // clear of the buttons beside it.
  void Label(const ui::Label& l, std::string_view where) {
    const Box box = PaintedBox(l);
    const Box vis = VisibleBox(l);
    std::vector<Box> buttons;
    if (l.parent() != nullptr) {
      for (const auto& sibling : l.parent()->children()) {
        if (sibling->kind() == ui::Element::Kind::Button && sibling->Visible) buttons.push_back(PaintedBox(*sibling));
      }
    }
    int y = box.top;
    render::ForEachLine(fonts_, l.Font(), l.Caption(), l.WordWrap, box.right - box.left, [&](std::string_view line) {
      const int width = fonts_.TextWidthPx(l.Font(), line);
      int x = box.left;
      if (l.Alignment != ui::Label::Align::Left) {
        const int spare = box.right - box.left - width;
        x += l.Alignment == ui::Label::Align::Centre ? spare / 2 : spare;
      }
      Text(where, l.name, l.Font(), line, x, y, width, vis, buttons);
      y += fonts_.LineHeightPx(l.Font());
    });
  }

  // A menu item's caption must end inside the right border of the cursor box that frames it.
  void InCursorBox(const ui::Label& item, const ui::Shape& bar, std::string_view where) {
    const Box text = PaintedBox(item);
    const Box frame = PaintedBox(bar);
    const int width = fonts_.TextWidthPx(item.Font(), item.Caption());
    if (text.left < frame.left || text.left + width > frame.right - 1) {
      Fail(where, item.name + " in its cursor box", item.Caption(), text.left, text.left + width, frame.left,
           frame.right - 1);
    }
  }

  // A push button's caption, with its access-key mark left out, inside the raised edges.
  void Button(const ui::Button& b, std::string_view where) {
    const std::string shown = WithoutAccessMark(b.Caption);
    const Box box = PaintedBox(b);
    const int width = fonts_.TextWidthPx(b.Font, shown);
    const int x = box.left + (box.right - box.left - width) / 2;
    const int y = box.top + (box.bottom - box.top - fonts_.LineHeightPx(b.Font)) / 2;
    Text(where, b.name, b.Font, shown, x, y, width, {box.left + 2, box.top + 2, box.right - 2, box.bottom - 2});
  }

  // A check box's or option button's caption beside its 13-pixel box and a 5-pixel gap.
  void CaptionBeside(const ui::Element& e, const std::string& caption, const ui::FontSpec& font,
                     std::string_view where) {
    const std::string shown = WithoutAccessMark(caption);
    const Box box = PaintedBox(e);
    const int x = box.left + 13 + 5;
    const int y = box.top + (box.bottom - box.top - fonts_.LineHeightPx(font)) / 2;
    Text(where, e.name, font, shown, x, y, fonts_.TextWidthPx(font, shown), VisibleBox(e));
  }

  const std::vector<std::string>& failures() const { return failures_; }

 private:
  static std::string WithoutAccessMark(std::string_view caption) {
    std::string out;
    for (std::size_t i = 0; i < caption.size(); ++i) {
      if (caption[i] == '&' && i + 1 < caption.size()) ++i;
      out.push_back(caption[i]);
    }
    return out;
  }

  // The first and one past the last row the text inks, from the top of its line.
  std::pair<int, int> InkRows(const ui::FontSpec& font, std::string_view text) const {
    Image scratch;
    scratch.width = fonts_.TextWidthPx(font, text) + 16;
    scratch.height = 3 * fonts_.LineHeightPx(font);
    scratch.pixels.assign(static_cast<std::size_t>(scratch.width) * static_cast<std::size_t>(scratch.height), 0);
    const int top = fonts_.LineHeightPx(font);
    fonts_.DrawText(scratch, 8, top, font, text, 0xFFFFFF, 0, 0, scratch.width, scratch.height);
    int first = scratch.height, last = -1;
    for (int y = 0; y < scratch.height; ++y) {
      for (int x = 0; x < scratch.width; ++x) {
        if (scratch.At(x, y) == 0) continue;
        first = std::min(first, y);
        last = y;
      }
    }
    if (last < 0) return {0, 0};
    return {first - top, last + 1 - top};
  }

  void Text(std::string_view where, const std::string& name, const ui::FontSpec& font, std::string_view text, int x,
            int y, int width, const Box& vis, const std::vector<Box>& clearOf = {}) {
    if (x < vis.left || x + width > vis.right) Fail(where, name, text, x, x + width, vis.left, vis.right);
    const auto [inkTop, inkBottom] = InkRows(font, text);
    if (inkTop == inkBottom) return;
    if (y + inkTop < vis.top || y + inkBottom > vis.bottom) {
      Fail(where, name + " (rows)", text, y + inkTop, y + inkBottom, vis.top, vis.bottom);
    }
    for (const Box& b : clearOf) {
      if (x < b.right && b.left < x + width && y + inkTop < b.bottom && b.top < y + inkBottom) {
        Fail(where, name + " (over a button)", text, y + inkTop, y + inkBottom, b.top, b.bottom);
      }
    }
  }

  void Fail(std::string_view where, const std::string& name, std::string_view text, int from, int to, int min,
            int max) {
    failures_.push_back(std::string(where) + " " + name + " \"" + std::string(text) + "\": [" +
                        std::to_string(from) + ", " + std::to_string(to) + ") outside [" + std::to_string(min) +
                        ", " + std::to_string(max) + ")");
  }

  const render::Fonts& fonts_;
  std::vector<std::string> failures_;
};

std::string Joined(const std::vector<std::string>& lines) {
  std::string out;
  for (const std::string& l : lines) out += l + "\n";
  return out;
}

void ForEachLabel(const ui::Element& e, const std::function<void(const ui::Label&)>& f) {
  if (e.kind() == ui::Element::Kind::Label) f(static_cast<const ui::Label&>(e));
  for (const auto& child : e.children()) ForEachLabel(*child, f);
}

// Every label, button, check box and option button of a window; returns how many there were.
int CheckControls(FitChecker& check, const ui::Element& e, std::string_view where) {
  int controls = 1;
  switch (e.kind()) {
    case ui::Element::Kind::Label: check.Label(static_cast<const ui::Label&>(e), where); break;
    case ui::Element::Kind::Button: check.Button(static_cast<const ui::Button&>(e), where); break;
    case ui::Element::Kind::CheckBox: {
      const auto& c = static_cast<const ui::CheckBox&>(e);
      check.CaptionBeside(c, c.Caption, c.Font, where);
      break;
    }
    case ui::Element::Kind::OptionButton: {
      const auto& o = static_cast<const ui::OptionButton&>(e);
      check.CaptionBeside(o, o.Caption, o.Font, where);
      break;
    }
    default: controls = 0; break;
  }
  for (const auto& child : e.children()) controls += CheckControls(check, *child, where);
  return controls;
}

class TextFitTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    auto fonts = render::Fonts::Load();
    ASSERT_TRUE(fonts.ok()) << fonts.error();
    fonts_ = std::move(fonts.value());
  }
  static void TearDownTestSuite() { fonts_.reset(); }
  static inline std::unique_ptr<render::Fonts> fonts_;
};

// A small window with the faults the checker is there to find, one a row.
TEST_F(TextFitTest, CheckerFindsTextsThatDoNotFit) {
  ui::Window w(fonts_.get(), 100, 150, "t");
  const ui::FontSpec font{12, true, ui::Face::Sans};
  auto& panel = w.Root().Add<ui::Surface>();
  panel.Move(0, 0, 1500, 2100);
  const int wide = fonts_->TextWidthPx(font, "WIDE") * ui::kTwipsPerPixel;
  auto add = [&](const char* name, int left, int top, int width, int height) {
    auto& l = panel.Add<ui::Label>();
    l.name = name;
    l.SetFont(font);
    l.SetCaption("WIDE");
    l.Move(left, top, width, height);
  };
  add("roomy", 0, 0, wide + 150, 375);
  add("narrow", 0, 400, wide - 30, 375);
  add("covered", 0, 800, wide + 150, 375);
  panel.Add<ui::Surface>().Move(wide / 2, 800, 300, 375);  // painted over the right of "covered"
  add("beyond", 1500 - wide / 2, 1200, wide + 150, 375);   // past the panel's right edge
  add("pressed", 0, 1200, wide + 150, 375);
  panel.Add<ui::Button>().Move(wide / 2, 1300, 300, 150);   // a button's corner in its letters
  add("touching", 0, 1600, wide + 150, 375);
  panel.Add<ui::Surface>().Move(wide + 15, 1600, 300, 375);  // begins a pixel after "touching" ends
  add("low", 0, 1980, wide + 150, 375);                    // its letters reach below the panel
  FitChecker check(*fonts_);
  ForEachLabel(w.Root(), [&](const ui::Label& l) { check.Label(l, "fixture"); });
  const std::string found = Joined(check.failures());
  EXPECT_EQ(found.find("roomy"), std::string::npos) << found;
  for (const char* name : {"narrow", "covered", "beyond", "touching", "low (rows)", "pressed (over a button)"}) {
    EXPECT_NE(found.find(name), std::string::npos) << name << "\n" << found;
  }
  EXPECT_EQ(check.failures().size(), 6u) << found;
}

TEST_F(TextFitTest, CheckerFindsAnItemThatRunsOverItsCursorBox) {
  ui::Window w(fonts_.get(), 200, 60, "t");
  const ui::FontSpec font{12, true, ui::Face::Sans};
  auto& item = w.Root().Add<ui::Label>();
  item.name = "item";
  item.SetFont(font);
  item.SetCaption("START");
  item.Move(150, 150, 2175, 375);
  auto& bar = w.Root().Add<ui::Shape>();
  // Just wide enough: the text ends in the column before the right border.
  bar.Move(150, 150, (fonts_->TextWidthPx(font, "START") + 1) * ui::kTwipsPerPixel, 375);
  FitChecker check(*fonts_);
  check.InCursorBox(item, bar, "fixture");
  EXPECT_TRUE(check.failures().empty()) << Joined(check.failures());
  bar.Width -= ui::kTwipsPerPixel;  // the right border now crosses the last letter
  check.InCursorBox(item, bar, "fixture");
  EXPECT_EQ(check.failures().size(), 1u);
}

// A game window of either game, with every caption each of its labels can ever show.
class GameTextFit : public ShooterTest, public ::testing::WithParamInterface<const GameDefinition*> {
 protected:
  static void SetUpTestSuite() {
    ShooterTest::SetUpTestSuite();
    auto fonts = render::Fonts::Load();
    ASSERT_TRUE(fonts.ok()) << fonts.error();
    fonts_ = std::move(fonts.value());
  }
  static void TearDownTestSuite() {
    fonts_.reset();
    ShooterTest::TearDownTestSuite();
  }

  Shooter& OpenGame() {
    shooter::ShooterSettings s = Settings();
    s.muted = [] { return true; };
    s.nowep = &nowep_;
    return Load(*GetParam(), std::move(s));
  }

  struct Captions {
    std::vector<std::string> texts;
    std::function<void(std::string_view)> show;  // puts a text up the way the game does
  };

  // Every caption of every label whose caption the game changes; the others show only the
  // caption they were built with.
  std::map<const ui::Label*, Captions> ChangingCaptions(Shooter& g) {
    const GameDefinition& def = g.def;
    std::map<const ui::Label*, Captions> out;
    auto set = [&](ui::Label* l, std::vector<std::string> texts) {
      out[l] = {std::move(texts), [l](std::string_view t) { l->SetCaption(t); }};
    };
    for (std::size_t i = 0; i < g.menus.menu.size(); ++i) set(g.menus.menu[i], {std::string(def.menuCaptions[i])});
    // Beside each option row: the key's name, or the prompt while a key is awaited.
    std::vector<std::string> keyNames{"Undefined", "Enter A Key"};
    for (const auto& k : shooter::kKeyNames) keyNames.emplace_back(k.name);
    for (std::size_t i = 3; i <= 8; ++i) {
      out[g.menus.menu[i]].texts.insert(out[g.menus.menu[i]].texts.end(), keyNames.begin(), keyNames.end());
    }
    for (std::size_t slot = 0; slot < g.menus.WBox.size(); ++slot) {
      std::vector<std::string> names;
      for (std::string_view n : def.equipNames[slot])
        if (!n.empty()) names.emplace_back(n);
      set(g.menus.WBox[slot], names);
    }
    std::vector<std::string> volumes;
    for (int v = 0; v <= 100; ++v) volumes.push_back(std::to_string(v));
    set(g.menus.LabelSE, volumes);
    set(g.menus.nlabel, {"\xC2\xA4", ""});

    shooter::Hud& h = g.hud;
    std::vector<std::string> mg, sg;
    for (int level = 1; level <= 10; ++level) mg.push_back("MG  " + std::to_string(level) + ".0");
    for (int level = 1; level <= 5; ++level) sg.push_back("SG   " + std::to_string(level) + ".0");
    set(h.Stt_LVL_MG, mg);
    set(h.Stt_LVL_SG, sg);
    // Digits of one kind side by side reach the widest number of each length.
    std::vector<std::string> scores;
    for (char d = '0'; d <= '9'; ++d) {
      scores.emplace_back(6, d);
      scores.emplace_back(7, d);
    }
    set(h.BufferText[6], scores);
    std::vector<std::string> specials{""};
    for (std::string_view n : def.equipNames[2]) {
      std::string upper(n);
      for (char& c : upper) c = static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
      if (!upper.empty()) specials.push_back(upper);
    }
    set(h.BufferText[7], specials);
    std::vector<std::string> bosses{"CARGO"};
    // The pilot's last words, the four repair reports, the script's radio lines and the endings.
    std::vector<std::string> messages{std::string(def.deathLine), "MainGun Repaired", "SideGun Repaired",
                                      "Engines Repaired", "Generator Repaired"};
    for (const shooter::ScriptEvent& e : def.script) {
      if (e.op == shooter::Op::BossName) bosses.emplace_back(e.text);
      if (e.op == shooter::Op::Message) messages.emplace_back(e.text);
    }
    for (const shooter::Ending* ending : {&def.ending, &def.endingWithoutSecondWeapon}) {
      for (const shooter::EndingLine& line : *ending)
        if (!line.text.empty()) messages.emplace_back(line.text);
    }
    set(h.Boss_Name, bosses);
    // The newest line shows a message and its strip takes the text's width; the older lines
    // take over text and strip width as the log scrolls.
    out[h.BufferText[0]] = {messages, [&g](std::string_view t) { shooter::ShowMessage(g, t, 0, 0); }};
    for (std::size_t line = 1; line <= 4; ++line) {
      out[h.BufferText[line]] = {messages, [&g, line](std::string_view t) {
                                   g.hud.BufferText[line]->SetCaption(t);
                                   g.hud.Bufferbox[line]->Width = g.hud.BufferText[line]->Width;
                                 }};
    }
    return out;
  }

  std::string Where(const ui::Label& l) const {
    std::string layer;
    for (const ui::Element* e = &l; e->parent() != nullptr; e = e->parent()) layer = e->name;
    return std::string(GetParam()->id) + " " + layer;
  }

  std::string nowep_ = "x";
  static inline std::unique_ptr<render::Fonts> fonts_;
};

TEST_P(GameTextFit, EveryCaptionOfEveryLabelFitsWhereItShows) {
  Shooter& g = OpenGame();
  auto changing = ChangingCaptions(g);
  FitChecker check(*fonts_);
  std::size_t fixed = 0;
  std::size_t changed = 0;
  ForEachLabel(g.window.Root(), [&](const ui::Label& l) {
    auto it = changing.find(&l);
    if (it == changing.end()) {
      check.Label(l, Where(l));
      ++fixed;
      return;
    }
    ++changed;
    const std::string before = l.Caption();
    for (const std::string& text : it->second.texts) {
      it->second.show(text);
      check.Label(l, Where(l));
    }
    it->second.show(before);
  });
  EXPECT_TRUE(check.failures().empty()) << Joined(check.failures());
  // The walk met every label of the table, and the headings and captions that never change.
  EXPECT_EQ(changed, changing.size());
  EXPECT_GT(fixed, 0u);
}

TEST_P(GameTextFit, EveryMenuItemFitsItsCursorBox) {
  Shooter& g = OpenGame();
  auto changing = ChangingCaptions(g);
  const struct {
    const char* menu;
    std::function<void(Shooter&)> show;
  } menus[] = {{"title", shooter::ShowTitleMenu},
               {"options", shooter::ShowOptions},
               {"equipment", shooter::ShowEquipment},
               {"pause", shooter::ShowPauseMenu}};
  FitChecker check(*fonts_);
  for (const auto& m : menus) {
    m.show(g);
    const ui::Shape& bar = *g.menus.Curr[static_cast<std::size_t>(g.st.CursorFirst)];
    ASSERT_GE(g.st.MenuLast, g.st.MenuFirst) << m.menu;
    for (int i = g.st.MenuFirst; i <= g.st.MenuLast; ++i) {
      ui::Label& item = *g.menus.menu[static_cast<std::size_t>(i)];
      for (const std::string& text : changing.at(&item).texts) {
        item.SetCaption(text);
        check.InCursorBox(item, bar, std::string(GetParam()->id) + " " + m.menu);
      }
    }
  }
  EXPECT_TRUE(check.failures().empty()) << Joined(check.failures());
}

INSTANTIATE_TEST_SUITE_P(BothGames, GameTextFit, ::testing::Values(&shooter::kMainGame, &shooter::kExtraGame),
                         [](const auto& p) { return std::string(p.param->id); });

TEST_F(TextFitTest, SettingsDialogTextsFitAtEverySliderValue) {
  auto p = headless::HeadlessPlatform::Create();
  ASSERT_TRUE(p.ok()) << p.error();
  auto dialog = std::make_unique<shell::FormOptimize>(*p.value());
  dialog->Command1->Visible = true;  // as the extra game's entry shows it
  FitChecker check(*fonts_);
  for (int value = dialog->Sldr_ms->Min; value <= dialog->Sldr_ms->Max; ++value) {
    dialog->Sldr_ms->Value = value;
    dialog->Sldr_ms->Changed();
    check.Label(*dialog->Lbl_ms, "dialog");
  }
  const int controls = CheckControls(check, dialog->window.Root(), "dialog");
  EXPECT_TRUE(check.failures().empty()) << Joined(check.failures());
  EXPECT_EQ(controls, 17);  // ten texts, three buttons, the mute box and three detail options
}

// The program's other windows as the player meets them: the intro, the launcher with every entry
// unlocked, the piano, the submarine game and its high-score window.
TEST_F(TextFitTest, EveryOtherWindowsTextsFit) {
  auto pictures = shell::LoadProgramPictures(KV_PROGRAM_DIR);
  ASSERT_TRUE(pictures.ok()) << pictures.error();
  auto p = headless::HeadlessPlatform::Create();
  ASSERT_TRUE(p.ok()) << p.error();
  const auto dataDir = std::filesystem::temp_directory_path() / ("kv_fit_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dataDir);
  Random rng(1);
  const shell::ProgramPictures& shown = *pictures.value();
  shell::Program program(*p.value(), rng,
                         shell::ProgramFiles{KV_PROGRAM_DIR, dataDir, &shown.main, &shown.extra, &shown.shell, &shown.sub});
  FitChecker check(*fonts_);
  struct Seen {
    std::string where;
    int controls;
  };
  std::vector<Seen> seen;
  program.Start();
  seen.push_back({"intro", CheckControls(check, program.Intro()->window.Root(), "intro")});
  program.OpenLauncher();
  shell::Form2& launcher = *program.Launcher();
  for (ui::Button* entry : {launcher.Command4, launcher.Command5, launcher.Command6}) entry->Enabled = true;
  seen.push_back({"launcher", CheckControls(check, launcher.window.Root(), "launcher")});
  program.OpenPiano();
  seen.push_back({"piano", CheckControls(check, program.Piano()->window.Root(), "piano")});
  program.OpenSubmarineGame();
  seen.push_back({"submarine", CheckControls(check, program.Submarine()->window.Root(), "submarine")});
  seen.push_back({"high scores", CheckControls(check, program.Submarine()->frmHigh.window.Root(), "high scores")});
  std::filesystem::remove_all(dataDir);
  EXPECT_TRUE(check.failures().empty()) << Joined(check.failures());
  for (const Seen& s : seen) EXPECT_GT(s.controls, 0) << s.where;  // the walk found the window's texts
}

}  // namespace
}  // namespace kv::testing
