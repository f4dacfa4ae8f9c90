/*
 * Implements how a window's buttons, check boxes, option buttons, sliders and single-line text
 * boxes answer keys and the mouse. Free helpers flatten the element tree into
 * parent-before-children order, hit-test pixels with each element clipped to its parents, and keep
 * text box selections on UTF-8 character boundaries. WidgetInput is hooked onto the window's
 * handlers by Attach. KeyDown sends Alt keys to access keys, Tab to focus movement and the rest to
 * the focused element. A mouse press records the element, its pixel box and any slider or text
 * drag state, which MouseMove and MouseUp then read. The focus lives only in each element's
 * Focused flag, so Focus and SetFocus walk the whole tree on every call.
 */
#include "platform/widgets.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <string>

#include "platform/numbers.h"

namespace kv::ui {
namespace {

// Key codes matched against vk in the key handlers; letter and digit keys are instead compared as
// their upper-case ASCII characters.
constexpr int kVkBackspace = 8;
constexpr int kVkTab = 9;
constexpr int kVkEnter = 13;
constexpr int kVkSpace = 32;
constexpr int kVkPageUp = 33;
constexpr int kVkPageDown = 34;
constexpr int kVkEnd = 35;
constexpr int kVkHome = 36;
constexpr int kVkLeft = 37;
constexpr int kVkUp = 38;
constexpr int kVkRight = 39;
constexpr int kVkDown = 40;
constexpr int kVkDelete = 46;

// Pixel edges as the renderer places them: each element's twips rounded on its parent's pixels.
int ToPx(int twips) { return TwipsToPx(twips); }

// Depth-first, each parent before its children and siblings in stored order; Tab walks this order
// forwards and AccessKeyDown walks it backwards.
void Flatten(Element& e, std::vector<Element*>& out) {
  out.push_back(&e);
  for (const auto& child : e.children()) Flatten(*child, out);
}

std::vector<Element*> AllElements(Window& w) {
  std::vector<Element*> all;
  Flatten(w.Root(), all);
  return all;
}

// Only these five kinds are hit by the mouse or can take focus by Tab; every other kind answers
// neither.
bool Interactive(const Element& e) {
  switch (e.kind()) {
    case Element::Kind::Button:
    case Element::Kind::CheckBox:
    case Element::Kind::OptionButton:
    case Element::Kind::Slider:
    case Element::Kind::TextBox: return true;
    default: return false;
  }
}

// Both must hold before an element takes focus by Tab, keys, a click or an access key.
bool Usable(const Element& e) { return e.Shown() && e.Enabled; }

// Kinds without a caption give an empty view, whose AccessKey is 0, so they never match a letter
// or digit key.
std::string_view CaptionOf(const Element& e) {
  switch (e.kind()) {
    case Element::Kind::Button: return static_cast<const Button&>(e).Caption;
    case Element::Kind::CheckBox: return static_cast<const CheckBox&>(e).Caption;
    case Element::Kind::OptionButton: return static_cast<const OptionButton&>(e).Caption;
    default: return {};
  }
}

// The usable options of o's group, in creation order.
std::vector<OptionButton*> GroupOf(const OptionButton& o) {
  std::vector<OptionButton*> group;
  // A parentless option belongs to no group, so its group is empty.
  if (o.parent() == nullptr) return group;
  for (const auto& child : o.parent()->children()) {
    // Only siblings are compared, so options with equal Group under different parents are separate
    // groups, and hidden or disabled options are left out.
    if (child->kind() != Element::Kind::OptionButton || !Usable(*child)) continue;
    auto& other = static_cast<OptionButton&>(*child);
    if (other.Group == o.Group) group.push_back(&other);
  }
  return group;
}

bool TakesTab(const Element& e) {
  if (!Interactive(e) || !Usable(e)) return false;
  if (e.kind() != Element::Kind::OptionButton) return true;
  const auto& o = static_cast<const OptionButton&>(e);
  // Otherwise an unselected option takes Tab only when it is the first usable one of a group with
  // no usable selected option. For example, with three options and none selected only the first
  // takes Tab; once the second is selected only the second does, and if that one is then disabled
  // the first takes Tab again.
  if (o.Selected) return true;
  const auto group = GroupOf(o);
  const bool noneSelected = std::none_of(group.begin(), group.end(), [](const OptionButton* g) { return g->Selected; });
  return noneSelected && !group.empty() && group.front() == &o;
}

// A template so the same HitTest serves both const and mutable trees; leftPx and widthPx are the
// element's unclipped box, which slider and text pixel maths measure from.
template <class E>
struct HitOf {
  E* element = nullptr;
  int leftPx = 0;
  int widthPx = 0;
};
using Hit = HitOf<Element>;

// Shown is not needed here because HitTest already skips every element that is not Visible,
// together with its subtree.
bool UsableControl(const Element& e) { return Interactive(e) && e.Enabled; }
bool AnyElement(const Element&) { return true; }

// The topmost element under the pointer that is wanted: later elements are painted over earlier
// ones, and every element is clipped to its parents.
template <class E>
void HitTest(E& e, int originX, int originY, int clipL, int clipT, int clipR, int clipB, int x, int y,
             bool (*wanted)(const Element&), HitOf<E>& hit) {
  // Returning before the children hides everything under an invisible element.
  if (!e.Visible) return;
  const int left = originX + ToPx(e.Left);
  const int top = originY + ToPx(e.Top);
  // Negative sizes count as zero, so such an element covers no pixel and its children inherit an
  // empty clip.
  const int right = left + std::max(0, ToPx(e.Width));
  const int bottom = top + std::max(0, ToPx(e.Height));
  clipL = std::max(clipL, left);
  clipT = std::max(clipT, top);
  clipR = std::min(clipR, right);
  clipB = std::min(clipB, bottom);
  // Right and bottom edges are exclusive: an element 10 pixels wide at x 0 covers x 0 to 9. A miss
  // here skips the children too, since they are clipped to this box.
  if (x < clipL || x >= clipR || y < clipT || y >= clipB) return;
  // Later assignments overwrite earlier ones, so a child beats its parent and a later sibling
  // beats an earlier one.
  if (wanted(e)) hit = HitOf<E>{&e, left, right - left};
  for (const auto& child : e.children()) {
    HitTest<E>(*child, left, top, clipL, clipT, clipR, clipB, x, y, wanted, hit);
  }
}

// The topmost usable interactive element under the pointer.
Hit ElementAt(Window& w, int x, int y) {
  Hit hit;
  // The root sits at the client origin and the first clip is the client area, so points outside
  // the window hit nothing.
  HitTest<Element>(w.Root(), 0, 0, 0, 0, w.ClientWidthPx(), w.ClientHeightPx(), x, y, UsableControl, hit);
  return hit;
}

bool SliderKey(Slider& s, int vk) {
  switch (vk) {
    case kVkLeft:
    // SetSliderValue clamps, so at Min a Left key is still reported as handled but changes nothing
    // and calls no handler.
    case kVkUp: SetSliderValue(s, s.Value - s.SmallChange); return true;
    case kVkRight:
    case kVkDown: SetSliderValue(s, s.Value + s.SmallChange); return true;
    case kVkPageUp: SetSliderValue(s, s.Value - s.LargeChange); return true;
    case kVkPageDown: SetSliderValue(s, s.Value + s.LargeChange); return true;
    case kVkHome: SetSliderValue(s, s.Min); return true;
    case kVkEnd: SetSliderValue(s, s.Max); return true;
    default: return false;
  }
}

// True for UTF-8 continuation bytes, the ones of the form 10xxxxxx.
bool Continuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// The character boundary at or before an offset.
std::size_t BoundaryAt(std::string_view text, std::size_t at) {
  // The end of the text counts as a boundary; inside it, the offset walks back over continuation
  // bytes to the byte starting that character.
  at = std::min(at, text.size());
  while (at > 0 && at < text.size() && Continuation(text[at])) --at;
  return at;
}

std::size_t PreviousBoundary(std::string_view text, std::size_t at) {
  // Steps one byte back, then back over continuation bytes; 0 stays 0.
  if (at == 0) return 0;
  --at;
  while (at > 0 && Continuation(text[at])) --at;
  return at;
}

std::size_t NextBoundary(std::string_view text, std::size_t at) {
  // Steps one byte forward, then past continuation bytes; the end stays the end.
  if (at >= text.size()) return text.size();
  ++at;
  while (at < text.size() && Continuation(text[at])) ++at;
  return at;
}

struct Span {
  std::size_t start;
  std::size_t end;
};

Span SelectionOf(const TextBox& t) {
  // SelStart and SelLength are stored raw and may lie past the text or inside a character, so both
  // ends are clamped and moved back onto boundaries here.
  const std::string_view text = t.Text;
  const std::size_t start = BoundaryAt(text, t.SelStart);
  // start is at most the size, so this subtraction cannot wrap.
  const std::size_t length = std::min(t.SelLength, text.size() - start);
  return {start, BoundaryAt(text, start + length)};
}

// Latin-1 codes equal the first 256 Unicode code points; 0x80 and above take two bytes, e.g. 0xE9
// gives 0xC3 then 0xA9. Codes above 0xFF are not handled, and KeyPress passes none.
std::string Utf8OfLatin1(int code) {
  std::string out;
  if (code < 0x80) {
    out.push_back(static_cast<char>(code));
  } else {
    out.push_back(static_cast<char>(0xC0 | (code >> 6)));
    out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
  }
  return out;
}

void KeepCaretInView(TextBox& t) {
  // Without metrics the scroll is left where it was.
  if (t.metrics() != nullptr) t.ScrollPx = TextScrollPx(*t.metrics(), t);
}

// Deletes the selection, or without one the character from the caret to the boundary at.
void DeleteTowards(TextBox& t, std::size_t at) {
  // With a selection the boundary at is ignored and the selection is deleted; with none, a
  // deletion at either end of the text, where at equals the caret, does nothing.
  const Span sel = SelectionOf(t);
  if (sel.start == sel.end) {
    if (at == sel.start) return;
    SelectText(t, at, sel.start);
  }
  ReplaceSelection(t, {});
}

bool TextKey(TextBox& t, int vk, int shift) {
  // Every key of a multi-line box is left unhandled.
  if (t.MultiLine) return false;
  const std::string_view text = t.Text;
  const bool extend = (shift & kShiftMask) != 0;
  const std::size_t caret = TextCaret(t);
  const std::size_t anchor = TextAnchor(t);
  const bool selected = caret != anchor;
  // With Shift the anchor stays and only the caret moves, extending the selection; without it both
  // ends collapse onto to.
  const auto moveTo = [&](std::size_t to) { SelectText(t, extend ? anchor : to, to); };
  switch (vk) {
    case kVkLeft:
      // Without Shift an arrow first drops the selection at its own side.
      moveTo(selected && !extend ? std::min(caret, anchor) : PreviousBoundary(text, caret));
      return true;
    case kVkRight: moveTo(selected && !extend ? std::max(caret, anchor) : NextBoundary(text, caret)); return true;
    // Home and End ignore any selection: without Shift they collapse it at the start or end, with
    // Shift they select to there.
    case kVkHome: moveTo(0); return true;
    case kVkEnd: moveTo(text.size()); return true;
    case kVkBackspace:
      if (t.Locked) return false;
      DeleteTowards(t, PreviousBoundary(text, caret));
      return true;
    case kVkDelete:
      if (t.Locked) return false;
      DeleteTowards(t, NextBoundary(text, caret));
      return true;
    case 'A':
      // Ctrl must be down and Shift up; Alt never gets here, since KeyDown sends Alt keys to
      // access keys.
      if ((shift & (kCtrlMask | kShiftMask)) != kCtrlMask) return false;
      SelectAllText(t);
      return true;
    default: return false;
  }
}

bool SingleLineTextBox(const Element& e) {
  return e.kind() == Element::Kind::TextBox && !static_cast<const TextBox&>(e).MultiLine;
}

}  // namespace

// AnyElement makes labels and disabled elements count too, unlike the mouse handling, which uses
// ElementUnder's sibling ElementAt.
const Element* ElementUnder(const Window& w, int xPx, int yPx) {
  HitOf<const Element> hit;
  HitTest<const Element>(w.Root(), 0, 0, 0, 0, w.ClientWidthPx(), w.ClientHeightPx(), xPx, yPx, AnyElement, hit);
  return hit.element;
}

std::size_t TextCaret(const TextBox& t) {
  const Span sel = SelectionOf(t);
  // CaretAtStart decides which end of the normalised selection the caret is.
  return t.CaretAtStart ? sel.start : sel.end;
}

std::size_t TextAnchor(const TextBox& t) {
  const Span sel = SelectionOf(t);
  return t.CaretAtStart ? sel.end : sel.start;
}

void SelectText(TextBox& t, std::size_t anchor, std::size_t caret) {
  anchor = BoundaryAt(t.Text, anchor);
  caret = BoundaryAt(t.Text, caret);
  t.SelStart = std::min(anchor, caret);
  // Anchor 5 and caret 2 give SelStart 2, SelLength 3 and CaretAtStart true.
  t.SelLength = std::max(anchor, caret) - t.SelStart;
  t.CaretAtStart = caret < anchor;
  // Every selection change, including those from ReplaceSelection, re-scrolls to keep the caret
  // visible.
  KeepCaretInView(t);
}

void SelectAllText(TextBox& t) { SelectText(t, 0, t.Text.size()); }

void ReplaceSelection(TextBox& t, std::string_view text) {
  if (t.Locked) return;
  const Span sel = SelectionOf(t);
  // Compared before the replace changes Text; replacing "a" with "a" still moves the caret but
  // calls no Changed.
  const bool same = std::string_view(t.Text).substr(sel.start, sel.end - sel.start) == text;
  t.Text.replace(sel.start, sel.end - sel.start, text);
  // The selection collapses just after the inserted text; an empty insert leaves the caret where
  // the deletion began.
  SelectText(t, sel.start + text.size(), sel.start + text.size());
  if (same) return;
  if (auto handler = t.Changed) handler();
}

int TextScrollPx(const TextMetrics& m, const TextBox& t) {
  if (t.MultiLine) return 0;
  // The view is at least 1 pixel so the scroll maths below stays within range for a box narrower
  // than its padding.
  const int view = std::max(1, ToPx(t.Width) - 2 * kTextBoxPaddingPx);
  const std::string_view text = t.Text;
  const int caretX = m.TextWidthPx(t.Font, text.substr(0, TextCaret(t)));
  // The caret after the last character takes a column of its own.
  const int widest = std::max(0, m.TextWidthPx(t.Font, text) + 1 - view);
  // Clamping first drops a scroll left over from longer text. With view 100, text 150 wide and the
  // caret at 130 from scroll 0, widest is 51 and the caret test gives 130 - 100 + 1 = 31, putting
  // the caret on the view's last column, 99.
  int scroll = std::clamp(t.ScrollPx, 0, widest);
  if (caretX < scroll) scroll = caretX;
  if (caretX >= scroll + view) scroll = caretX - view + 1;
  return scroll;
}

std::size_t TextOffsetAtPx(const TextMetrics& m, const TextBox& t, int xPx) {
  const std::string_view text = t.Text;
  // Converts a point measured from the box's edge into one measured from the text's start, scroll
  // included.
  const int target = xPx - kTextBoxPaddingPx + TextScrollPx(m, t);
  std::size_t best = 0;
  int bestDistance = std::abs(target);
  // The loop ends at the text's end, where NextBoundary returns the same offset and at no longer
  // exceeds best. With boundary widths 0, 8 and 16 and target 11, offset 1 is 3 away and offset 2
  // is 5 away, so 1 is returned; ties keep the earlier offset.
  for (std::size_t at = NextBoundary(text, 0); at > best; at = NextBoundary(text, at)) {
    const int distance = std::abs(m.TextWidthPx(t.Font, text.substr(0, at)) - target);
    if (distance >= bestDistance) break;  // widths only grow: from here on it is farther
    best = at;
    bestDistance = distance;
  }
  return best;
}

char AccessKey(std::string_view caption) {
  // Stopping one byte short ignores a trailing "&". In "Save && &Quit" the "&&" is skipped and 'Q'
  // is returned.
  for (std::size_t i = 0; i + 1 < caption.size(); ++i) {
    if (caption[i] != '&') continue;
    if (caption[i + 1] == '&') {
      ++i;
      continue;
    }
    return static_cast<char>(std::toupper(static_cast<unsigned char>(caption[i + 1])));
  }
  return 0;
}

int SliderValueAt(const Slider& s, int xPx, int widthPx) {
  const int travel = widthPx - kSliderThumbPx;
  const int range = s.Max - s.Min;
  // A slider no wider than the thumb, or with Max not above Min, gives Min.
  if (travel <= 0 || range <= 0) return s.Min;
  // With Min 0, Max 10 and width 111, travel is 100; a pointer at 55 gives (55 - 5) * 10 / 100 = 5
  // steps before RoundHalfEven.
  const double steps = static_cast<double>(xPx - kSliderThumbPx / 2) * range / travel;
  return std::clamp(s.Min + static_cast<int>(RoundHalfEven(steps)), s.Min, s.Max);
}

int SliderThumbLeftPx(const Slider& s, int widthPx) {
  // Clamps with whichever of Min and Max is lower, so a reversed range does not trip std::clamp.
  const int value = std::clamp(s.Value, std::min(s.Min, s.Max), std::max(s.Min, s.Max));
  const int range = s.Max - s.Min;
  const int travel = std::max(0, widthPx - kSliderThumbPx);
  // The product is widened so large ranges do not overflow int. Value 5 of 0..10 on a 111 pixel
  // slider gives 5 * 100 / 10 = 50, a thumb spanning 50 to 60 and centred on 55, the pixel
  // SliderValueAt maps back to 5.
  return range == 0 ? 0 : static_cast<int>(static_cast<long long>(value - s.Min) * travel / range);
}

void SetSliderValue(Slider& s, int value) {
  const int v = std::clamp(value, std::min(s.Min, s.Max), std::max(s.Min, s.Max));
  // An unchanged value calls no handler.
  if (v == s.Value) return;
  s.Value = v;
  if (auto handler = s.Changed) handler();
}

void SelectOption(OptionButton& o) {
  // Selecting the selected option calls no handler.
  if (o.Selected) return;
  if (o.parent() != nullptr) {
    for (const auto& child : o.parent()->children()) {
      if (child->kind() != Element::Kind::OptionButton) continue;
      auto& other = static_cast<OptionButton&>(*child);
      // Unlike GroupOf this clears hidden and disabled siblings of the group too, and o itself,
      // before o is set.
      if (other.Group == o.Group) other.Selected = false;
    }
  }
  o.Selected = true;
  if (auto handler = o.Changed) handler();
}

void Activate(Element& e) {
  // Usable is not checked here; callers check it first. Other kinds are left unchanged.
  switch (e.kind()) {
    case Element::Kind::Button:
      if (auto handler = static_cast<Button&>(e).Pressed) handler();
      break;
    case Element::Kind::CheckBox: {
      auto& c = static_cast<CheckBox&>(e);
      c.Checked = !c.Checked;
      if (auto handler = c.Changed) handler();
      break;
    }
    case Element::Kind::OptionButton: SelectOption(static_cast<OptionButton&>(e)); break;
    default: break;
  }
}

void WidgetInput::Attach() {
  // The lambdas capture this, so this WidgetInput must outlive the window's use of these handlers;
  // the key handlers drop the handled result.
  window_.OnKeyDown = [this](int vk, int shift) { KeyDown(vk, shift); };
  window_.OnKeyPress = [this](int ch) { KeyPress(ch); };
  window_.OnMouseDown = [this](int x, int y) { MouseDown(x, y); };
  window_.OnMouseMove = [this](int x, int y) { MouseMove(x, y); };
  window_.OnMouseUp = [this](int x, int y) { MouseUp(x, y); };
}

std::vector<Element*> WidgetInput::FocusOrder() const {
  std::vector<Element*> order = AllElements(window_);
  // Rebuilt on each call, so it follows elements shown, enabled or selected since.
  std::erase_if(order, [](const Element* e) { return !TakesTab(*e); });
  return order;
}

Element* WidgetInput::Focus() const {
  for (Element* e : AllElements(window_)) {
    // The first flagged element in tree order; null when none is.
    if (e->Focused) return e;
  }
  return nullptr;
}

void WidgetInput::SetFocus(Element* e) {
  // Clears every other flag; null leaves no element focused.
  for (Element* each : AllElements(window_)) each->Focused = each == e;
}

void WidgetInput::FocusFirst() {
  const auto order = FocusOrder();
  // With nothing taking Tab the focus is cleared.
  FocusAndSelectAll(order.empty() ? nullptr : order.front());
}

void WidgetInput::FocusAndSelectAll(Element* e) {
  SetFocus(e);
  if (e != nullptr && SingleLineTextBox(*e)) SelectAllText(static_cast<TextBox&>(*e));
}

void WidgetInput::MoveFocus(bool backwards) {
  const auto all = AllElements(window_);
  const auto n = static_cast<int>(all.size());
  const auto at = std::find(all.begin(), all.end(), Focus());
  // Without a focus, Tab starts at the first element and Shift+Tab at the last.
  int i = at == all.end() ? (backwards ? n : -1) : static_cast<int>(at - all.begin());
  // At most n steps: with no element taking Tab the focus stays, and with n of 0 the loop never
  // runs, so the modulo never divides by zero.
  for (int step = 0; step < n; ++step) {
    // Adding n - 1 steps back without a negative remainder: n 5 and i 0 give 4.
    i = (i + (backwards ? n - 1 : 1)) % n;
    if (TakesTab(*all[static_cast<std::size_t>(i)])) {
      FocusAndSelectAll(all[static_cast<std::size_t>(i)]);
      return;
    }
  }
}

bool WidgetInput::KeyDown(int vk, int shift) {
  // Alt is checked first, so Alt+Tab reaches AccessKeyDown, which rejects it.
  if ((shift & kAltMask) != 0) return AccessKeyDown(vk);
  if (vk == kVkTab && (shift & kCtrlMask) == 0) {
    MoveFocus((shift & kShiftMask) != 0);
    return true;
  }
  Element* focus = Focus();
  // A focused element that has since been hidden or disabled takes no keys.
  if (focus == nullptr || !Usable(*focus)) return false;
  return FocusedKeyDown(*focus, vk, shift);
}

bool WidgetInput::KeyPress(int ch) {
  // Excludes the control codes 0x00-0x1F and 0x7F-0x9F.
  const bool printable = (ch >= 0x20 && ch < 0x7F) || (ch >= 0xA0 && ch <= 0xFF);
  if (!printable) return false;
  Element* focus = Focus();
  if (focus == nullptr || !Usable(*focus) || !SingleLineTextBox(*focus)) return false;
  auto& t = static_cast<TextBox&>(*focus);
  // Checked here as well, so a locked box reports the character as unhandled.
  if (t.Locked) return false;
  ReplaceSelection(t, Utf8OfLatin1(ch));
  return true;
}

// With several elements on one key, the one on top (the last created) answers.
bool WidgetInput::AccessKeyDown(int vk) {
  // vk is compared with AccessKey's upper-cased result, so "&s" answers the S key.
  const bool letterOrDigit = (vk >= 'A' && vk <= 'Z') || (vk >= '0' && vk <= '9');
  if (!letterOrDigit) return false;
  const auto all = AllElements(window_);
  for (auto it = all.rbegin(); it != all.rend(); ++it) {
    Element& e = **it;
    if (!Usable(e) || AccessKey(CaptionOf(e)) != vk) continue;
    // The element is focused before activation, so a check box or option reached this way also
    // takes the focus.
    SetFocus(&e);
    Activate(e);
    return true;
  }
  return false;
}

bool WidgetInput::FocusedKeyDown(Element& e, int vk, int shift) {
  switch (e.kind()) {
    case Element::Kind::TextBox: return TextKey(static_cast<TextBox&>(e), vk, shift);
    case Element::Kind::Button:
    case Element::Kind::CheckBox:
      // Space and Enter activate; every other key is unhandled.
      if (vk != kVkSpace && vk != kVkEnter) return false;
      Activate(e);
      return true;
    case Element::Kind::Slider: return SliderKey(static_cast<Slider&>(e), vk);
    case Element::Kind::OptionButton: {
      const bool back = vk == kVkLeft || vk == kVkUp;
      if (!back && vk != kVkRight && vk != kVkDown) return false;
      const auto group = GroupOf(static_cast<OptionButton&>(e));
      const auto at = std::find(group.begin(), group.end(), &e);
      if (at == group.end()) return false;
      const auto n = static_cast<std::ptrdiff_t>(group.size());
      // Arrows wrap within the usable options of the group: with three options, Up on the first
      // gives (0 + 2) % 3, the last.
      OptionButton* next = group[static_cast<std::size_t>(((at - group.begin()) + (back ? n - 1 : 1)) % n)];
      SetFocus(next);
      SelectOption(*next);
      return true;
    }
    default: return false;
  }
}

void WidgetInput::MouseDown(int xPx, int yPx) {
  const Hit hit = ElementAt(window_, xPx, yPx);
  // The element's unclipped box is kept for slider and text maths during the drag.
  pressed_ = hit.element;
  pressedLeftPx_ = hit.leftPx;
  pressedWidthPx_ = hit.widthPx;
  // A press outside every usable control leaves the focus as it was.
  if (pressed_ == nullptr) return;
  SetFocus(pressed_);
  // Reset before PressSlider, which sets it again only for a press on the thumb.
  draggingThumb_ = false;
  if (pressed_->kind() == Element::Kind::Slider) PressSlider(xPx);
  if (SingleLineTextBox(*pressed_)) {
    auto& t = static_cast<TextBox&>(*pressed_);
    // Without metrics the press puts the caret at the end of the text.
    dragAnchor_ = t.metrics() == nullptr ? t.Text.size() : TextOffsetAtPx(*t.metrics(), t, xPx - pressedLeftPx_);
    SelectText(t, dragAnchor_, dragAnchor_);
  }
}

void WidgetInput::MouseMove(int xPx, int /*yPx*/) {
  // y is ignored below, since sliders and text boxes are dragged only horizontally.
  if (pressed_ == nullptr) return;
  if (pressed_->kind() == Element::Kind::Slider && draggingThumb_) DragSlider(xPx);
  if (SingleLineTextBox(*pressed_)) DragText(static_cast<TextBox&>(*pressed_), xPx);
}

// A click is a press and a release on the same element; a slider's dragged thumb answers the
// release wherever the pointer went, and reports it once more as the end of the drag.
void WidgetInput::MouseUp(int xPx, int yPx) {
  Element* pressed = pressed_;
  // Cleared first so no later move acts on this press, whichever way this returns.
  pressed_ = nullptr;
  if (pressed == nullptr || !Usable(*pressed)) return;
  if (pressed->kind() == Element::Kind::Slider) {
    if (!draggingThumb_) return;  // a step on the track was taken at the press
    auto& s = static_cast<Slider&>(*pressed);
    const int before = s.Value;
    SetSliderValue(s, SliderValueAt(s, xPx - pressedLeftPx_, pressedWidthPx_));
    // When the release leaves the value unchanged Changed is called anyway, so every thumb drag
    // ends with one report.
    if (s.Value == before) {
      if (auto handler = s.Changed) handler();
    }
    return;
  }
  if (SingleLineTextBox(*pressed)) {
    // A final drag step to the release point ends the text selection.
    DragText(static_cast<TextBox&>(*pressed), xPx);
    return;
  }
  // ElementAt only finds usable controls, so releasing over one that is now disabled clicks
  // nothing.
  if (ElementAt(window_, xPx, yPx).element == pressed) Activate(*pressed);
}

void WidgetInput::PressSlider(int xPx) {
  if (!Usable(*pressed_)) return;
  auto& s = static_cast<Slider&>(*pressed_);
  const int at = xPx - pressedLeftPx_;
  const int thumb = SliderThumbLeftPx(s, pressedWidthPx_);
  // The thumb spans thumb to thumb + kSliderThumbPx, right edge exclusive.
  if (at >= thumb && at < thumb + kSliderThumbPx) {
    draggingThumb_ = true;
    return;
  }
  // A press on the track steps by LargeChange towards the pointer and starts no drag.
  SetSliderValue(s, s.Value + (at < thumb ? -s.LargeChange : s.LargeChange));
}

void WidgetInput::DragSlider(int xPx) {
  if (!Usable(*pressed_)) return;
  auto& s = static_cast<Slider&>(*pressed_);
  SetSliderValue(s, SliderValueAt(s, xPx - pressedLeftPx_, pressedWidthPx_));
}

// A drag selects from where the press put the caret to the character nearest the pointer;
// beyond the box's edges that scrolls the text.
void WidgetInput::DragText(TextBox& t, int xPx) {
  // Without metrics the selection made at the press stays as it is.
  if (!Usable(t) || t.metrics() == nullptr) return;
  SelectText(t, dragAnchor_, TextOffsetAtPx(*t.metrics(), t, xPx - pressedLeftPx_));
}

}  // namespace kv::ui
