/*
 * Checks how RenderWindow paints a ui::Window tree of elements into an Image, and how Fonts
 * measures and draws text. The Render fixture loads the fonts once for the whole suite, and Paint
 * renders each window into a fresh 3x3 frame, so every test also shows that the output takes the
 * window's size. Elements are placed in twips, T to a pixel. Colours set on elements come out with
 * their first and last bytes swapped, while picture pixels are copied as they are. Find and
 * Differences reduce a painted image to the bounding box of the pixels that matter, and most
 * assertions read those boxes.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/image.h"
#include "platform/raster.h"
#include "platform/render/render.h"
#include "platform/ui.h"
#include "platform/widgets.h"

namespace kv::render {
namespace {

// Element positions and sizes are in twips; multiplying by T gives whole pixels.
constexpr int T = ui::kTwipsPerPixel;

Image Solid(int w, int h, std::uint32_t rgb) { return raster::Blank(w, h, rgb); }

// Starts with left and top far above any pixel and right and bottom at -1, so the first match sets
// all four and no match leaves it empty.
struct Box {
  int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1;  // inclusive; right < left when empty
  bool Empty() const { return right < left; }
};

// The bounding box of the pixels for which pick is true, searched in [x0, x1) x [y0, y1).
template <class Pick>
Box Find(const Image& img, Pick pick, int x0 = 0, int y0 = 0, int x1 = 1 << 30, int y1 = 1 << 30) {
  // The search area is cut to the image, so the default far bounds mean the whole image.
  Box b;
  for (int y = y0; y < std::min(y1, img.height); ++y) {
    for (int x = x0; x < std::min(x1, img.width); ++x) {
      if (!pick(img.At(x, y))) continue;
      b.left = std::min(b.left, x);
      b.right = std::max(b.right, x);
      b.top = std::min(b.top, y);
      b.bottom = std::max(b.bottom, y);
    }
  }
  return b;
}

class Render : public ::testing::Test {
 protected:
  // The fonts are loaded once for the suite; the raw pointer is owned here and deleted in
  // TearDownTestSuite.
  static void SetUpTestSuite() {
    auto loaded = Fonts::Load();
    ASSERT_TRUE(loaded.ok()) << loaded.error();
    fonts_ = std::move(loaded.value()).release();
  }
  static void TearDownTestSuite() {
    delete fonts_;
    fonts_ = nullptr;
  }

  Image Paint(const ui::Window& w) const {
    // A 3x3 frame of another colour: every test checks RenderWindow resizes and repaints it fully.
    Image out = Solid(3, 3, 0x123456);  // a stale frame of another size
    RenderWindow(w, *fonts_, out);
    return out;
  }

  static const Fonts* fonts_;
};

const Fonts* Render::fonts_ = nullptr;

TEST_F(Render, RootTakesTheClientSizeAndItsBackColourTurnedToRgb) {
  ui::Window w(fonts_, 5, 4, "t");
  w.Root().SetBackColor(0x332211);
  const Image img = Paint(w);
  ASSERT_EQ(img.width, 5);
  ASSERT_EQ(img.height, 4);
  // 0x332211 set as back colour reads 0x112233 in every one of the 20 pixels: the outer bytes are
  // swapped.
  EXPECT_EQ(img.pixels, std::vector<std::uint32_t>(20, 0x112233));
}

TEST_F(Render, BlackPixelsOfAPictureShowTheBackground) {
  ui::Window w(fonts_, 8, 6, "t");
  w.Root().SetBackColor(0x0000FF);
  Image sprite = Solid(3, 3, 0x00FF00);
  // Index 4 of a 3x3 image is its centre (1, 1), which lands at window pixel (3, 2).
  sprite.pixels[4] = 0x000000;
  w.Root().DrawPicture(sprite, 2 * T, 1 * T);
  const Image img = Paint(w);
  // The see-through centre shows the back colour, 0x0000FF swapped to 0xFF0000.
  EXPECT_EQ(img.At(3, 2), 0xFF0000u);
  EXPECT_EQ(img.At(2, 1), 0x00FF00u);
  EXPECT_EQ(img.At(4, 3), 0x00FF00u);
  // The sprite covers x 2..4; (5, 1) and (1, 1) lie just outside it.
  EXPECT_EQ(img.At(5, 1), 0xFF0000u);
  EXPECT_EQ(img.At(1, 1), 0xFF0000u);
}

// Kept without its black edges, a sprite draws exactly what the whole one draws, wherever it
// stands, half off an edge included.
TEST_F(Render, ASpriteWithoutItsBlackEdgesDrawsAsTheWholeOne) {
  // A 6x5 black image with coloured pixels at (2, 1) and (4, 3), so cropping leaves x 2..4, y
  // 1..3.
  Image whole = Solid(6, 5, 0x000000);
  whole.pixels[1 * 6 + 2] = 0x00FF00;
  whole.pixels[3 * 6 + 4] = 0xFF0000;
  whole.pixels[2 * 6 + 3] = 0x000000;  // a black hole inside stays see-through
  const Image part = raster::WithoutBlackEdges(whole);
  EXPECT_EQ(part.width, 3);
  EXPECT_EQ(part.height, 3);
  EXPECT_EQ(part.originX, 2);
  EXPECT_EQ(part.originY, 1);
  // An all-black image crops to no pixels at all.
  EXPECT_EQ(raster::WithoutBlackEdges(Solid(4, 4, 0)).pixels.size(), 0u);
  // Positions inside, at the origin, partly off the top-left, at the bottom-right corner of the
  // 9x8 window and off the left edge.
  for (const std::pair<int, int>& at : std::vector<std::pair<int, int>>{{0, 0}, {3, 2}, {-3, -2}, {6, 5}, {-2, 4}}) {
    const int x = at.first;
    const int y = at.second;
    const auto paint = [&](const Image& sprite) {
      ui::Window w(fonts_, 9, 8, "t");
      w.Root().SetBackColor(0x808080);
      w.Root().DrawPicture(sprite, x * T, y * T);
      return Paint(w).pixels;
    };
    EXPECT_EQ(paint(part), paint(whole)) << x << "," << y;
  }
}

TEST_F(Render, BackgroundPictureIsOpaque) {
  ui::Window w(fonts_, 4, 4, "t");
  w.Root().SetBackColor(0x0000FF);
  Image back = Solid(2, 2, 0x00FF00);
  back.pixels[3] = 0x000000;
  // The picture is held by pointer, so back must outlive the Paint below.
  w.Root().Picture = &back;
  const Image img = Paint(w);
  EXPECT_EQ(img.At(0, 0), 0x00FF00u);
  // Unlike DrawPicture, the background picture draws its black pixel black.
  EXPECT_EQ(img.At(1, 1), 0x000000u);
  EXPECT_EQ(img.At(2, 2), 0xFF0000u);
}

TEST_F(Render, PicturesAndPixelsAreClippedToTheirSurface) {
  ui::Window w(fonts_, 10, 10, "t");
  w.Root().SetBackColor(0xFFFFFF);
  auto& s = w.Root().Add<ui::Surface>();
  // The surface spans window pixels 2..5 each way.
  s.Move(2 * T, 2 * T, 4 * T, 4 * T);
  s.SetBackColor(0x808080);
  const Image sprite = Solid(3, 3, 0x00FF00);
  // The sprite covers local x -2..0, y -1..1, so window pixels (2, 2) and (2, 3) remain.
  s.DrawPicture(sprite, -2 * T, -1 * T);  // only its right column, two rows, is inside
  s.DrawPicture(sprite, 3 * T, 3 * T);    // only its top-left pixel is inside
  // Lands at window (3, 2) and shows as 0xFF0000 after the byte swap.
  s.PSet(1 * T, 0, 0x0000FF);
  s.PSet(5 * T, 1 * T, 0x0000FF);  // beyond the right edge
  s.PSet(-1 * T, 1 * T, 0x0000FF);
  const Image img = Paint(w);
  // The green box runs from the first sprite's corner (2, 2) to the second's pixel (5, 5).
  const Box green = Find(img, [](std::uint32_t p) { return p == 0x00FF00; });
  EXPECT_EQ(img.At(2, 2), 0x00FF00u);
  EXPECT_EQ(img.At(2, 3), 0x00FF00u);
  EXPECT_EQ(img.At(2, 4), 0x808080u);
  EXPECT_EQ(img.At(5, 5), 0x00FF00u);
  EXPECT_EQ(green.left, 2);
  EXPECT_EQ(green.top, 2);
  EXPECT_EQ(green.right, 5);
  EXPECT_EQ(green.bottom, 5);
  EXPECT_EQ(img.At(6, 6), 0xFFFFFFu);
  EXPECT_EQ(img.At(1, 2), 0xFFFFFFu);
  EXPECT_EQ(img.At(3, 2), 0xFF0000u);
  const Box red = Find(img, [](std::uint32_t p) { return p == 0xFF0000; });
  EXPECT_EQ(red.left, 3);
  EXPECT_EQ(red.right, 3);
  EXPECT_EQ(red.top, 2);
  EXPECT_EQ(red.bottom, 2);
}

TEST_F(Render, ChildIsClippedToItsParentAndGrandparent) {
  ui::Window w(fonts_, 12, 12, "t");
  w.Root().SetBackColor(0xFFFFFF);
  auto& parent = w.Root().Add<ui::Surface>();
  // The parent spans pixels 1..4; the child starts at 3 and, though ten pixels wide, keeps only
  // 3..4.
  parent.Move(1 * T, 1 * T, 4 * T, 4 * T);
  parent.SetBackColor(0xFF0000);
  auto& child = parent.Add<ui::Surface>();
  child.Move(2 * T, 2 * T, 10 * T, 10 * T);
  child.SetBackColor(0x0000FF);
  auto& grandchild = child.Add<ui::Shape>();
  grandchild.Move(-3 * T, -3 * T, 20 * T, 1 * T);  // reaches out of both above and to the left
  grandchild.FillColor = 0x00FF00;
  const Image img = Paint(w);
  // The child's 0x0000FF shows as 0xFF0000 after the swap, so this box is the child.
  const Box red = Find(img, [](std::uint32_t p) { return p == 0xFF0000; });
  EXPECT_EQ(red.left, 3);
  EXPECT_EQ(red.top, 3);
  EXPECT_EQ(red.right, 4);
  EXPECT_EQ(red.bottom, 4);
  // The parent's 0xFF0000 shows as 0x0000FF where the child does not cover it.
  EXPECT_EQ(img.At(1, 1), 0x0000FFu);
  EXPECT_EQ(img.At(5, 5), 0xFFFFFFu);
  EXPECT_EQ(img.At(5, 3), 0xFFFFFFu);
  // The grandchild's row (y = 0) lies above the parent: nothing of it shows.
  EXPECT_TRUE(Find(img, [](std::uint32_t p) { return p == 0x00FF00; }).Empty());
}

TEST_F(Render, HiddenElementsAndTheirChildrenAreNotPainted) {
  ui::Window w(fonts_, 6, 6, "t");
  w.Root().SetBackColor(0xFFFFFF);
  auto& hidden = w.Root().Add<ui::Surface>();
  hidden.Move(0, 0, 3 * T, 3 * T);
  hidden.SetBackColor(0xFF0000);
  // Hiding the surface hides its green child too, though the child's own Visible is untouched.
  hidden.Visible = false;
  auto& inside = hidden.Add<ui::Shape>();
  inside.Move(0, 0, 2 * T, 2 * T);
  inside.FillColor = 0x00FF00;
  auto& shown = w.Root().Add<ui::Shape>();
  shown.Move(3 * T, 3 * T, 2 * T, 2 * T);
  shown.FillColor = 0x0000FF;
  auto& hiddenShape = w.Root().Add<ui::Shape>();
  hiddenShape.Move(4 * T, 4 * T, 2 * T, 2 * T);
  hiddenShape.FillColor = 0x00FF00;
  hiddenShape.Visible = false;
  const Image img = Paint(w);
  EXPECT_EQ(img.At(0, 0), 0xFFFFFFu);
  EXPECT_EQ(img.At(2, 2), 0xFFFFFFu);
  EXPECT_EQ(img.At(3, 3), 0xFF0000u);
  // The shown shape covers 3..4; the hidden one at 4..5 changes nothing, so (5, 5) stays white.
  EXPECT_EQ(img.At(4, 4), 0xFF0000u);
  EXPECT_EQ(img.At(5, 5), 0xFFFFFFu);
}

TEST_F(Render, LaterElementsAreOverEarlierOnesAndChildrenOverThePicture) {
  ui::Window w(fonts_, 4, 1, "t");
  w.Root().SetBackColor(0x000000);
  // Both set pixels show as 0xFF0000 wherever no later element covers them.
  w.Root().PSet(0, 0, 0x0000FF);
  w.Root().PSet(1 * T, 0, 0x0000FF);
  auto& a = w.Root().Add<ui::Shape>();
  a.Move(1 * T, 0, 2 * T, 1 * T);
  a.FillColor = 0x00FF00;
  auto& b = w.Root().Add<ui::Shape>();
  b.Move(2 * T, 0, 2 * T, 1 * T);
  b.FillColor = 0xFF0000;
  const Image img = Paint(w);
  // x0 keeps its PSet pixel, x1 is under a, and x2..3 are under b, which is added later and so
  // drawn over a.
  EXPECT_EQ(img.pixels, (std::vector<std::uint32_t>{0xFF0000, 0x00FF00, 0x0000FF, 0x0000FF}));
}

TEST_F(Render, OutlinedShapePaintsOnlyItsEdgePixels) {
  ui::Window w(fonts_, 7, 6, "t");
  w.Root().SetBackColor(0xFFFFFF);
  auto& s = w.Root().Add<ui::Shape>();
  s.Move(1 * T, 1 * T, 4 * T, 3 * T);
  s.Filled = false;
  s.Outlined = true;
  s.BorderColor = 0x0000FF;
  const Image img = Paint(w);
  for (int y = 0; y < img.height; ++y) {
    for (int x = 0; x < img.width; ++x) {
      // The shape spans x 1..4, y 1..3; only its outer ring takes the border colour, 0x0000FF
      // swapped.
      const bool inside = x >= 1 && x <= 4 && y >= 1 && y <= 3;
      const bool edge = inside && (x == 1 || x == 4 || y == 1 || y == 3);
      EXPECT_EQ(img.At(x, y), edge ? 0xFF0000u : 0xFFFFFFu) << x << "," << y;
    }
  }
  s.Filled = true;
  s.FillColor = 0x00FF00;
  const Image filled = Paint(w);
  EXPECT_EQ(filled.At(2, 2), 0x00FF00u);
  EXPECT_EQ(filled.At(3, 2), 0x00FF00u);
  // Filling paints the inside but the edge keeps the border colour.
  EXPECT_EQ(filled.At(1, 2), 0xFF0000u);
}

TEST_F(Render, TwipsRoundToTheNearestPixel) {
  struct Case {
    int twips, pixel;
  };
  // Offsets on each side of the half-pixel points; -7 rounds to 0, not to -1, so the shape still
  // starts at the parent's pixel.
  for (const Case c : {Case{7, 0}, Case{8, 1}, Case{22, 1}, Case{23, 2}, Case{45, 3}, Case{-7, 0}}) {
    ui::Window w(fonts_, 6, 1, "t");
    auto& parent = w.Root().Add<ui::Surface>();
    // The parent starts at pixel 2, so each case's pixel is counted from there.
    parent.Move(2 * T, 0, 4 * T, T);
    auto& s = parent.Add<ui::Shape>();
    s.Move(c.twips, 0, T, T);
    s.FillColor = 0xFFFFFF;
    const Image img = Paint(w);
    const Box b = Find(img, [](std::uint32_t p) { return p == 0xFFFFFF; });
    EXPECT_EQ(b.left, 2 + c.pixel) << c.twips;
    EXPECT_EQ(b.right, 2 + c.pixel) << c.twips;
  }
}

// Counts any pixel that is not pure black as ink.
bool Ink(std::uint32_t p) { return p != 0x000000; }

TEST_F(Render, LabelTextIsInItsForeColourInsideTheLabel) {
  ui::Window w(fonts_, 80, 30, "t");
  w.Root().SetBackColor(0x00FF00);
  auto& l = w.Root().Add<ui::Label>();
  // The label spans window pixels x 10..59, y 5..24, which the ink box must stay within.
  l.Move(10 * T, 5 * T, 50 * T, 20 * T);
  l.BackColor = 0x000000;
  l.ForeColor = 0x0000FF;
  l.SetFont({12, true, ui::Face::Sans});
  l.SetCaption("Il");
  const Image img = Paint(w);
  const Box ink = Find(img, [](std::uint32_t p) { return p != 0x000000 && p != 0x00FF00; });
  ASSERT_FALSE(ink.Empty());
  EXPECT_GE(ink.left, 10);
  EXPECT_GE(ink.top, 5);
  EXPECT_LE(ink.right, 59);
  EXPECT_LE(ink.bottom, 24);
  // Red on black: anti-aliasing only darkens the red, blue and green stay out.
  EXPECT_FALSE(Find(img, [](std::uint32_t p) { return p == 0xFF0000; }).Empty());
  // Besides the root's green, no pixel may carry any green or blue.
  EXPECT_TRUE(Find(img, [](std::uint32_t p) { return p != 0x00FF00 && (p & 0x00FFFF) != 0; }).Empty());
}

TEST_F(Render, TransparentLabelLeavesItsBackgroundUnpainted) {
  ui::Window w(fonts_, 60, 20, "t");
  w.Root().SetBackColor(0xFF0000);
  auto& l = w.Root().Add<ui::Label>();
  l.Move(0, 0, 60 * T, 20 * T);
  l.BackColor = 0x00FF00;
  l.Transparent = true;
  l.SetCaption("Hi");
  const Image img = Paint(w);
  // The root's swapped back colour shows at the label's far corner.
  EXPECT_EQ(img.At(59, 19), 0x0000FFu);
  EXPECT_TRUE(Find(img, [](std::uint32_t p) { return p == 0x00FF00; }).Empty());
  EXPECT_FALSE(Find(img, [](std::uint32_t p) { return p == 0xFFFFFF; }).Empty());
}

TEST_F(Render, LabelAlignmentPlacesTheTextWithinTheWidth) {
  ui::Window w(fonts_, 200, 20, "t");
  auto& l = w.Root().Add<ui::Label>();
  l.Move(0, 0, 200 * T, 20 * T);
  l.SetCaption("WW");
  const int textWidth = fonts_->TextWidthPx(l.Font(), "WW");
  l.Alignment = ui::Label::Align::Right;
  const Box right = Find(Paint(w), Ink);
  // Right-aligned text ends within the last few pixels and starts no further left than its
  // measured width allows.
  EXPECT_GE(right.left, 200 - textWidth - 1);
  EXPECT_GE(right.right, 196);
  l.Alignment = ui::Label::Align::Centre;
  const Box centre = Find(Paint(w), Ink);
  // Centred ink has its midpoint within 2 pixels of the middle, x 100.
  EXPECT_NEAR((centre.left + centre.right) / 2.0, 100.0, 2.0);
  l.Alignment = ui::Label::Align::Left;
  EXPECT_LE(Find(Paint(w), Ink).left, 1);
}

TEST_F(Render, WordWrapBreaksAtBlanksIntoStackedLines) {
  ui::Window w(fonts_, 100, 60, "t");
  auto& l = w.Root().Add<ui::Label>();
  const ui::FontSpec font{};
  const int lineHeight = fonts_->LineHeightPx(font);
  const int wordWidth = fonts_->TextWidthPx(font, "WW");
  // Two pixels wider than one word, so wrapping puts each of the three words on a line of its own.
  l.Move(0, 0, (wordWidth + 2) * T, 60 * T);
  l.SetCaption("WW WW WW");
  const Box oneLine = Find(Paint(w), Ink);
  EXPECT_LT(oneLine.bottom, lineHeight);
  l.WordWrap = true;
  const Box wrapped = Find(Paint(w), Ink);
  // Three lines: the last ink lies in the third line's band.
  EXPECT_GE(wrapped.bottom, 2 * lineHeight);
  EXPECT_LT(wrapped.bottom, 3 * lineHeight);
  EXPECT_LE(wrapped.right, wordWidth + 1);
}

TEST_F(Render, ButtonIsARaisedFaceWithItsCaptionCentred) {
  ui::Window w(fonts_, 80, 24, "t");
  auto& b = w.Root().Add<ui::Button>();
  b.Move(0, 0, 80 * T, 24 * T);
  b.Caption = "OK";
  const Image img = Paint(w);
  // 0xE0E0E0 is the face inside; the corners belong to the outline and differ from it.
  EXPECT_EQ(img.At(4, 4), 0xE0E0E0u);
  EXPECT_NE(img.At(0, 0), 0xE0E0E0u);
  EXPECT_NE(img.At(79, 23), 0xE0E0E0u);
  // Inside the outline and the light and shaded edges.
  const Box caption = Find(img, [](std::uint32_t p) { return (p & 0xFF) < 0x60; }, 2, 2, 78, 22);
  ASSERT_FALSE(caption.Empty());
  EXPECT_GT(caption.left, 2);
  // The caption's centre lies within 2 pixels of x 40 and within 3 of y 12.
  EXPECT_NEAR((caption.left + caption.right) / 2.0, 40.0, 2.0);
  EXPECT_NEAR((caption.top + caption.bottom) / 2.0, 12.0, 3.0);
}

// Counts pure black pixels in the half-open area [x0, x1) x [y0, y1).
int CountBlack(const Image& img, int x0, int y0, int x1, int y1) {
  int n = 0;
  for (int y = y0; y < y1; ++y) {
    for (int x = x0; x < x1; ++x) n += img.At(x, y) == 0x000000 ? 1 : 0;
  }
  return n;
}

TEST_F(Render, CheckBoxShowsATickOnlyWhenChecked) {
  ui::Window w(fonts_, 80, 20, "t");
  auto& c = w.Root().Add<ui::CheckBox>();
  c.Move(0, 0, 80 * T, 20 * T);
  c.BackColor = 0xFFFFFF;
  c.ForeColor = 0x000000;
  c.Caption = "x";
  // The box area x 1..11, y 1..18 holds no black until Checked is set.
  EXPECT_EQ(CountBlack(Paint(w), 1, 1, 12, 19), 0);
  c.Checked = true;
  EXPECT_GT(CountBlack(Paint(w), 1, 1, 12, 19), 4);
}

TEST_F(Render, OptionButtonIsFilledWhenSelected) {
  ui::Window w(fonts_, 80, 20, "t");
  auto& o = w.Root().Add<ui::OptionButton>();
  o.Move(0, 0, 80 * T, 20 * T);
  o.Caption = "x";
  // (6, 10) lies inside the round button: white when not selected, black when selected.
  EXPECT_EQ(Paint(w).At(6, 10), 0xFFFFFFu);
  o.Selected = true;
  EXPECT_EQ(Paint(w).At(6, 10), 0x000000u);
}

TEST_F(Render, SliderThumbFollowsTheValue) {
  ui::Window w(fonts_, 100, 20, "t");
  auto& s = w.Root().Add<ui::Slider>();
  s.Move(0, 0, 100 * T, 20 * T);
  s.Min = 1;
  s.Max = 60;
  // The thumb is found by the raised face colour 0xE0E0E0.
  const auto thumb = [&] { return Find(Paint(w), [](std::uint32_t p) { return p == 0xE0E0E0; }); };
  s.Value = 1;
  const Box low = thumb();
  s.Value = 60;
  const Box high = thumb();
  // Value is kept as set; only the drawn thumb is held at Max's position.
  s.Value = 200;  // beyond Max: stays at the end
  const Box beyond = thumb();
  ASSERT_FALSE(low.Empty());
  EXPECT_LE(low.right, 12);
  EXPECT_GE(high.left, 88);
  EXPECT_EQ(beyond.left, high.left);
}

TEST_F(Render, TextBoxIsAWhiteBoxWithItsText) {
  ui::Window w(fonts_, 80, 20, "t");
  auto& t = w.Root().Add<ui::TextBox>();
  t.Move(0, 0, 80 * T, 20 * T);
  t.Text = "abc";
  const Image img = Paint(w);
  EXPECT_EQ(img.At(70, 10), 0xFFFFFFu);
  // Dark text starts past the padding and ends well before the box's middle.
  const Box text = Find(img, [](std::uint32_t p) { return (p & 0xFF) < 0x60; }, 1, 1, 79, 19);
  ASSERT_FALSE(text.Empty());
  EXPECT_GE(text.left, 2);
  EXPECT_LT(text.right, 40);
}

// The columns in which the two pictures differ, leftmost and rightmost, and the rows.
Box Differences(const Image& a, const Image& b) {
  Box box;
  for (int y = 0; y < a.height; ++y) {
    for (int x = 0; x < a.width; ++x) {
      if (a.At(x, y) == b.At(x, y)) continue;
      box.left = std::min(box.left, x);
      box.right = std::max(box.right, x);
      box.top = std::min(box.top, y);
      box.bottom = std::max(box.bottom, y);
    }
  }
  return box;
}

TEST_F(Render, AFocusedTextBoxShowsItsCaretOrItsSelection) {
  ui::Window w(fonts_, 120, 20, "t");
  auto& t = w.Root().Add<ui::TextBox>();
  t.Move(0, 0, 120 * T, 20 * T);
  t.Text = "EnterPassword?";
  // The x of the gap before character n: the padding plus the width of the first n characters.
  const auto xAt = [&](std::size_t n) {
    return ui::kTextBoxPaddingPx + fonts_->TextWidthPx(t.Font, std::string_view(t.Text).substr(0, n));
  };
  t.SelStart = 5;
  const Image unfocused = Paint(w);
  t.Focused = true;
  const Image caret = Paint(w);
  // Focus adds only the caret, one column wide at xAt(5), almost a line tall.
  const Box line = Differences(unfocused, caret);
  ASSERT_FALSE(line.Empty());
  EXPECT_EQ(line.left, xAt(5));
  EXPECT_EQ(line.right, xAt(5));
  EXPECT_GE(line.bottom - line.top + 1, fonts_->LineHeightPx(t.Font) - 1);
  EXPECT_EQ(caret.At(xAt(5), 10), 0x000000u);

  // Characters 5..12 are selected, so the highlight runs from xAt(5) to one pixel before xAt(13).
  t.SelLength = 8;  // "Password"
  const Image selected = Paint(w);
  const Box navy = Find(selected, [](std::uint32_t p) { return p == 0x000080; });
  ASSERT_FALSE(navy.Empty());
  EXPECT_EQ(navy.left, xAt(5));
  EXPECT_EQ(navy.right, xAt(13) - 1);
  // The selected letters turn white on the highlight; no caret is drawn beside it.
  const Box white = Find(selected, [](std::uint32_t p) { return p == 0xFFFFFF; }, navy.left, navy.top,
                         navy.right + 1, navy.bottom + 1);
  EXPECT_FALSE(white.Empty());
  // Everything that changed lies within the highlight, so no caret column is added beside it.
  const Box changed = Differences(unfocused, selected);
  EXPECT_EQ(changed.left, navy.left);
  EXPECT_EQ(changed.right, navy.right);

  t.Focused = false;
  // Losing focus gives back exactly the unfocused pixels.
  EXPECT_EQ(Paint(w).pixels, unfocused.pixels);
}

TEST_F(Render, ALongTextScrollsToShowTheCaret) {
  ui::Window w(fonts_, 60, 20, "t");
  auto& t = w.Root().Add<ui::TextBox>();
  t.Move(0, 0, 60 * T, 20 * T);
  // Thirty W characters are far wider than the 60-pixel box, so the caret at the end is only
  // visible once the text scrolls.
  t.Text = std::string(30, 'W');
  t.Focused = true;
  // The column of the caret: the only one black from the top of the line to its bottom.
  const auto caretColumn = [&] {
    const Image img = Paint(w);
    std::vector<int> columns;
    for (int x = 1; x < 59; ++x) {
      bool black = true;
      // Rows 3 to 1 + line height: a column black in all of them counts as the caret, and glyph
      // strokes are not solid there.
      for (int y = 3; y < 2 + fonts_->LineHeightPx(t.Font); ++y) black = black && img.At(x, y) == 0x000000;
      if (black) columns.push_back(x);
    }
    return columns;
  };
  t.SelStart = 0;
  EXPECT_EQ(caretColumn(), std::vector<int>{ui::kTextBoxPaddingPx});
  t.SelStart = t.Text.size();
  // At the end the text has scrolled so the caret sits at the last column before the right
  // padding.
  EXPECT_EQ(caretColumn(), std::vector<int>{60 - 1 - ui::kTextBoxPaddingPx});
}

TEST_F(Render, AMultiLineTextBoxShowsNoCaret) {
  ui::Window w(fonts_, 80, 40, "t");
  auto& t = w.Root().Add<ui::TextBox>();
  t.Move(0, 0, 80 * T, 40 * T);
  t.MultiLine = true;
  t.Text = "one two three four five";
  t.SelStart = 4;
  t.SelLength = 3;
  const Image unfocused = Paint(w);
  const Box text = Find(unfocused, [](std::uint32_t p) { return (p & 0xFF) < 0x60; }, 1, 1, 79, 39);
  // Taller than one line, so the text was wrapped.
  EXPECT_GT(text.bottom - text.top, fonts_->LineHeightPx(t.Font));  // wrapped onto two lines or more
  t.Focused = true;
  // Focus changes no pixel: a multi-line box draws neither caret nor highlight.
  EXPECT_EQ(Paint(w).pixels, unfocused.pixels);
}

TEST_F(Render, FontsMeasureWiderTextWiderAndEmptyTextAsNothing) {
  const ui::FontSpec regular{8, false, ui::Face::Sans};
  const ui::FontSpec bold{8, true, ui::Face::Sans};
  const ui::FontSpec big{16, false, ui::Face::Sans};
  EXPECT_EQ(fonts_->TextWidthPx(regular, ""), 0);
  EXPECT_GT(fonts_->TextWidthPx(regular, "W"), 0);
  EXPECT_GT(fonts_->TextWidthPx(regular, "WW"), fonts_->TextWidthPx(regular, "W"));
  EXPECT_GT(fonts_->TextWidthPx(bold, "bdnbdn"), fonts_->TextWidthPx(regular, "bdnbdn"));
  EXPECT_GT(fonts_->TextWidthPx(big, "W"), fonts_->TextWidthPx(regular, "W"));
  EXPECT_GT(fonts_->LineHeightPx(big), fonts_->LineHeightPx(regular));
  // 8 points at 96 dpi are 11 pixels; a line of Liberation Sans is a little more than that.
  EXPECT_GE(fonts_->LineHeightPx(regular), 11);
  EXPECT_LE(fonts_->LineHeightPx(regular), 15);
  // A two-byte UTF-8 character in the Symbol face measures wider than nothing.
  EXPECT_GT(fonts_->TextWidthPx({8, false, ui::Face::Symbol}, "\xC2\xA4"), 0);
}

TEST_F(Render, NarrowAndSqueezedLettersKeepTheirHeight) {
  const ui::FontSpec sans{8, true, ui::Face::Sans};
  const ui::FontSpec narrow{8, true, ui::Face::Narrow};
  // The fourth field, 67, squeezes the narrow face further.
  const ui::FontSpec squeezed{8, true, ui::Face::Narrow, 67};
  const char* text = "ROZEVU RERO";
  const int sansWidth = fonts_->TextWidthPx(sans, text);
  const int narrowWidth = fonts_->TextWidthPx(narrow, text);
  const int squeezedWidth = fonts_->TextWidthPx(squeezed, text);
  // Narrow is under 90% of Sans; squeezed lies between half and three quarters of narrow.
  EXPECT_LT(narrowWidth, sansWidth * 9 / 10);
  EXPECT_LT(squeezedWidth, narrowWidth * 3 / 4);
  EXPECT_GT(squeezedWidth, narrowWidth / 2);
  EXPECT_EQ(fonts_->LineHeightPx(squeezed), fonts_->LineHeightPx(narrow));
  auto ink = [](const ui::FontSpec& font) {
    Image img = Solid(120, 30, 0x000000);
    // The last four arguments are the clip area, here the whole 120x30 image.
    fonts_->DrawText(img, 2, 2, font, "ROZEVU RERO", 0xFFFFFF, 0, 0, 120, 30);
    return Find(img, [](std::uint32_t p) { return p != 0; });
  };
  const Box tall = ink(narrow);
  const Box thin = ink(squeezed);
  ASSERT_FALSE(tall.Empty());
  ASSERT_FALSE(thin.Empty());
  // Squeezing changes only the width: top and bottom of the ink match.
  EXPECT_EQ(thin.top, tall.top);
  EXPECT_EQ(thin.bottom, tall.bottom);
  EXPECT_LT(thin.right - thin.left, tall.right - tall.left);
}

TEST_F(Render, ACharacterTheSansFacesLackComesFromTheFallbackFace) {
  const char* star = "\xE2\x98\x85";  // not in Liberation Sans, in DejaVu Sans
  const ui::FontSpec sans{8, false, ui::Face::Sans};
  const ui::FontSpec narrow{8, false, ui::Face::Narrow};
  const ui::FontSpec dejaVu{8, false, ui::Face::Symbol};
  Image expected = Solid(30, 20, 0x000000);
  fonts_->DrawText(expected, 2, 2, dejaVu, star, 0xFFFFFF, 0, 0, 30, 20);
  ASSERT_FALSE(Find(expected, [](std::uint32_t p) { return p != 0; }).Empty());
  for (const ui::FontSpec& font : {sans, narrow}) {
    // The fallback letter measures the same as in the Symbol face, for both Sans and Narrow.
    EXPECT_EQ(fonts_->TextWidthPx(font, star), fonts_->TextWidthPx(dejaVu, star));
    Image img = Solid(30, 20, 0x000000);
    fonts_->DrawText(img, 2, 2, font, star, 0xFFFFFF, 0, 0, 30, 20);
    // The same letter at the same size; only the baseline may lie elsewhere.
    const Box got = Find(img, [](std::uint32_t p) { return p != 0; });
    const Box want = Find(expected, [](std::uint32_t p) { return p != 0; });
    EXPECT_EQ(got.right - got.left, want.right - want.left);
    EXPECT_EQ(got.bottom - got.top, want.bottom - want.top);
  }
}

TEST_F(Render, DrawTextStaysInsideTheClipRectangle) {
  const ui::FontSpec font{14, true, ui::Face::Sans};
  Image full = Solid(60, 30, 0x000000);
  fonts_->DrawText(full, 2, 2, font, "WWW", 0xFFFFFF, 0, 0, 60, 30);
  const Box all = Find(full, Ink);
  ASSERT_FALSE(all.Empty());
  Image clipped = Solid(60, 30, 0x000000);
  const int mid = (all.left + all.right) / 2;
  // The clip's left edge moves to the middle of the full drawing's ink.
  fonts_->DrawText(clipped, 2, 2, font, "WWW", 0xFFFFFF, mid, 0, 60, 30);
  const Box part = Find(clipped, Ink);
  EXPECT_EQ(part.left, mid);
  EXPECT_EQ(part.right, all.right);
  for (int y = 0; y < 30; ++y) {
    // Right of the clip edge the pixels match the unclipped drawing exactly.
    for (int x = mid; x < 60; ++x) EXPECT_EQ(clipped.At(x, y), full.At(x, y));
  }
  Image outside = Solid(60, 30, 0x000000);
  // The text lands wholly above and left of the image, so nothing is drawn even though the clip
  // area covers the image and more.
  fonts_->DrawText(outside, -100, -100, font, "WWW", 0xFFFFFF, -500, -500, 500, 500);
  EXPECT_TRUE(Find(outside, Ink).Empty());
}

}  // namespace
}  // namespace kv::render
