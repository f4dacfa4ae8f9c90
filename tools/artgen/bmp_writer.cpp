/*
 * Unpacks each pixel into three bytes: bits 16–23 first, then 8–15, then 0–7, dropping the top
 * byte. stb_image_write encodes these bytes as a 24-bit BMP into a string in memory, and only a
 * finished encoding is passed to the atomic file write.
 */
#include "tools/artgen/bmp_writer.h"

#include <stb/stb_image_write.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/files.h"

namespace kv::artgen {
namespace {

// This is stb's write callback, whose context is the std::string that gathers the encoded output.
void Append(void* bytes, void* data, int size) {
  static_cast<std::string*>(bytes)->append(static_cast<const char*>(data), static_cast<std::size_t>(size));
}

}  // namespace

Result<bool> WriteBmp24(const std::filesystem::path& path, const Image& image) {
  std::vector<std::uint8_t> rgb;
  rgb.reserve(image.pixels.size() * 3);
  for (const std::uint32_t p : image.pixels) {
    rgb.insert(rgb.end(), {static_cast<std::uint8_t>(p >> 16), static_cast<std::uint8_t>(p >> 8),
                           static_cast<std::uint8_t>(p)});
  }
  std::string bytes;
  if (stbi_write_bmp_to_func(Append, &bytes, image.width, image.height, 3, rgb.data()) == 0) {
    return Result<bool>::Error(path.string() + ": cannot encode the picture");
  }
  return files::WriteFileAtomically(path, bytes);
}

}  // namespace kv::artgen
