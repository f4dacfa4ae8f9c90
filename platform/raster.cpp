/*
 * Draws on Images whose pixels are stored row after row, so pixel (x, y) sits at index y * width +
 * x. Combine puts the source at an offset in the target, while CombineArea pairs pixels at the
 * same coordinates in both. Each routine first clips its rectangle to the pictures and then writes
 * only inside that range. Box takes inclusive corners, and FillArea turns a half-open Area into
 * those corners.
 */
#include "platform/raster.h"

#include <algorithm>
#include <cstddef>

namespace kv::raster {

namespace {

// Applies op to every pixel of the target that the source covers at (x, y).
template <class Op>
void Combine(Image& target, const Image& source, int x, int y, Op op) {
  // The loops cover the overlap of the placed source and the target. For example, a 10-wide source
  // at x = -4 on a 100-wide target gives left 0 and right 6, and target column tx reads source
  // column tx + 4. When there is no overlap, the loops run zero times.
  const int left = std::max(x, 0);
  const int top = std::max(y, 0);
  const int right = std::min(x + source.width, target.width);
  const int bottom = std::min(y + source.height, target.height);
  for (int ty = top; ty < bottom; ++ty) {
    std::uint32_t* dst = target.pixels.data() + static_cast<std::ptrdiff_t>(ty) * target.width;
    // ty starts at no less than y, so the source row ty - y is never negative.
    const std::uint32_t* src = source.pixels.data() + static_cast<std::ptrdiff_t>(ty - y) * source.width;
    for (int tx = left; tx < right; ++tx) dst[tx] = op(dst[tx], src[tx - x]);
  }
}

// Applies op to every pixel of the area, the source's pixel with the target's at the same place.
template <class Op>
void CombineArea(Image& target, const Image& source, const Area& area, Op op) {
  const int left = std::max(area.left, 0);
  const int top = std::max(area.top, 0);
  // The same coordinates index both pictures, so the area is clipped to the smaller of the two as
  // well as to the target.
  const int right = std::min({area.right, target.width, source.width});
  const int bottom = std::min({area.bottom, target.height, source.height});
  for (int y = top; y < bottom; ++y) {
    std::uint32_t* dst = target.pixels.data() + static_cast<std::ptrdiff_t>(y) * target.width;
    const std::uint32_t* src = source.pixels.data() + static_cast<std::ptrdiff_t>(y) * source.width;
    for (int x = left; x < right; ++x) dst[x] = op(dst[x], src[x]);
  }
}

}  // namespace

Image Blank(int width, int height, std::uint32_t rgb) {
  Image image;
  image.width = width;
  image.height = height;
  image.pixels.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), rgb);
  return image;
}

Image WithoutBlackEdges(const Image& sprite) {
  // The bounds start inverted, so the first pixel that is not black sets all four of them.
  int left = sprite.width, top = sprite.height, right = 0, bottom = 0;
  for (int y = 0; y < sprite.height; ++y) {
    for (int x = 0; x < sprite.width; ++x) {
      if (sprite.At(x, y) == 0) continue;
      left = std::min(left, x);
      right = std::max(right, x + 1);
      top = std::min(top, y);
      bottom = std::max(bottom, y + 1);
    }
  }
  Image part;
  // If no pixel was found, right stays at or below left and the result is a default Image.
  if (right <= left) return part;
  part.width = right - left;
  part.height = bottom - top;
  // The origin moves by the amount cropped, so the part still draws where the whole sprite would.
  part.originX = sprite.originX + left;
  part.originY = sprite.originY + top;
  part.pixels.reserve(static_cast<std::size_t>(part.width) * static_cast<std::size_t>(part.height));
  for (int y = top; y < bottom; ++y) {
    const auto row = sprite.pixels.begin() + static_cast<std::ptrdiff_t>(y) * sprite.width;
    part.pixels.insert(part.pixels.end(), row + left, row + right);
  }
  return part;
}

void Fill(Image& target, std::uint32_t rgb) { std::fill(target.pixels.begin(), target.pixels.end(), rgb); }

void And(Image& target, const Image& source, int x, int y) {
  Combine(target, source, x, y, [](std::uint32_t d, std::uint32_t s) { return d & s; });
}

void Or(Image& target, const Image& source, int x, int y) {
  Combine(target, source, x, y, [](std::uint32_t d, std::uint32_t s) { return d | s; });
}

void Box(Image& target, int x0, int y0, int x1, int y1, std::uint32_t rgb) {
  const int left = std::max(std::min(x0, x1), 0);
  const int top = std::max(std::min(y0, y1), 0);
  // The + 1 makes the far corner inclusive.
  const int right = std::min(std::max(x0, x1) + 1, target.width);
  const int bottom = std::min(std::max(y0, y1) + 1, target.height);
  for (int y = top; y < bottom; ++y) {
    std::uint32_t* row = target.pixels.data() + static_cast<std::ptrdiff_t>(y) * target.width;
    // The max keeps the fill range from going negative when the box lies wholly left or right of
    // the target.
    std::fill(row + left, row + std::max(left, right), rgb);
  }
}

void CopyArea(Image& target, const Image& source, const Area& area) {
  CombineArea(target, source, area, [](std::uint32_t, std::uint32_t s) { return s; });
}

void AndArea(Image& target, const Image& source, const Area& area) {
  CombineArea(target, source, area, [](std::uint32_t d, std::uint32_t s) { return d & s; });
}

void OrArea(Image& target, const Image& source, const Area& area) {
  CombineArea(target, source, area, [](std::uint32_t d, std::uint32_t s) { return d | s; });
}

void FillArea(Image& target, const Area& area, std::uint32_t rgb) {
  // An empty area must stop here. Box would swap reversed corners: an area with left 5 and right 5
  // would otherwise fill columns 4 and 5.
  if (area.right <= area.left || area.bottom <= area.top) return;
  Box(target, area.left, area.top, area.right - 1, area.bottom - 1, rgb);
}

}  // namespace kv::raster
