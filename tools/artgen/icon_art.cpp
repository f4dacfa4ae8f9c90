/*
 * Draws the desktop icon at four times the target size on a Canvas: a shaded disc, a trim ring, a
 * few stars and the hero's jet. Each 4x4 block is then averaged into one pixel, with alpha taken
 * from its coverage. WriteIcons repeats this for each size in kIconSizes, reorders the ARGB words
 * into the RGBA bytes stb expects, encodes a PNG in memory and writes it atomically. A size that
 * fails is reported on stderr, and the remaining sizes are still written.
 */
#include "tools/artgen/icon_art.h"

#include <stb/stb_image_write.h>

#include <algorithm>
#include <cstdio>
#include <string>

#include "platform/files.h"
#include "tools/artgen/shapes.h"
#include "tools/artgen/ship_art.h"

namespace kv::artgen {
namespace {

// Drawn this many times larger and then averaged down, so that even the smallest size has
// smooth edges against whatever the desktop puts behind it.
constexpr int kSamples = 4;

// A few stars, as fractions of the icon's size.
constexpr std::array<Pt, 6> kStars{{{0.22f, 0.26f}, {0.78f, 0.2f}, {0.16f, 0.62f}, {0.84f, 0.58f}, {0.3f, 0.84f},
                                    {0.7f, 0.86f}}};

// Clamps to 0..1 and rounds to the nearest byte: 0.5 gives 0.5*255+0.5 = 128.
std::uint8_t Byte(float v) { return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }

void Append(void* bytes, void* data, int size) {
  static_cast<std::string*>(bytes)->append(static_cast<const char*>(data), static_cast<std::size_t>(size));
}

}  // namespace

std::vector<std::uint32_t> DrawIcon(int size) {
  // For size 16, big is 64 and half is 32.
  const int big = size * kSamples;
  const float half = static_cast<float>(big) / 2;
  Canvas c(big, big);
  const Pt centre{half, half};
  const Rgb deep = Hex(0x0A0F24), near = Hex(0x1C2A58);
  // The disc leaves half a target pixel of margin at the edge, and its colour goes from near at
  // the centre to deep at the rim.
  Fill(c, Circle{centre, half - kSamples * 0.5f}, [&](float x, float y) {
    const float d = std::hypot(x - half, y - half) / half;
    return Mix(near, deep, std::min(d, 1.0f));
  });
  // The outer radius matches the disc; the inner edge lies 1.5 target pixels plus 3% of half
  // further in.
  FillFlat(c, Ring{centre, half - kSamples * 1.5f - half * 0.03f, half - kSamples * 0.5f}, Hex(kHeroTrim));
  for (const Pt& s : kStars) {
    // The radius is at least one canvas pixel: at size 16, half*0.025 is 0.8, which is raised to
    // 1.
    FillFlat(c, Circle{{s.x * static_cast<float>(big), s.y * static_cast<float>(big)}, std::max(1.0f, half * 0.025f)},
             Hex(0xDDE8FF));
  }
  // At size 16 the jet is 39x46, stamped at (12, 8), which is centred and then lifted by big/40 =
  // 1 pixel.
  const int w = big * 62 / 100, h = big * 72 / 100;
  c.Stamp(DrawJet({kHeroHull, kHeroTrim, kHeroCanopy, true, 0.8f}, w, h), (big - w) / 2, (big - h) / 2 - big / 40);

  std::vector<std::uint32_t> out(static_cast<std::size_t>(size) * static_cast<std::size_t>(size));
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      Rgb sum;
      float cover = 0;
      for (int j = 0; j < kSamples; ++j) {
        for (int i = 0; i < kSamples; ++i) {
          sum = sum + c.At(x * kSamples + i, y * kSamples + j);
          cover += c.Solid(x * kSamples + i, y * kSamples + j);
        }
      }
      // The canvas mixes over black, so its colours carry their coverage already.
      const Rgb colour = cover > 0 ? sum * (1 / cover) : Rgb{};
      // If all 16 samples are half covered, cover is 8 and alpha is 0.5.
      const float alpha = cover / (kSamples * kSamples);
      out[static_cast<std::size_t>(y) * static_cast<std::size_t>(size) + static_cast<std::size_t>(x)] =
          std::uint32_t{Byte(alpha)} << 24 | std::uint32_t{Byte(colour.r)} << 16 | std::uint32_t{Byte(colour.g)} << 8 |
          Byte(colour.b);
    }
  }
  return out;
}

bool WriteIcons(const std::filesystem::path& dir) {
  bool ok = true;
  for (const int size : kIconSizes) {
    const std::vector<std::uint32_t> argb = DrawIcon(size);
    std::vector<std::uint8_t> rgba;
    rgba.reserve(argb.size() * 4);
    for (const std::uint32_t p : argb) {
      rgba.insert(rgba.end(), {static_cast<std::uint8_t>(p >> 16), static_cast<std::uint8_t>(p >> 8),
                               static_cast<std::uint8_t>(p), static_cast<std::uint8_t>(p >> 24)});
    }
    std::string png;
    const std::string name = std::to_string(size) + "x" + std::to_string(size);
    const std::filesystem::path file = dir / name / "apps" / "korvane.png";
    std::error_code ec;
    // The error_code overload reports failure through ec instead of throwing.
    std::filesystem::create_directories(file.parent_path(), ec);
    // Four bytes per pixel, so each row is size*4 bytes long.
    if (stbi_write_png_to_func(Append, &png, size, size, 4, rgba.data(), size * 4) == 0) {
      std::fprintf(stderr, "kv_artgen: %s: cannot encode the icon\n", file.c_str());
      ok = false;
      // The remaining sizes are still drawn; ok stays false, so the call reports failure.
      continue;
    }
    if (auto written = files::WriteFileAtomically(file, png); !written.ok()) {
      std::fprintf(stderr, "kv_artgen: %s\n", written.error().c_str());
      ok = false;
    }
  }
  return ok;
}

}  // namespace kv::artgen
