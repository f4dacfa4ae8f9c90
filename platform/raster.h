#pragma once
// Raster operations on pictures the game keeps in memory: clears, bitwise AND and OR of one
// picture into another, and small boxes. Everything is clipped to the target, so a sprite half
// off the edge draws its visible half.
#include <cstdint>

#include "platform/image.h"

namespace kv::raster {

// A picture of the given size; its pixels are set aside once, here.
Image Blank(int width, int height, std::uint32_t rgb);

// The smallest part of a sprite that holds all its pixels that are not black, with its origin
// set so that it draws where the whole picture would (black being left out wherever a sprite is
// drawn). An all-black picture keeps nothing. Only for pictures drawn as sprites: And, Or and
// StretchOr use every pixel and take no origin.
Image WithoutBlackEdges(const Image& sprite);

void Fill(Image& target, std::uint32_t rgb);
// target = target AND source, the source's top-left corner at (x, y) of the target.
void And(Image& target, const Image& source, int x, int y);
// target = target OR source, likewise.
void Or(Image& target, const Image& source, int x, int y);
// The pixels from (x0, y0) to (x1, y1), corners included, set to rgb.
void Box(Image& target, int x0, int y0, int x1, int y1, std::uint32_t rgb);

// A half-open area of pixels: right and bottom are the first column and row outside it.
struct Area {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
};
// The same operations on one area of two pictures laid at the same place: the source's pixel
// (x, y) goes with the target's pixel (x, y). Clipped to both pictures.
void CopyArea(Image& target, const Image& source, const Area& area);
void AndArea(Image& target, const Image& source, const Area& area);
void OrArea(Image& target, const Image& source, const Area& area);
void FillArea(Image& target, const Area& area, std::uint32_t rgb);

// The pixel at (x, y), or nothing when the point lies outside the picture.
inline bool Inside(const Image& image, int x, int y) { return x >= 0 && y >= 0 && x < image.width && y < image.height; }

}  // namespace kv::raster
