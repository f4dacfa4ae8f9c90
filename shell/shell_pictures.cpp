/*
 * Loads the four intro and launcher pictures from the program folder, each at the size its asset
 * entry names. The slots point into the result, so the loop fills it in place; the first failed
 * load returns its error.
 */
#include "shell/shell_pictures.h"

#include <string>

#include "assets/asset_files.h"

namespace kv::shell {


Result<ShellPictures> LoadShellPictures(const std::filesystem::path& programDir) {
  ShellPictures p;
  struct Slot {
    Image* image;
    const assets::PictureFile& file;
  };
  for (const Slot& s : {Slot{&p.introBackground, assets::kIntroBackground}, Slot{&p.introBlink1, assets::kIntroBlink1},
                        Slot{&p.introBlink2, assets::kIntroBlink2}, Slot{&p.logo, assets::kLauncherLogo}}) {
    auto img = LoadPictureSized(programDir / std::string(s.file.path), s.file.width, s.file.height);
    if (!img.ok()) return Result<ShellPictures>::Error(img.error());
    *s.image = std::move(img.value());
  }
  return p;
}

}  // namespace kv::shell
