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

}  // namespace
}  // namespace kv::sdl
