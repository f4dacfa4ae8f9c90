/*
 * Builds a 256-entry giflib colour map from the palette, then streams a screen descriptor, one
 * image descriptor and each row of indices into a string through giflib's output callback, and
 * writes the finished bytes atomically. WriteGif checks the dimensions and the index count before
 * any encoding, and every encoder failure becomes the same error naming the file.
 */
#include "tools/artgen/gif_writer.h"

#include <gif_lib.h>

#include <memory>
#include <optional>
#include <string>

#include "platform/files.h"

namespace kv::artgen {
namespace {

// UserData is the string handed to EGifOpen, and returning size reports every byte as written.
int Append(GifFileType* gif, const GifByteType* data, int size) {
  static_cast<std::string*>(gif->UserData)->append(reinterpret_cast<const char*>(data), static_cast<std::size_t>(size));
  return size;
}

// Lets the unique_ptr free the colour map on every return path of EncodeGif, the early ones
// included.
struct MapFree {
  void operator()(ColorMapObject* map) const { GifFreeMapObject(map); }
};

// Splits each 0x00RRGGBB entry into red, green and blue bytes; EncodeGif treats a null result as
// failure.
std::unique_ptr<ColorMapObject, MapFree> ColourMap(const std::array<std::uint32_t, 256>& palette) {
  std::array<GifColorType, 256> colours{};
  for (std::size_t i = 0; i < palette.size(); ++i) {
    colours[i] = {static_cast<GifByteType>(palette[i] >> 16), static_cast<GifByteType>(palette[i] >> 8),
                  static_cast<GifByteType>(palette[i])};
  }
  return std::unique_ptr<ColorMapObject, MapFree>(GifMakeMapObject(static_cast<int>(colours.size()), colours.data()));
}

std::optional<std::string> EncodeGif(const IndexedPicture& picture) {
  const auto map = ColourMap(picture.palette);
  std::string bytes;
  int error = 0;
  GifFileType* gif = EGifOpen(&bytes, Append, &error);
  // A writer that opened while the map failed is still closed here, so nothing is left open on
  // this path.
  if (gif == nullptr || map == nullptr) {
    if (gif != nullptr) EGifCloseFile(gif, &error);
    return std::nullopt;
  }
  // giflib takes the rows as writable, though it only reads them.
  std::vector<GifPixelType> indices(picture.indices.begin(), picture.indices.end());
  const int w = picture.width;
  // Colour resolution 8 and background index 0; the image covers the whole screen, is not
  // interlaced, and passes no local map, so the global map applies.
  bool ok = EGifPutScreenDesc(gif, w, picture.height, 8, 0, map.get()) != GIF_ERROR &&
            EGifPutImageDesc(gif, 0, 0, w, picture.height, false, nullptr) != GIF_ERROR;
  // Stops at the first failed row; row y starts at y*w, so in a 3x2 picture row 1 starts at index
  // 3.
  for (int y = 0; ok && y < picture.height; ++y) {
    ok = EGifPutLine(gif, indices.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(w), w) != GIF_ERROR;
  }
  // Closing writes the trailer and frees the writer, whatever went before.
  ok = EGifCloseFile(gif, &error) != GIF_ERROR && ok;
  if (!ok) return std::nullopt;
  return bytes;
}

}  // namespace

Result<bool> WriteGif(const std::filesystem::path& path, const IndexedPicture& picture) {
  // Multiplied in size_t, so a large width times height is compared without int overflow; zero or
  // negative sizes never reach the encoder.
  const std::size_t count = static_cast<std::size_t>(picture.width) * static_cast<std::size_t>(picture.height);
  const auto bytes = picture.width > 0 && picture.height > 0 && picture.indices.size() == count
                         ? EncodeGif(picture)
                         : std::nullopt;
  if (!bytes) return Result<bool>::Error(path.string() + ": cannot encode the picture");
  return files::WriteFileAtomically(path, *bytes);
}

}  // namespace kv::artgen
