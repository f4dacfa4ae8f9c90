#pragma once
// Where a window's picture stands in its on-screen window, and the picture scaled there: one
// mapping, nearest neighbour, for the screen, the screenshot as shown and the mouse.
#include <cstdint>

#include "platform/image.h"
#include "platform/render/painter.h"

namespace kv::sdl {

// Where the picture goes in a window of the given size: the largest whole factor that fits, or,
// when that would leave more than a quarter of the window empty, the largest size that keeps
// the picture's shape. Centred, in window pixels.
struct Placement {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
};
Placement PlacePicture(int pictureWidth, int pictureHeight, int windowWidth, int windowHeight);
// A point of the window in picture pixels (outside the picture gives values outside it).
void WindowToPicture(const Placement& p, int pictureWidth, int pictureHeight, int wx, int wy, int& px, int& py);

// Pixels owned elsewhere, 0x00RRGGBB, rows `stride` pixels apart.
struct PixelTarget {
  std::uint32_t* pixels = nullptr;
  int width = 0;
  int height = 0;
  int stride = 0;
};

// Draws the screen pixels that show the given area of the picture (in picture pixels) when it
// stands at `shown` (which lies within the target): each screen pixel takes the picture pixel
// WindowToPicture gives for it.
void ScalePicture(const Image& picture, const Placement& shown, const render::Rect& area, const PixelTarget& target);

}  // namespace kv::sdl
