#pragma once
// The submarine game's pictures, read once: every object's sprite (its colours on black) with its
// mask (black where the object is, white elsewhere), and the playfield's background.
#include <array>
#include <filesystem>

#include "platform/image.h"

namespace kv::subgame {

// In the order of the program folder's sprite files.
enum class Sprite : int {
  Ship,     // Facing 1
  Ship2,    // Facing 2
  Mine,     // a depth charge, and the ammunition icon
  Plane1,   // moving left
  Plane2,   // moving right
  Sub1,     // afloat, moving left
  Sub2,     // afloat, moving right
  Crash1,   // sinking, came from the right
  Crash2,   // sinking, came from the left
  Boss,
  Exp0,     // the explosion's four images follow one another
  Count = Exp0 + 4,
};

struct SubPictures {
  std::array<Image, static_cast<int>(Sprite::Count)> sprite;
  std::array<Image, static_cast<int>(Sprite::Count)> mask;
  Image background;  // 400 x 360, sky over sea

  const Image& SpriteOf(Sprite s) const { return sprite[static_cast<std::size_t>(s)]; }
  const Image& MaskOf(Sprite s) const { return mask[static_cast<std::size_t>(s)]; }
};

// A missing or wrongly sized picture is an error naming the file.
Result<SubPictures> LoadSubPictures(const std::filesystem::path& programDir);

}  // namespace kv::subgame
