/*
 * Draws pixels, filled rectangles, one-pixel frames, picture copies with optional black keying and
 * a nearest-neighbour stretch ORed in, all into one target held by reference. Every call
 * intersects with the caller's clip first and then indexes rows as y * width + x without checking
 * the target's own size, so the clip must lie inside the target.
 */
#include "platform/render/painter.h"

namespace kv::render {
namespace {

// One row of a sprite with black left out. The rows never overlap; saying so lets the compiler
// turn the select into vector code, which matters with hundreds of sprites a frame.
void KeyedRow(const std::uint32_t* __restrict src, std::uint32_t* __restrict dst, int n) {
  // A zero source pixel keeps the destination's value; any other source pixel overwrites it.
  for (int i = 0; i < n; ++i) dst[i] = src[i] != 0 ? src[i] : dst[i];
}

}  // namespace

void Painter::Pixel(int x, int y, std::uint32_t rgb, const Rect& clip) const {
  if (clip.Contains(x, y)) target_.pixels[static_cast<std::size_t>(y) * target_.width + x] = rgb;
}

void Painter::Fill(const Rect& r, std::uint32_t rgb, const Rect& clip) const {
  const Rect c = r.Intersect(clip);
  if (c.Empty()) return;
  for (int y = c.top; y < c.bottom; ++y) {
    std::uint32_t* row = target_.pixels.data() + static_cast<std::size_t>(y) * target_.width;
    std::fill(row + c.left, row + c.right, rgb);
  }
}

void Painter::Outline(const Rect& r, std::uint32_t rgb, const Rect& clip) const {
  if (r.Empty()) return;
  // Top and bottom rows span the full width and the side columns overlap them at the corners; for
  // {0, 0, 4, 3} that is rows y 0 and 2 over x 0 to 3, and columns x 0 and 3.
  Fill({r.left, r.top, r.right, r.top + 1}, rgb, clip);
  Fill({r.left, r.bottom - 1, r.right, r.bottom}, rgb, clip);
  Fill({r.left, r.top, r.left + 1, r.bottom}, rgb, clip);
  Fill({r.right - 1, r.top, r.right, r.bottom}, rgb, clip);
}

void Painter::Blit(const Image& image, int x, int y, bool skipBlack, const Rect& clip) const {
  x += image.originX;
  y += image.originY;
  const Rect c = Rect{x, y, x + image.width, y + image.height}.Intersect(clip);
  if (c.Empty()) return;
  for (int ty = c.top; ty < c.bottom; ++ty) {
    // Row ty - y and column c.left - x of the picture, so clipping on the left or top skips that
    // many source pixels.
    const std::uint32_t* src = image.pixels.data() + static_cast<std::size_t>(ty - y) * image.width + (c.left - x);
    std::uint32_t* dst = target_.pixels.data() + static_cast<std::size_t>(ty) * target_.width + c.left;
    const int n = c.right - c.left;
    if (!skipBlack) {
      std::copy(src, src + n, dst);
      continue;
    }
    KeyedRow(src, dst, n);
  }
}

void Painter::StretchOr(const Image& image, int x, int y, int w, int h, int srcW, int srcH, const Rect& clip) const {
  if (w <= 0 || h <= 0 || srcW <= 0 || srcH <= 0) return;
  const Rect c = Rect{x, y, x + w, y + h}.Intersect(clip);
  for (int ty = c.top; ty < c.bottom; ++ty) {
    // The product is formed in 64 bits so it cannot overflow int; for h 20, srcH 10 and ty - y 7,
    // sy is 3.
    const int sy = static_cast<int>(static_cast<long long>(ty - y) * srcH / h);
    if (sy >= image.height) continue;
    std::uint32_t* dst = target_.pixels.data() + static_cast<std::size_t>(ty) * target_.width;
    for (int tx = c.left; tx < c.right; ++tx) {
      const int sx = static_cast<int>(static_cast<long long>(tx - x) * srcW / w);
      if (sx < image.width) dst[tx] |= image.At(sx, sy);
    }
  }
}

}  // namespace kv::render
