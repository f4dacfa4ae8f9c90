/*
 * Draws on the layer's image and records each touched rectangle, clipped to the image. Clear and
 * the Onto operations then work only on those rectangles, or on everything once too many were
 * recorded.
 */
#include "subgame/layer.h"

#include <algorithm>

namespace kv::subgame {

Layer::Layer(int width, int height, std::uint32_t clearRgb)
    : image_(raster::Blank(width, height, clearRgb)), clearRgb_(clearRgb) {}

Layer::Layer(const Image& background) : image_(background), background_(&background) {}

// Clipped first. An empty area is dropped, and the 513th place switches the layer to whole_.
void Layer::Note(int left, int top, int right, int bottom) {
  left = std::max(left, 0);
  top = std::max(top, 0);
  right = std::min(right, image_.width);
  bottom = std::min(bottom, image_.height);
  if (whole_ || left >= right || top >= bottom) return;
  if (count_ == kMaxPlaces) {
    whole_ = true;
    return;
  }
  places_[static_cast<std::size_t>(count_++)] = raster::Area{left, top, right, bottom};
}

void Layer::Clear() {
  const auto restore = [this](const raster::Area& a) {
    if (background_ != nullptr) {
      // The background picture is copied back over the area; a plain layer is filled with its
      // colour.
      raster::CopyArea(image_, *background_, a);
    } else {
      raster::FillArea(image_, a, clearRgb_);
    }
  };
  if (whole_) {
    restore(raster::Area{0, 0, image_.width, image_.height});
  } else {
    for (int i = 0; i < count_; ++i) restore(places_[static_cast<std::size_t>(i)]);
  }
  count_ = 0;
  whole_ = false;
}

void Layer::And(const Image& source, int x, int y) {
  raster::And(image_, source, x, y);
  Note(x, y, x + source.width, y + source.height);
}

void Layer::Or(const Image& source, int x, int y) {
  raster::Or(image_, source, x, y);
  Note(x, y, x + source.width, y + source.height);
}

void Layer::Box(int x0, int y0, int x1, int y1, std::uint32_t rgb) {
  raster::Box(image_, x0, y0, x1, y1, rgb);
  // Corners are included, hence the +1: Box(3, 5, 1, 2) notes 1, 2 to 4, 6.
  Note(std::min(x0, x1), std::min(y0, y1), std::max(x0, x1) + 1, std::max(y0, y1) + 1);
}

// Overlapping places are combined twice, which AND and OR do not mind.
template <class Op>
void Layer::Onto(Layer& board, Op op) const {
  const auto lay = [&](const raster::Area& a) {
    op(board.image_, image_, a);
    // Noted on the board too, so that the board's own Clear restores it.
    board.Note(a.left, a.top, a.right, a.bottom);
  };
  if (whole_) {
    lay(raster::Area{0, 0, image_.width, image_.height});
  } else {
    for (int i = 0; i < count_; ++i) lay(places_[static_cast<std::size_t>(i)]);
  }
}

void Layer::AndOnto(Layer& board) const { Onto(board, raster::AndArea); }
void Layer::OrOnto(Layer& board) const { Onto(board, raster::OrArea); }

}  // namespace kv::subgame
