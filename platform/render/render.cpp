// Paints a window's element tree: each element in its own look, clipped to its parent, children
// over their parent in the order they were added.
#include <algorithm>
#include <string>
#include <string_view>

#include "platform/numbers.h"
#include "platform/render/colour.h"
#include "platform/render/painter.h"
#include "platform/render/render.h"
#include "platform/render/text_layout.h"
#include "platform/widgets.h"

namespace kv::render {
namespace {

// Raw pixel values used as they are; the three ui::Colour values below go where an element's own
// colour would.
constexpr std::uint32_t kDarkGrey = 0x404040;
constexpr std::uint32_t kMidGrey = 0x808080;
constexpr std::uint32_t kShadow = 0xA0A0A0;
constexpr std::uint32_t kWhite = 0xFFFFFF;
constexpr std::uint32_t kBlack = 0x000000;
constexpr ui::Colour kDisabledText = 0x808080;
constexpr ui::Colour kSelectionBack = 0x800000;  // navy
constexpr ui::Colour kSelectionText = 0xFFFFFF;
constexpr int kBoxSize = 13;      // check box square and option circle
constexpr int kCaptionGap = 5;    // from the box to the caption
constexpr int kThumbWidth = ui::kSliderThumbPx;
constexpr int kTextPadding = ui::kTextBoxPaddingPx;

// Element Left, Top, Width and Height are in twips and pass through this before any pixel
// arithmetic.
int ToPx(int twips) { return ui::TwipsToPx(twips); }

// A caption as it is shown: an "&" is left out and marks the next character as the access key,
// which is underlined; "&&" shows one "&".
struct ShownCaption {
  std::string text;
  std::size_t keyAt = std::string::npos;  // byte offset of the access key in text
  // Length in bytes of the access key's UTF-8 character, so the underline spans the whole
  // character.
  std::size_t keyBytes = 0;
};

// Byte count from a UTF-8 lead byte; ASCII and continuation bytes count as 1, and 0xC3 gives 2.
std::size_t Utf8Length(unsigned char lead) {
  if (lead >= 0xF0) return 4;
  if (lead >= 0xE0) return 3;
  if (lead >= 0xC0) return 2;
  return 1;
}

ShownCaption Shown(std::string_view caption) {
  ShownCaption out;
  out.text.reserve(caption.size());
  for (std::size_t i = 0; i < caption.size(); ++i) {
    // An "&" as the last character has nothing after it and is kept as shown text. Only the first
    // marked character becomes the key; a later "&x" just loses its "&". For "Save &As" the text
    // is "Save As" with keyAt 5.
    if (caption[i] == '&' && i + 1 < caption.size()) {
      ++i;
      if (caption[i] != '&' && out.keyAt == std::string::npos) {
        out.keyAt = out.text.size();
        // Clamped to the bytes left, so a caption cut off inside a character never reaches past
        // its end.
        out.keyBytes = std::min(Utf8Length(static_cast<unsigned char>(caption[i])), caption.size() - i);
      }
    }
    out.text.push_back(caption[i]);
  }
  return out;
}

class TreePainter {
 public:
  // Holds the fonts and a Painter on the target; Element walks the tree and hands each element to
  // the method for its kind.
  TreePainter(const Fonts& fonts, Image& target) : fonts_(fonts), paint_(target) {}

  void Element(const ui::Element& e, int originX, int originY, const Rect& parentClip) const;

 private:
  void Surface(const ui::Surface& s, const Rect& r, const Rect& clip) const;
  void Label(const ui::Label& l, const Rect& r, const Rect& clip) const;
  void Shape(const ui::Shape& s, const Rect& r, const Rect& clip) const;
  void Button(const ui::Button& b, const Rect& r, const Rect& clip) const;
  void CheckBox(const ui::CheckBox& c, const Rect& r, const Rect& clip) const;
  void OptionButton(const ui::OptionButton& o, const Rect& r, const Rect& clip) const;
  void Slider(const ui::Slider& s, const Rect& r, const Rect& clip) const;
  void TextBox(const ui::TextBox& t, const Rect& r, const Rect& clip) const;
  void RaisedFace(const Rect& r, std::uint32_t face, const Rect& clip) const;
  void FocusMark(const Rect& r, std::uint32_t rgb, const Rect& clip) const;
  void AccessText(int x, int y, const ui::FontSpec& font, const ShownCaption& caption, ui::Colour colour,
                  const Rect& clip) const;
  void Text(int x, int y, const ui::FontSpec& font, std::string_view text, ui::Colour colour, const Rect& clip) const;
  void CaptionBeside(const ui::Element& e, const Rect& r, const ui::FontSpec& font, const std::string& caption,
                     const Rect& clip) const;

