#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "platform/sdl/screen_window.h"

namespace kv::sdl {
namespace {

TEST(InitialScaleTest, TakesTheLargestWholeFactorThatFitsWithItsFrame) {
  struct Case {
    int clientW, clientH, usableW, usableH, scale;
  };
  for (const Case c : {Case{320, 240, 1920, 1040, 4}, Case{480, 360, 1920, 1040, 2},
                       // 640 x 3 + frame would fit the width, 480 x 3 does not fit the height.
                       Case{640, 480, 3840, 1400, 2}, Case{640, 480, 1280, 1024, 1},
                       // A window larger than the desktop is still shown, at its own size.
                       Case{2000, 1500, 1280, 1024, 1},
                       // Exactly at the edge: the frame must fit too.
                       Case{300, 200, 932, 664, 3}, Case{300, 200, 931, 664, 2}, Case{300, 200, 932, 663, 2}}) {
    EXPECT_EQ(InitialScale(c.clientW, c.clientH, c.usableW, c.usableH), c.scale)
        << c.clientW << "x" << c.clientH << " on " << c.usableW << "x" << c.usableH;
  }
}

TEST(PlacePictureTest, WholeFactorsUnlessAQuarterWouldBeEmptyThenTheShapeIsKept) {
  struct Case {
    int windowW, windowH;
    Placement expected;
  };
  for (const Case c : {
           // Exactly 2x: fills the window.
           Case{656, 866, {0, 0, 656, 866}},
           // A little larger than 2x: whole factor, centred, little left empty.
           Case{700, 900, {22, 17, 656, 866}},
           // A maximised 1366 x 768 desktop: 1x would leave 86 % empty, so the largest size
           // of the same shape: 768 / 433 of the picture.
           Case{1366, 705, {416, 0, 534, 705}},
           // Smaller than the picture: shrunk to fit, shape kept.
           Case{164, 500, {0, 141, 164, 217}},
       }) {
    const Placement p = PlacePicture(328, 433, c.windowW, c.windowH);
    EXPECT_EQ(p.x, c.expected.x) << c.windowW << "x" << c.windowH;
    EXPECT_EQ(p.y, c.expected.y) << c.windowW << "x" << c.windowH;
    EXPECT_EQ(p.width, c.expected.width) << c.windowW << "x" << c.windowH;
    EXPECT_EQ(p.height, c.expected.height) << c.windowW << "x" << c.windowH;
  }
}

TEST(PlacePictureTest, AtTheQuarterLineTheWholeFactorStillWins) {
  // 100 x 100 at 1x in a 100 x 133 window leaves 24.8 % empty: whole factor.
  const Placement whole = PlacePicture(100, 100, 100, 133);
  EXPECT_EQ(whole.width, 100);
  // In 100 x 134, 25.4 %: the shape is kept (here the same size, the width binds).
  const Placement kept = PlacePicture(100, 100, 134, 134);
  EXPECT_EQ(kept.width, 134);
  EXPECT_EQ(kept.height, 134);
}

TEST(WindowToPictureTest, MapsWindowPixelsBackThroughTheScalingAndTheBars) {
  const Placement p{416, 0, 534, 705};  // 328 x 433 shown at about 1.63
  int x = 0;
  int y = 0;
  WindowToPicture(p, 328, 433, 416, 0, x, y);
  EXPECT_EQ(x, 0);
  EXPECT_EQ(y, 0);
  WindowToPicture(p, 328, 433, 416 + 533, 704, x, y);
  EXPECT_EQ(x, 327);
  EXPECT_EQ(y, 432);
  // In the left bar: left of the picture, never column 0.
  WindowToPicture(p, 328, 433, 415, 10, x, y);
  EXPECT_LT(x, 0);
  WindowToPicture(p, 328, 433, 416 + 534, 10, x, y);
  EXPECT_EQ(x, 328);
}

// Every screen pixel of the area drawn shows the picture pixel the mouse mapping gives for it,
// and not one pixel outside the area is touched: at whole factors (the only ones redrawn in
// part), enlarged by a fraction, and shrunk.
TEST(ScalePictureTest, DrawsExactlyTheAreasPixelsAsTheMouseMapsThem) {
  Image picture;
  picture.width = 13;
  picture.height = 7;
  for (int i = 0; i < picture.width * picture.height; ++i) picture.pixels.push_back(static_cast<std::uint32_t>(i + 1));
  constexpr std::uint32_t kUntouched = 0xABCDEF;
  struct Case {
    Placement shown;
    render::Rect area;
  };
  for (const Case c : {Case{{0, 0, 13, 7}, {0, 0, 13, 7}},       // 1x, all of it
                       Case{{3, 2, 39, 21}, {0, 0, 13, 7}},      // 3x, with bars
                       Case{{3, 2, 39, 21}, {4, 1, 9, 5}},       // 3x, a part inside
                       Case{{0, 0, 26, 14}, {12, 6, 13, 7}},     // 2x, the last pixel alone
                       Case{{1, 0, 30, 16}, {0, 0, 13, 7}},      // enlarged by a fraction
                       Case{{1, 0, 30, 16}, {5, 2, 8, 4}},       // and part of it
                       Case{{2, 1, 9, 5}, {0, 0, 13, 7}}}) {     // shrunk
    const int tw = c.shown.x + c.shown.width + 2;
    const int th = c.shown.y + c.shown.height + 1;
    const int stride = tw + 3;
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(stride) * th, kUntouched);
    ScalePicture(picture, c.shown, c.area, PixelTarget{pixels.data(), tw, th, stride});
    int drawn = 0;
    for (int y = 0; y < th; ++y) {
      for (int x = 0; x < stride; ++x) {
        int px = 0;
        int py = 0;
        WindowToPicture(c.shown, picture.width, picture.height, x, y, px, py);
        const bool inArea = x < tw && x >= c.shown.x && x < c.shown.x + c.shown.width && y >= c.shown.y &&
                            y < c.shown.y + c.shown.height && px >= c.area.left && px < c.area.right &&
                            py >= c.area.top && py < c.area.bottom;
        const std::uint32_t got = pixels[static_cast<std::size_t>(y) * stride + x];
        const std::uint32_t want = inArea ? picture.At(px, py) : kUntouched;
        drawn += inArea ? 1 : 0;
        ASSERT_EQ(got, want) << "at " << x << "," << y << " shown " << c.shown.width << "x" << c.shown.height
                             << "+" << c.shown.x << "+" << c.shown.y << ", area from " << c.area.left << ","
                             << c.area.top;
      }
    }
    EXPECT_GT(drawn, 0);
  }
}

}  // namespace
}  // namespace kv::sdl
