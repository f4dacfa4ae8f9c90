#pragma once
// How a window's standard elements answer the keyboard and the mouse, the same on every
// platform: the keyboard focus and Tab, the keys of the focused element, access keys (Alt and
// the letter after "&" in a caption), clicks, slider drags, and typing and selecting in text
// boxes.
//
// The focus is the element whose Focused flag is set; only one of a window has it. Elements
// that take it are, in creation order: shown and enabled buttons, check boxes, sliders and text
// boxes, and of each option group its selected option (the first one while none is).
#include <cstddef>
#include <string_view>
#include <vector>

#include "platform/ui.h"

namespace kv::ui {

// Shift-state bits of the key handlers.
inline constexpr int kShiftMask = 1;
inline constexpr int kCtrlMask = 2;
inline constexpr int kAltMask = 4;

// The thumb width the renderer draws sliders with; a drag maps the pointer to the thumb's centre.
inline constexpr int kSliderThumbPx = 11;

// From a text box's left edge to where its text starts, and the same on the right.
inline constexpr int kTextBoxPaddingPx = 3;

// The access key of a caption: the character after its first single "&", upper-cased, or 0
// when there is none ("&&" stands for a plain "&").
char AccessKey(std::string_view caption);

// The value a slider widthPx pixels wide takes with the pointer xPx pixels right of its left
// edge: the value whose thumb is centred nearest to the pointer, kept within Min..Max.
int SliderValueAt(const Slider& s, int xPx, int widthPx);
// Where the thumb of a slider widthPx pixels wide is drawn: its left edge, in pixels from the
// slider's own. A press on the thumb drags it; a press on the track beside it steps the value by
// LargeChange towards the pointer.
int SliderThumbLeftPx(const Slider& s, int widthPx);

// The topmost element shown at a point of the window's client area (of any kind), each element
// clipped to its parents as the renderer places it; null outside the window. A click counts only
// when the press and the release find the same element here, as on any desktop: a press on one
// control released over another clicks neither.
const Element* ElementUnder(const Window& w, int xPx, int yPx);

// Text box editing, shared by the keys, the mouse and the renderer. Offsets are bytes of the
// UTF-8 text.

// Where the caret is, and the other end of the selection, both on character boundaries.
std::size_t TextCaret(const TextBox& t);
std::size_t TextAnchor(const TextBox& t);
// Selects from anchor to caret (either order), each moved back onto a character boundary.
void SelectText(TextBox& t, std::size_t anchor, std::size_t caret);
void SelectAllText(TextBox& t);
// Puts text in place of the selection and the caret after it, calling Changed when the text
// changed; a locked box is left alone.
void ReplaceSelection(TextBox& t, std::string_view text);
// The scroll that keeps the caret in view, starting from t.ScrollPx and moving it no more than
// needed; none while the text fits. Pixels, measured with m.
int TextScrollPx(const TextMetrics& m, const TextBox& t);
// The character boundary nearest to a point xPx pixels right of the box's left edge.
std::size_t TextOffsetAtPx(const TextMetrics& m, const TextBox& t, int xPx);

class WidgetInput {
 public:
  explicit WidgetInput(Window& window) : window_(window) {}
  WidgetInput(const WidgetInput&) = delete;
  WidgetInput& operator=(const WidgetInput&) = delete;

  // Routes the window's mouse handlers and its key handlers here. A window that needs keys of
  // its own replaces OnKeyDown or OnKeyPress afterwards and passes the rest on.
  void Attach();

  std::vector<Element*> FocusOrder() const;
  Element* Focus() const;
  void SetFocus(Element* e);
  // Focuses the first element of the focus order, as a window does when it opens. A text box
  // focused this way or by Tab has all its text selected, so that typing replaces it.
  void FocusFirst();

  // True when the key meant something to the widgets.
  bool KeyDown(int vk, int shift);
  // A typed character, a Latin-1 code: the focused single-line text box takes the printable
  // ones (control codes, Backspace among them, are keys of KeyDown).
  bool KeyPress(int ch);

  // Pointer positions in client pixels.
  void MouseDown(int xPx, int yPx);
  void MouseMove(int xPx, int yPx);
  void MouseUp(int xPx, int yPx);

 private:
  bool AccessKeyDown(int vk);
  bool FocusedKeyDown(Element& e, int vk, int shift);
  void MoveFocus(bool backwards);
  void FocusAndSelectAll(Element* e);
  void PressSlider(int xPx);
  void DragSlider(int xPx);
  void DragText(TextBox& t, int xPx);

  Window& window_;
  Element* pressed_ = nullptr;  // where the mouse button went down, while it is held
  int pressedLeftPx_ = 0;       // that element's left edge and width in client pixels
  int pressedWidthPx_ = 0;
  std::size_t dragAnchor_ = 0;  // in a text box, where the press put the caret
  bool draggingThumb_ = false;  // the press was on a slider's thumb
};

// What a click, Space or an access key does to an element: presses a button, toggles a check
// box, selects an option (clearing the others of its group). Each then calls its handler.
void Activate(Element& e);
void SelectOption(OptionButton& o);
// Sets a slider's value within Min..Max, calling Changed when it moved.
void SetSliderValue(Slider& s, int value);

}  // namespace kv::ui