  const Fonts& fonts_;
  Painter paint_;
};

// A disabled element shows grey text whatever its ForeColor.
ui::Colour TextColour(const ui::Element& e) { return e.Enabled ? e.ForeColor : kDisabledText; }

// Whether the element paints every pixel of the area with its own picture.
bool CoversArea(const ui::Element& e, int originX, int originY, const Rect& area) {
  // Only a visible Surface with a Picture counts, and only over the part the picture and the
  // element share, because the blit is clipped to the element: an element 100 px wide with an 80
  // px picture covers 80 px.
  if (!e.Visible || e.kind() != ui::Element::Kind::Surface) return false;
  const auto& s = static_cast<const ui::Surface&>(e);
  if (s.Picture == nullptr) return false;
  const int left = originX + ToPx(e.Left);
  const int top = originY + ToPx(e.Top);
  const int right = left + std::min(std::max(0, ToPx(e.Width)), s.Picture->width);
  const int bottom = top + std::min(std::max(0, ToPx(e.Height)), s.Picture->height);
  return left <= area.left && top <= area.top && right >= area.right && bottom >= area.bottom;
}

void TreePainter::Element(const ui::Element& e, int originX, int originY, const Rect& parentClip) const {
  if (!e.Visible) return;
  const int left = originX + ToPx(e.Left);
  const int top = originY + ToPx(e.Top);
  // Negative widths or heights give an empty rectangle; clip narrows to this element so its
  // children are clipped to it and to all its ancestors.
  const Rect r{left, top, left + std::max(0, ToPx(e.Width)), top + std::max(0, ToPx(e.Height))};
  const Rect clip = r.Intersect(parentClip);
  if (clip.Empty()) return;  // neither the element nor its children can show
  // A child picture that covers the whole area being painted hides everything the element
  // itself would paint there: a playfield redrawn alone costs no fill beneath it.
  const bool hidden = std::any_of(e.children().begin(), e.children().end(), [&](const auto& child) {
    return CoversArea(*child, left, top, clip);
  });
  if (hidden) {
    // Children still paint in list order, so the covering child and those after it end on top as
    // usual; only the element's own painting is skipped.
    for (const auto& child : e.children()) Element(*child, left, top, clip);
    return;
  }
  // Each static_cast relies on kind() naming the element's real type.
  switch (e.kind()) {
    case ui::Element::Kind::Surface:
      Surface(static_cast<const ui::Surface&>(e), r, clip);
      break;
    case ui::Element::Kind::Label:
      Label(static_cast<const ui::Label&>(e), r, clip);
      break;
    case ui::Element::Kind::Shape:
      Shape(static_cast<const ui::Shape&>(e), r, clip);
      break;
    case ui::Element::Kind::Button:
      Button(static_cast<const ui::Button&>(e), r, clip);
      break;
    case ui::Element::Kind::CheckBox:
      CheckBox(static_cast<const ui::CheckBox&>(e), r, clip);
      break;
    case ui::Element::Kind::OptionButton:
      OptionButton(static_cast<const ui::OptionButton&>(e), r, clip);
      break;
    case ui::Element::Kind::Slider:
      Slider(static_cast<const ui::Slider&>(e), r, clip);
      break;
    case ui::Element::Kind::TextBox:
      TextBox(static_cast<const ui::TextBox&>(e), r, clip);
      break;
  }
  // Each child's Left and Top count from this element's top-left, passed on as the new origin.
  for (const auto& child : e.children()) Element(*child, left, top, clip);
}

void TreePainter::Surface(const ui::Surface& s, const Rect& r, const Rect& clip) const {
  // A background picture that covers the whole surface leaves nothing of the colour to show.
  const bool covered = s.Picture != nullptr && s.Picture->width >= r.right - r.left && s.Picture->height >= r.bottom - r.top;
  // Colour first, then the picture copied without keying, then the draw commands in their order,
  // and the border last so nothing covers it.
  if (!covered) paint_.Fill(r, ToRgb(s.BackColor), clip);
  if (s.Picture != nullptr) paint_.Blit(*s.Picture, r.left, r.top, false, clip);
  // Command coordinates are pixels from the surface's top-left; image commands with no image are
  // skipped, and any op other than Pixel and StretchOr blits with black left out.
  for (const ui::DrawCommand& c : s.Commands()) {
    if (c.op == ui::DrawCommand::Op::Pixel) {
      paint_.Pixel(r.left + c.x, r.top + c.y, ToRgb(c.colour), clip);
    } else if (c.image != nullptr && c.op == ui::DrawCommand::Op::StretchOr) {
      paint_.StretchOr(*c.image, r.left + c.x, r.top + c.y, c.w, c.h, c.srcW, c.srcH, clip);
    } else if (c.image != nullptr) {
      paint_.Blit(*c.image, r.left + c.x, r.top + c.y, true, clip);
    }
  }
  if (s.Border) paint_.Outline(r, kDarkGrey, clip);
}

void TreePainter::Text(int x, int y, const ui::FontSpec& font, std::string_view text, ui::Colour colour,
                       const Rect& clip) const {
  if (text.empty()) return;
  fonts_.DrawText(paint_.target(), x, y, font, text, colour, clip.left, clip.top, clip.right, clip.bottom);
}

void TreePainter::Label(const ui::Label& l, const Rect& r, const Rect& clip) const {
  if (!l.Transparent) paint_.Fill(r, ToRgb(l.BackColor), clip);
  // Lines stack down from the top, one line height apart; the label's width is also the wrap
  // width.
  const int width = r.right - r.left;
  const int lineHeight = fonts_.LineHeightPx(l.Font());
  int y = r.top;
  ForEachLine(fonts_, l.Font(), l.Caption(), l.WordWrap, width, [&](std::string_view line) {
    int x = r.left;
    if (l.Alignment != ui::Label::Align::Left) {
      // Centre takes half the spare width and any other non-left alignment all of it: a 60 px line
      // in 100 px starts 20 px or 40 px in. A line wider than the label gives negative spare and
      // starts left of it.
      const int spare = width - fonts_.TextWidthPx(l.Font(), line);
      x += l.Alignment == ui::Label::Align::Centre ? spare / 2 : spare;
    }
    Text(x, y, l.Font(), line, TextColour(l), clip);
    y += lineHeight;
  });
}

void TreePainter::Shape(const ui::Shape& s, const Rect& r, const Rect& clip) const {
  if (s.Filled) paint_.Fill(r, ToRgb(s.FillColor), clip);
  if (s.Outlined) paint_.Outline(r, ToRgb(s.BorderColor), clip);
}

// A raised face: light top and left edges, shaded bottom and right, inside a dark outline.
void TreePainter::RaisedFace(const Rect& r, std::uint32_t face, const Rect& clip) const {
  // The shadow strips are drawn after the white ones, so the inner top-right and bottom-left
  // corner pixels end up shaded. A face 2 px or less across has no inner ring.
  paint_.Fill(r, face, clip);
  paint_.Outline(r, kDarkGrey, clip);
  const Rect in{r.left + 1, r.top + 1, r.right - 1, r.bottom - 1};
  if (in.Empty()) return;
  paint_.Fill({in.left, in.top, in.right, in.top + 1}, kWhite, clip);
  paint_.Fill({in.left, in.top, in.left + 1, in.bottom}, kWhite, clip);
  paint_.Fill({in.left, in.bottom - 1, in.right, in.bottom}, kShadow, clip);
  paint_.Fill({in.right - 1, in.top, in.right, in.bottom}, kShadow, clip);
}

// The focus mark: a dotted frame, every other pixel, in the element's text colour so that it
// shows on its background.
void TreePainter::FocusMark(const Rect& r, std::uint32_t rgb, const Rect& clip) const {
  if (r.Empty()) return;
  // Steps of 2 from the left and top edges: a 10 px wide frame marks x left, left+2 up to left+8
  // on both rows.
  for (int x = r.left; x < r.right; x += 2) {
    paint_.Pixel(x, r.top, rgb, clip);
    paint_.Pixel(x, r.bottom - 1, rgb, clip);
  }
  for (int y = r.top; y < r.bottom; y += 2) {
    paint_.Pixel(r.left, y, rgb, clip);
    paint_.Pixel(r.right - 1, y, rgb, clip);
  }
}

void TreePainter::AccessText(int x, int y, const ui::FontSpec& font, const ShownCaption& caption, ui::Colour colour,
                             const Rect& clip) const {
  Text(x, y, font, caption.text, colour, clip);
  if (caption.keyAt == std::string::npos) return;
  const std::string_view text = caption.text;
  // The underline runs from the width of the text before the key to the width through it, so
  // proportional widths line up.
  const int from = x + fonts_.TextWidthPx(font, text.substr(0, caption.keyAt));
  const int to = x + fonts_.TextWidthPx(font, text.substr(0, caption.keyAt + caption.keyBytes));
  // One row below the baseline, which lies about two pixels above the line's bottom.
  const int row = y + fonts_.LineHeightPx(font) - 2;
  paint_.Fill({from, row, to, row + 1}, ToRgb(colour), clip);
}

void TreePainter::Button(const ui::Button& b, const Rect& r, const Rect& clip) const {
  RaisedFace(r, ToRgb(b.BackColor), clip);
  const ShownCaption caption = Shown(b.Caption);
  // Centred both ways with integer halving; a caption wider than the button starts left of it.
  const int x = r.left + (r.right - r.left - fonts_.TextWidthPx(b.Font, caption.text)) / 2;
  const int y = r.top + (r.bottom - r.top - fonts_.LineHeightPx(b.Font)) / 2;
  AccessText(x, y, b.Font, caption, TextColour(b), clip);
  // The focus mark sits 3 px inside the edge, within the raised face's two-pixel border.
  if (b.Focused) FocusMark({r.left + 3, r.top + 3, r.right - 3, r.bottom - 3}, ToRgb(b.ForeColor), clip);
}

void TreePainter::CaptionBeside(const ui::Element& e, const Rect& r, const ui::FontSpec& font,
                                const std::string& caption, const Rect& clip) const {
  const ShownCaption shown = Shown(caption);
  const int lineHeight = fonts_.LineHeightPx(font);
  // The caption starts kBoxSize + kCaptionGap = 18 px from the element's left, vertically centred
  // on the element.
  const int x = r.left + kBoxSize + kCaptionGap;
  const int y = r.top + (r.bottom - r.top - lineHeight) / 2;
  AccessText(x, y, font, shown, TextColour(e), clip);
  if (e.Focused) {
    // The focus frame is 2 px wider on each side and 1 px taller above and below than the
    // caption's line.
    FocusMark({x - 2, y - 1, x + fonts_.TextWidthPx(font, shown.text) + 2, y + lineHeight + 1}, ToRgb(e.ForeColor), clip);
  }
}

void TreePainter::CheckBox(const ui::CheckBox& c, const Rect& r, const Rect& clip) const {
  paint_.Fill(r, ToRgb(c.BackColor), clip);
  // The box is vertically centred: in a 21 px tall element its top is 4 px down.
  const int top = r.top + (r.bottom - r.top - kBoxSize) / 2;
  const Rect box{r.left, top, r.left + kBoxSize, top + kBoxSize};
  paint_.Fill(box, kWhite, clip);
  paint_.Outline(box, kDarkGrey, clip);
  if (c.Checked) {
    // A tick: down from the left to the low point, then up to the right, two pixels thick.
    for (int i = 0; i < 7; ++i) {
      // For i from 0 to 6, x runs from box.left + 3 to + 9 and y below box.top is 6, 7, 9, 8, 7,
      // 6, 5; each step fills rows y - 1 and y.
      const int x = box.left + 3 + i;
      const int y = box.top + (i < 2 ? 6 + i : 9 - (i - 2));
      paint_.Fill({x, y - 1, x + 1, y + 1}, kBlack, clip);
    }
  }
  CaptionBeside(c, r, c.Font, c.Caption, clip);
}

void TreePainter::OptionButton(const ui::OptionButton& o, const Rect& r, const Rect& clip) const {
  paint_.Fill(r, ToRgb(o.BackColor), clip);
  const int top = r.top + (r.bottom - r.top - kBoxSize) / 2;
  constexpr double kRadius = kBoxSize / 2.0;
  // Each of the 13 x 13 pixels is tested at its centre against a 6.5 px radius: a corner pixel has
  // d2 = 72 > 42.25 and is skipped. The ring from 5.3 px out is dark grey, the inside white, and a
  // selected button blackens everything within 2.6 px.
  for (int dy = 0; dy < kBoxSize; ++dy) {
    for (int dx = 0; dx < kBoxSize; ++dx) {
      const double fx = dx + 0.5 - kRadius, fy = dy + 0.5 - kRadius;
      const double d2 = fx * fx + fy * fy;
      if (d2 > kRadius * kRadius) continue;
      std::uint32_t colour = d2 >= (kRadius - 1.2) * (kRadius - 1.2) ? kDarkGrey : kWhite;
      if (o.Selected && d2 <= 2.6 * 2.6) colour = kBlack;
      paint_.Pixel(r.left + dx, top + dy, colour, clip);
    }
  }
  CaptionBeside(o, r, o.Font, o.Caption, clip);
}

void TreePainter::Slider(const ui::Slider& s, const Rect& r, const Rect& clip) const {
  paint_.Fill(r, ToRgb(s.BackColor), clip);
  const int width = r.right - r.left;
  // The track is 4 px tall about the middle and inset half a thumb width at each end.
  const int mid = r.top + (r.bottom - r.top) / 2;
  const Rect track{r.left + kThumbWidth / 2, mid - 2, r.right - kThumbWidth / 2, mid + 2};
  paint_.Fill(track, kWhite, clip);
  paint_.Outline(track, kMidGrey, clip);
  const int offset = ui::SliderThumbLeftPx(s, width);
  // The thumb is inset top and bottom by a quarter of the height, at most 2 px: 2 px for a 20 px
  // slider, 1 px for a 6 px one.
  const int thumbTop = r.top + std::min(2, (r.bottom - r.top) / 4);
  RaisedFace({r.left + offset, thumbTop, r.left + offset + kThumbWidth, r.bottom - (thumbTop - r.top)}, 0xE0E0E0,
             clip);
  if (s.Focused) FocusMark(r, ToRgb(s.ForeColor), clip);
}

void TreePainter::TextBox(const ui::TextBox& t, const Rect& r, const Rect& clip) const {
  paint_.Fill(r, ToRgb(t.BackColor), clip);
  paint_.Outline(r, kMidGrey, clip);
  // Text is clipped to the pixels inside the outline, so nothing drawn later covers the frame.
  const Rect inside = Rect{r.left + 1, r.top + 1, r.right - 1, r.bottom - 1}.Intersect(clip);
  if (inside.Empty()) return;
  const int lineHeight = fonts_.LineHeightPx(t.Font);
  int y = r.top + 2;
  if (t.MultiLine) {
    // Wrapped to the box width less the padding on both sides; text starts 2 px below the top.
    ForEachTextBoxLine(fonts_, t.Font, t.Text, r.right - r.left - 2 * kTextPadding, [&](std::string_view line) {
      // Lines scrolled out of the box are only counted.
      if (y + lineHeight > inside.top && y < inside.bottom) Text(r.left + kTextPadding, y, t.Font, line, TextColour(t), inside);
      y += lineHeight;
    });
    return;
  }
  // One line, scrolled so that the caret shows.
  const std::string_view text = t.Text;
  // Shifted left by ui::TextScrollPx; text before the scroll point lands left of inside and is
  // clipped away.
  const int x = r.left + kTextPadding - ui::TextScrollPx(fonts_, t);
  Text(x, y, t.Font, text, TextColour(t), inside);
  // The caret and selection show only in a focused, enabled box.
  if (!t.Focused || !t.Enabled) return;
  const std::size_t caret = ui::TextCaret(t);
  const std::size_t anchor = ui::TextAnchor(t);
  // The pixel x of a byte offset is the width of the text before it, so at(0) is x.
  const auto at = [&](std::size_t offset) {
    return x + fonts_.TextWidthPx(t.Font, text.substr(0, offset));
  };
  if (caret == anchor) {
    // With no selection, a 1 px caret the full line height stands at the caret offset.
    paint_.Fill({at(caret), y, at(caret) + 1, y + lineHeight}, ToRgb(t.ForeColor), inside);
    return;
  }
  // The same text drawn again in white over the highlight, so that the letters do not move.
  const Rect band = Rect{at(std::min(caret, anchor)), y, at(std::max(caret, anchor)), y + lineHeight}.Intersect(inside);
  // The band is its own clip for both the fill and the white redraw, so letters outside the
  // selection keep their normal colour.
  paint_.Fill(band, ToRgb(kSelectionBack), band);
  Text(x, y, t.Font, text, kSelectionText, band);
}

}  // namespace

void RenderWindow(const ui::Window& window, const Fonts& fonts, Image& target) {
  // Negative client sizes clamp to zero, giving an empty target; the whole target is the root's
  // clip.
  target.width = std::max(0, window.ClientWidthPx());
  target.height = std::max(0, window.ClientHeightPx());
  // No clearing: the root surface paints every pixel of the client area.
  target.pixels.resize(static_cast<std::size_t>(target.width) * static_cast<std::size_t>(target.height));
  const TreePainter painter(fonts, target);
  painter.Element(window.Root(), 0, 0, Rect{0, 0, target.width, target.height});
}

void RenderWindowArea(const ui::Window& window, const Fonts& fonts, Image& target, int left, int top, int right,
                      int bottom) {
  // The area is clipped to the target; elements outside it return at their empty clip, so only the
  // area's pixels change.
  const Rect area = Rect{left, top, right, bottom}.Intersect(Rect{0, 0, target.width, target.height});
  if (area.Empty()) return;
  const TreePainter painter(fonts, target);
  painter.Element(window.Root(), 0, 0, area);
}

}  // namespace kv::render
