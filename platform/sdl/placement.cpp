/*
 * Computes one nearest-neighbour mapping between picture and window pixels and uses it both ways.
 * PlacePicture fixes the centred rectangle. WindowToPicture maps a window point back by floor
 * division. ScalePicture fills screen pixels with the same x * size / shown rounding, so a pixel
 * drawn and a point clicked agree.
 */
#include "platform/sdl/placement.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstring>

namespace kv::sdl {

Placement PlacePicture(int pictureWidth, int pictureHeight, int windowWidth, int windowHeight) {
  if (pictureWidth <= 0 || pictureHeight <= 0 || windowWidth <= 0 || windowHeight <= 0) return {};
  const int whole = std::min(windowWidth / pictureWidth, windowHeight / pictureHeight);
  int width = pictureWidth * whole;
  int height = pictureHeight * whole;
  const long long window = static_cast<long long>(windowWidth) * windowHeight;
  // More than a quarter of the window empty: keep the shape instead of the whole factor.
  if (whole == 0 || 4LL * width * height < 3 * window) {
    const double factor = std::min(static_cast<double>(windowWidth) / pictureWidth,
                                   static_cast<double>(windowHeight) / pictureHeight);
    // Clamping keeps rounding from overrunning the window and keeps a tiny picture at least one
    // pixel in size.
    width = std::clamp(static_cast<int>(std::lround(pictureWidth * factor)), 1, windowWidth);
    height = std::clamp(static_cast<int>(std::lround(pictureHeight * factor)), 1, windowHeight);
  }
  return Placement{(windowWidth - width) / 2, (windowHeight - height) / 2, width, height};
}

void WindowToPicture(const Placement& p, int pictureWidth, int pictureHeight, int wx, int wy, int& px, int& py) {
  if (p.width <= 0 || p.height <= 0) {
    px = wx;
    py = wy;
    return;
  }
  // Floor division, so that a point left of or above the picture stays negative.
  const auto scaled = [](int offset, int picture, int shown) {
    const long long n = static_cast<long long>(offset) * picture;
    // Example: offset -1 with picture 640 and shown 1280 gives -((640+1279)/1280) = -1, where
    // plain division would give 0 and put the point inside.
    return static_cast<int>(n >= 0 ? n / shown : -((-n + shown - 1) / shown));
  };
  px = scaled(wx - p.x, pictureWidth, p.width);
  py = scaled(wy - p.y, pictureHeight, p.height);
}

void ScalePicture(const Image& picture, const Placement& shown, const render::Rect& area, const PixelTarget& target) {
  const int w = picture.width;
  const int h = picture.height;
  if (w <= 0 || h <= 0 || shown.width <= 0 || shown.height <= 0) return;
  assert(shown.x >= 0 && shown.y >= 0 && shown.x + shown.width <= target.width &&
         shown.y + shown.height <= target.height);
  // The first screen column (row) whose picture column (row) is n or beyond.
  const auto firstShowing = [](int n, int shownSize, int size) {
    // This is the ceiling of n*shownSize/size. With width 640 shown at 1000, picture column 1
    // starts at screen column 2, since screen column 1 maps to column 0.
    return static_cast<int>((static_cast<long long>(n) * shownSize + size - 1) / size);
  };
  const int x0 = firstShowing(std::clamp(area.left, 0, w), shown.width, w);
  const int x1 = firstShowing(std::clamp(area.right, 0, w), shown.width, w);
  const int y0 = firstShowing(std::clamp(area.top, 0, h), shown.height, h);
  const int y1 = firstShowing(std::clamp(area.bottom, 0, h), shown.height, h);
  if (x0 >= x1 || y0 >= y1) return;
  const auto rowAt = [&](int y) {
    return target.pixels + static_cast<std::ptrdiff_t>(shown.y + y) * target.stride + shown.x;
  };
  int lastSource = -1;
  for (int y = y0; y < y1; ++y) {
    const int sy = static_cast<int>(static_cast<long long>(y) * h / shown.height);
    std::uint32_t* row = rowAt(y);
    // Rows that show the same picture row are copies of the first.
    if (sy == lastSource) {
      // Copies the row above, already drawn within this y range, so each picture row is stepped
      // through only once.
      std::memcpy(row + x0, rowAt(y - 1) + x0, static_cast<std::size_t>(x1 - x0) * sizeof(std::uint32_t));
      continue;
    }
    lastSource = sy;
    const std::uint32_t* from = picture.pixels.data() + static_cast<std::ptrdiff_t>(sy) * w;
    // x * w / shown.width, stepped without a division per pixel.
    const long long step = static_cast<long long>(x0) * w;
    int sx = static_cast<int>(step / shown.width);
    int rest = static_cast<int>(step % shown.width);
    for (int x = x0; x < x1; ++x) {
      row[x] = from[sx];
      rest += w;
      // A loop rather than one step, as w can exceed shown.width when the picture is shown
      // smaller, so one screen pixel then skips several picture pixels.
      while (rest >= shown.width) {
        rest -= shown.width;
        ++sx;
      }
    }
  }
}

}  // namespace kv::sdl
