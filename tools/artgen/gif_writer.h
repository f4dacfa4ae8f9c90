#pragma once
// Writes a single-image GIF with a 256-colour global table, encoded by giflib.
#include <array>
#include <cstdint>
#include <filesystem>
#include <vector>

#include "platform/image.h"

namespace kv::artgen {

struct IndexedPicture {
  int width = 0;
  int height = 0;
  std::array<std::uint32_t, 256> palette{};  // 0x00RRGGBB
  std::vector<std::uint8_t> indices;          // row by row from the top
};

// An error names the file.
Result<bool> WriteGif(const std::filesystem::path& path, const IndexedPicture& picture);

}  // namespace kv::artgen
