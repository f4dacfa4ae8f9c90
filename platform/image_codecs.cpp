// Reading the BMP and GIF pictures the game ships with (and the PNG copies the browser build packs
// instead of the BMPs), and writing screenshots as PNG: stb_image decodes BMP, giflib GIF, and
// libpng reads and writes PNG. What is ours is what the libraries leave to
// their callers: stb_image reads zeros past the end of a cut-off file, so a BMP's layout is
// checked against the file's length first, and a GIF's first image is laid on its logical screen.
#include <gif_lib.h>
#include <png.h>
#include <stb/stb_image.h>

#include "platform/files.h"
#include "platform/image.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kv {
namespace {

// Larger pictures than this are taken as garbled headers rather than allocated.
constexpr std::int64_t kMaxSide = 16384;
constexpr std::int64_t kMaxPixels = 16LL * 1024 * 1024;

bool SizeIsSane(std::int64_t w, std::int64_t h) {
  return w > 0 && h > 0 && w <= kMaxSide && h <= kMaxSide && w * h <= kMaxPixels;
}

std::uint32_t Rgb(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
  return (static_cast<std::uint32_t>(r) << 16) | (static_cast<std::uint32_t>(g) << 8) | b;
}

// No picture of the game comes near this size; a bigger file is not read in whole.
constexpr std::size_t kMostPictureBytes = 64 * 1024 * 1024;

std::optional<std::uint32_t> LittleEndian(std::string_view data, std::size_t at, int bytes) {
  if (at > data.size() || data.size() - at < static_cast<std::size_t>(bytes)) return std::nullopt;
  std::uint32_t v = 0;
  for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | static_cast<std::uint8_t>(data[at + static_cast<std::size_t>(i)]);
  return v;
}

// What the headers say about the pixels: enough to tell an unsupported or cut-off file apart
// from one the library can decode.
struct BmpLayout {
  std::int64_t width = 0;
  std::int64_t height = 0;
  int bpp = 0;
  std::uint32_t compression = 0;
  std::uint32_t pixelsAt = 0;
};

constexpr std::uint32_t kBiRgb = 0;
constexpr std::uint32_t kBiBitfields = 3;

// The old 12-byte core header keeps 16-bit sizes and no compression; the later ones start alike.
std::optional<BmpLayout> ReadBmpLayout(std::string_view data) {
  const auto pixelsAt = LittleEndian(data, 10, 4);
  const auto infoSize = LittleEndian(data, 14, 4);
  if (!pixelsAt || !infoSize || data.size() - 14 < *infoSize) return std::nullopt;
  BmpLayout l;
  l.pixelsAt = *pixelsAt;
  if (*infoSize == 12) {
    l.width = *LittleEndian(data, 18, 2);
    l.height = *LittleEndian(data, 20, 2);
    l.bpp = static_cast<int>(*LittleEndian(data, 24, 2));
    return l;
  }
  const auto w = LittleEndian(data, 18, 4), h = LittleEndian(data, 22, 4);
  const auto bpp = LittleEndian(data, 28, 2), compression = LittleEndian(data, 30, 4);
  if (!compression) return std::nullopt;
  l.width = static_cast<std::int32_t>(*w);
  l.height = std::abs(static_cast<std::int64_t>(static_cast<std::int32_t>(*h)));  // negative: rows from the top
  l.bpp = static_cast<int>(*bpp);
  l.compression = *compression;
  return l;
}

struct StbFree {
  void operator()(stbi_uc* p) const { stbi_image_free(p); }
};

Result<Image> DecodeBmp(std::string_view data, const std::string& name) {
  using R = Result<Image>;
  const auto layout = ReadBmpLayout(data);
  if (!layout) return R::Error(name + ": truncated");
  const BmpLayout& l = *layout;
  const int bpp = l.bpp;
  if (bpp != 1 && bpp != 4 && bpp != 8 && bpp != 16 && bpp != 24 && bpp != 32) {
    return R::Error(name + ": unsupported BMP depth " + std::to_string(bpp));
  }
  if (l.compression != kBiRgb && !(l.compression == kBiBitfields && (bpp == 16 || bpp == 32))) {
    return R::Error(name + ": compressed BMP pictures are not supported");
  }
  if (!SizeIsSane(l.width, l.height)) return R::Error(name + ": bad BMP size");
  const std::int64_t stride = (l.width * bpp + 31) / 32 * 4;
  // The last row needs only its pixels, not its padding.
  const std::int64_t needed = stride * (l.height - 1) + (l.width * bpp + 7) / 8;
  if (l.pixelsAt > data.size() || static_cast<std::int64_t>(data.size() - l.pixelsAt) < needed) {
    return R::Error(name + ": truncated");
  }
  int w = 0, h = 0, channels = 0;
  const std::unique_ptr<stbi_uc, StbFree> rgb(stbi_load_from_memory(
      reinterpret_cast<const stbi_uc*>(data.data()), static_cast<int>(data.size()), &w, &h, &channels, 3));
  if (!rgb) return R::Error(name + ": unreadable BMP (" + stbi_failure_reason() + ")");
  Image img;
  img.width = w;
  img.height = h;
  img.pixels.resize(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
  const stbi_uc* p = rgb.get();
  for (std::uint32_t& out : img.pixels) {
    out = Rgb(p[0], p[1], p[2]);
    p += 3;
  }
  return img;
}

// giflib reads through this: the file's bytes, and whether a read ran past their end.
struct GifSource {
  std::string_view bytes;
  std::size_t at = 0;
  bool ranOut = false;
};

int ReadGifBytes(GifFileType* gif, GifByteType* to, int wanted) {
  auto& source = *static_cast<GifSource*>(gif->UserData);
  const std::size_t n = std::min(static_cast<std::size_t>(std::max(wanted, 0)), source.bytes.size() - source.at);
  std::memcpy(to, source.bytes.data() + source.at, n);
  source.at += n;
  if (n < static_cast<std::size_t>(wanted)) source.ranOut = true;
  return static_cast<int>(n);
}

struct GifClose {
  void operator()(GifFileType* gif) const {
    int ignored = 0;
    DGifCloseFile(gif, &ignored);
  }
};

Result<Image> GifError(const std::string& name, int code, const GifSource& source) {
  // giflib also stops at an end code that comes before the image is whole.
  if (source.ranOut || code == D_GIF_ERR_EOF_TOO_SOON) return Result<Image>::Error(name + ": truncated");
  switch (code) {
    case D_GIF_ERR_WRONG_RECORD:
      return Result<Image>::Error(name + ": corrupt GIF block");
    case D_GIF_ERR_IMAGE_DEFECT:
    case D_GIF_ERR_DATA_TOO_BIG:
    case D_GIF_ERR_READ_FAILED:  // what giflib says of a bad code size, the file not being over
      return Result<Image>::Error(name + ": corrupt GIF image data");
    default: {
      const char* why = GifErrorString(code);
      return Result<Image>::Error(name + ": unreadable GIF (" + (why != nullptr ? why : "unknown error") + ")");
    }
  }
}

std::vector<std::uint32_t> Colours(const ColorMapObject* map) {
  std::vector<std::uint32_t> colours;
  if (map == nullptr) return colours;
  for (int i = 0; i < map->ColorCount; ++i) {
    colours.push_back(Rgb(map->Colors[i].Red, map->Colors[i].Green, map->Colors[i].Blue));
  }
  return colours;
}

// Row order of an interlaced image: every 8th row from 0, every 8th from 4, every 4th from 2, every 2nd from 1.
std::vector<int> GifRowOrder(int height, bool interlaced) {
  std::vector<int> rows;
  rows.reserve(static_cast<std::size_t>(height));
  if (!interlaced) {
    for (int y = 0; y < height; ++y) rows.push_back(y);
    return rows;
  }
  constexpr std::array<std::array<int, 2>, 4> kPasses{{{0, 8}, {4, 8}, {2, 4}, {1, 2}}};
  for (const auto& pass : kPasses) {
    for (int y = pass[0]; y < height; y += pass[1]) rows.push_back(y);
  }
  return rows;
}

// The first image, laid on the logical screen filled with the background colour; a file that
// gives no screen size takes the image's.
Result<Image> DecodeGifImage(GifFileType* gif, const GifSource& source, const std::string& name) {
  if (DGifGetImageDesc(gif) == GIF_ERROR) return GifError(name, gif->Error, source);
  const GifImageDesc& f = gif->Image;
  if (!SizeIsSane(f.Width, f.Height)) return Result<Image>::Error(name + ": bad GIF image size");
  const std::vector<std::uint32_t> global = Colours(gif->SColorMap);
  const std::vector<std::uint32_t> palette = f.ColorMap != nullptr ? Colours(f.ColorMap) : global;
  Image img;
  img.width = gif->SWidth > 0 ? gif->SWidth : f.Width;
  img.height = gif->SHeight > 0 ? gif->SHeight : f.Height;
  // A screen that gives only one of its sides takes the other from the image: the two together
  // must still be a sane size.
  if (!SizeIsSane(img.width, img.height)) return Result<Image>::Error(name + ": bad GIF size");
  const auto backgroundIndex = static_cast<std::size_t>(gif->SBackGroundColor);
  img.pixels.assign(static_cast<std::size_t>(img.width) * static_cast<std::size_t>(img.height),
                    backgroundIndex < global.size() ? global[backgroundIndex] : 0);
  const std::vector<int> rows = GifRowOrder(f.Height, f.Interlace);
  std::vector<GifPixelType> line(static_cast<std::size_t>(f.Width));
  for (int i = 0; i < f.Height; ++i) {
    if (DGifGetLine(gif, line.data(), f.Width) == GIF_ERROR) return GifError(name, gif->Error, source);
    const int y = f.Top + rows[static_cast<std::size_t>(i)];
    if (y >= img.height) continue;
    for (int x = 0; x < f.Width && f.Left + x < img.width; ++x) {
      const GifPixelType index = line[static_cast<std::size_t>(x)];
      img.pixels[static_cast<std::size_t>(y) * img.width + f.Left + x] = index < palette.size() ? palette[index] : 0;
    }
  }
  return img;
}

Result<Image> DecodeGif(std::string_view data, const std::string& name) {
  GifSource source{data};
  int error = 0;
  const std::unique_ptr<GifFileType, GifClose> gif(DGifOpen(&source, ReadGifBytes, &error));
  if (!gif) return GifError(name, error, source);
  if (gif->SWidth != 0 && gif->SHeight != 0 && !SizeIsSane(gif->SWidth, gif->SHeight)) {
    return Result<Image>::Error(name + ": bad GIF size");
  }
  for (;;) {
    GifRecordType record = UNDEFINED_RECORD_TYPE;
    if (DGifGetRecordType(gif.get(), &record) == GIF_ERROR) return GifError(name, gif->Error, source);
    if (record == IMAGE_DESC_RECORD_TYPE) return DecodeGifImage(gif.get(), source, name);
    if (record == TERMINATE_RECORD_TYPE) return Result<Image>::Error(name + ": GIF holds no image");
    if (record != EXTENSION_RECORD_TYPE) return Result<Image>::Error(name + ": corrupt GIF block");
    int code = 0;
    GifByteType* block = nullptr;
    if (DGifGetExtension(gif.get(), &code, &block) == GIF_ERROR) return GifError(name, gif->Error, source);
    while (block != nullptr) {
      if (DGifGetExtensionNext(gif.get(), &block) == GIF_ERROR) return GifError(name, gif->Error, source);
    }
  }
}

bool StartsWith(std::string_view data, std::string_view magic) { return data.substr(0, magic.size()) == magic; }

constexpr std::string_view kPngSignature{"\x89PNG\r\n\x1a\n", 8};

// libpng's simple reader frees what it holds when told to, on every path.
struct PngReading {
  png_image png{};
  ~PngReading() { png_image_free(&png); }
};

Result<Image> DecodePng(std::string_view data, const std::string& name) {
  PngReading read;
  read.png.version = PNG_IMAGE_VERSION;
  if (png_image_begin_read_from_memory(&read.png, data.data(), data.size()) == 0) {
    return Result<Image>::Error(name + ": garbled PNG picture (" + read.png.message + ")");
  }
  if (!SizeIsSane(read.png.width, read.png.height)) {
    return Result<Image>::Error(name + ": PNG picture of an impossible size");
  }
  read.png.format = PNG_FORMAT_RGB;
  std::vector<std::uint8_t> rgb(PNG_IMAGE_SIZE(read.png));
  if (png_image_finish_read(&read.png, nullptr, rgb.data(), 0, nullptr) == 0) {
    return Result<Image>::Error(name + ": garbled PNG picture (" + read.png.message + ")");
  }
  Image img;
  img.width = static_cast<int>(read.png.width);
  img.height = static_cast<int>(read.png.height);
  img.pixels.reserve(rgb.size() / 3);
  for (std::size_t i = 0; i + 2 < rgb.size(); i += 3) img.pixels.push_back(Rgb(rgb[i], rgb[i + 1], rgb[i + 2]));
  return img;
}

// The picture's colours when there are at most 256 of them, for a colour-mapped PNG.
std::optional<std::vector<std::uint32_t>> FewColours(const Image& image) {
  std::vector<std::uint32_t> colours;
  for (const std::uint32_t p : image.pixels) {
    const auto at = std::lower_bound(colours.begin(), colours.end(), p);
    if (at != colours.end() && *at == p) continue;
    if (colours.size() == 256) return std::nullopt;
    colours.insert(at, p);
  }
  return colours;
}

}  // namespace

Result<Image> DecodePicture(std::string_view data, const std::string& name) {
  if (StartsWith(data, "BM")) return DecodeBmp(data, name);
  if (StartsWith(data, "GIF87a") || StartsWith(data, "GIF89a")) return DecodeGif(data, name);
  if (StartsWith(data, kPngSignature)) return DecodePng(data, name);
  return Result<Image>::Error(name + ": not a BMP, GIF or PNG picture");
}

Result<Image> LoadPicture(const std::filesystem::path& path) {
  const std::string name = path.string();
  const files::FileBytes read = files::ReadRegularFile(path, kMostPictureBytes);
  if (!read.ok()) return Result<Image>::Error("cannot open " + name);
  return DecodePicture(read.bytes, name);
}

Result<std::string> EncodePng(const Image& image, PngKind kind) {
  using R = Result<std::string>;
  if (image.width <= 0 || image.height <= 0 ||
      image.pixels.size() != static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height)) {
    return R::Error("no picture to encode");
  }
  png_image png{};
  png.version = PNG_IMAGE_VERSION;
  png.width = static_cast<png_uint_32>(image.width);
  png.height = static_cast<png_uint_32>(image.height);
  std::vector<std::uint8_t> samples;
  std::vector<std::uint8_t> colourMap;
  const auto colours = kind == PngKind::kCompact ? FewColours(image) : std::nullopt;
  if (colours) {
    png.format = PNG_FORMAT_RGB_COLORMAP;
    png.colormap_entries = static_cast<png_uint_32>(colours->size());
    for (const std::uint32_t c : *colours) {
      colourMap.insert(colourMap.end(), {static_cast<std::uint8_t>(c >> 16), static_cast<std::uint8_t>(c >> 8),
                                         static_cast<std::uint8_t>(c)});
    }
    samples.reserve(image.pixels.size());
    for (const std::uint32_t p : image.pixels) {
      samples.push_back(static_cast<std::uint8_t>(std::lower_bound(colours->begin(), colours->end(), p) -
                                                  colours->begin()));
    }
  } else {
    png.format = PNG_FORMAT_RGB;
    samples.reserve(image.pixels.size() * 3);
    for (const std::uint32_t p : image.pixels) {
      samples.insert(samples.end(), {static_cast<std::uint8_t>(p >> 16), static_cast<std::uint8_t>(p >> 8),
                                     static_cast<std::uint8_t>(p)});
    }
  }
  png_alloc_size_t size = PNG_IMAGE_PNG_SIZE_MAX(png);
  std::string bytes(size, '\0');
  if (png_image_write_to_memory(&png, bytes.data(), &size, 0, samples.data(), 0,
                                colours ? colourMap.data() : nullptr) == 0) {
    return R::Error(std::string("cannot encode the picture (") + png.message + ")");
  }
  bytes.resize(size);
  return bytes;
}

Result<bool> SavePng(const std::filesystem::path& path, const Image& image) {
  const auto png = EncodePng(image, PngKind::kTrueColour);
  if (!png.ok()) return Result<bool>::Error(path.string() + ": " + png.error());
  return files::WriteFileAtomically(path, png.value());
}

Result<Image> LoadPictureSized(const std::filesystem::path& path, int width, int height) {
  auto img = LoadPicture(path);
  if (!img.ok()) return img;
  if (img.value().width != width || img.value().height != height) {
    return Result<Image>::Error(path.string() + ": picture is " + std::to_string(img.value().width) + " x " +
                                std::to_string(img.value().height) + ", expected " + std::to_string(width) + " x " +
                                std::to_string(height));
  }
  return img;
}

}  // namespace kv
