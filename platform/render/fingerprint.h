#pragma once
// A 64-bit fingerprint of everything a window's picture is painted from. Two equal
// fingerprints mean the same picture, so the screen is redrawn only when it changes.
#include <cstdint>

#include "platform/ui.h"

namespace kv::render {

std::uint64_t PictureFingerprint(const ui::Window& window);

}  // namespace kv::render
