#pragma once
// An off-screen layer of the playfield that remembers the places drawn on since it was last
// cleared. Clearing it, and laying it over the board, then touch only those places; every pixel
// still comes out exactly as with operations on the whole layer, since elsewhere the layer holds
// its clear colour: white, which AND leaves the board unchanged by, or black, likewise for OR.
#include <array>
#include <cstdint>

#include "platform/image.h"
#include "platform/raster.h"

namespace kv::subgame {

class Layer {
 public:
  // Past this many places in one drawing, the layer counts as drawn on all over.
  static constexpr int kMaxPlaces = 512;

  // A layer cleared to one colour.
  Layer(int width, int height, std::uint32_t clearRgb);
  // A layer cleared to a picture of its size (the board's background), which must outlive it.
  explicit Layer(const Image& background);

  const Image& image() const { return image_; }
  // For drawing that the layer does not do itself; Note the place drawn on.
  Image& pixels() { return image_; }
  void Note(int left, int top, int right, int bottom);

  void Clear();
  void And(const Image& source, int x, int y);
  void Or(const Image& source, int x, int y);
  // The pixels from (x0, y0) to (x1, y1), corners included.
  void Box(int x0, int y0, int x1, int y1, std::uint32_t rgb);
  // board = board AND this layer, or OR, the layer at the board's top-left corner.
  void AndOnto(Layer& board) const;
  void OrOnto(Layer& board) const;

 private:
  template <class Op>
  void Onto(Layer& board, Op op) const;

  Image image_;
  std::uint32_t clearRgb_ = 0;
  const Image* background_ = nullptr;
  std::array<raster::Area, kMaxPlaces> places_{};
  int count_ = 0;
  bool whole_ = false;
};

}  // namespace kv::subgame
