#pragma once
// A 64-bit fingerprint of everything a window's picture is painted from. Two equal
// fingerprints mean the same picture, so the screen is redrawn only when it changes.
#include <cstdint>
#include <vector>

#include "platform/render/painter.h"
#include "platform/ui.h"

namespace kv::render {

std::uint64_t PictureFingerprint(const ui::Window& window);

// Remembers what every element of a window was painted from and where, and tells, at each
// update, the part of the window whose picture may have changed since the last one.
class DamageTracker {
 public:
  // The whole window the first time, or when the window's elements or size change.
  Rect Update(const ui::Window& window);

 private:
  struct Entry {
    std::uint64_t hash;
    Rect rect;
  };
  static void Walk(const ui::Element& e, int originX, int originY, std::vector<Entry>& out);
  static Rect Union(const Rect& a, const Rect& b);

  std::vector<Entry> entries_;
  Rect size_;
};

}  // namespace kv::render
