/*
 * Reads each sprite and its mask from the program folder at the sizes the asset table gives, then
 * the background. It stops at the first failure and returns its message. The static asserts tie
 * the asset table's length and its first explosion entry to the Sprite enum.
 */
#include "subgame/sub_pictures.h"

#include <string>

#include "assets/asset_files.h"

namespace kv::subgame {

static_assert(assets::kSubSprites.size() == static_cast<std::size_t>(Sprite::Count));
static_assert(assets::kSubExplosionFirst == static_cast<std::size_t>(Sprite::Exp0));

Result<SubPictures> LoadSubPictures(const std::filesystem::path& programDir) {
  SubPictures p;
  const auto load = [&programDir](const assets::PictureFile& file, Image& into) {
    auto img = LoadPictureSized(programDir / std::string(file.path), file.width, file.height);
    if (!img.ok()) return img.error();
    into = std::move(img.value());
    return std::string();
  };
  for (std::size_t i = 0; i < assets::kSubSprites.size(); ++i) {
    for (const std::string& error :
         {load(assets::kSubSprites[i].sprite, p.sprite[i]), load(assets::kSubSprites[i].mask, p.mask[i])}) {
      if (!error.empty()) return Result<SubPictures>::Error(error);
    }
  }
  if (std::string error = load(assets::kSubBackground, p.background); !error.empty()) {
    return Result<SubPictures>::Error(error);
  }
  return p;
}

}  // namespace kv::subgame
