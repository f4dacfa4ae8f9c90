#pragma once
// Writes 24-bit uncompressed BMP files, encoded by stb_image_write.
#include <filesystem>

#include "platform/image.h"

namespace kv::artgen {

// An error names the file.
Result<bool> WriteBmp24(const std::filesystem::path& path, const Image& image);

}  // namespace kv::artgen
