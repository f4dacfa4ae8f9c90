/*
 * Writes every picture file below the program folder. This covers the numbered sprite lists in
 * graphic/main and graphic/extra, the title and equipment pictures with the menu backdrop GIF, the
 * intro pictures, the launcher logo, the portrait, and the sub game's sprites with their masks.
 * WritePictures chains the steps with &&, so the first failure stops all that follow. Each failure
 * is printed on stderr with a kv_artgen prefix. Files listed in assets carry their expected size,
 * and a drawing of any other size is refused.
 */
#include "tools/artgen/picture_files.h"

#include <cstdio>
#include <string>

#include "assets/asset_files.h"
#include "shooter/content/sprite_catalogue.h"
#include "tools/artgen/bmp_writer.h"
#include "tools/artgen/gif_writer.h"
#include "tools/artgen/list_art.h"
#include "tools/artgen/scene_art.h"
#include "tools/artgen/sub_art.h"

namespace kv::artgen {
namespace {

namespace fs = std::filesystem;

// The list number is padded to two digits and the picture number is not: list 3, picture 12 gives
// img03_12.bmp.
std::string ListPictureName(int list, int picture) {
  char name[32];
  std::snprintf(name, sizeof name, "img%02d_%d.bmp", list, picture);
  return name;
}

// A folder that already exists is not an error; any other failure is printed with the system's
// message.
bool MakeFolder(const fs::path& dir) {
  std::error_code ec;
  fs::create_directories(dir, ec);
  if (!ec) return true;
  std::fprintf(stderr, "kv_artgen: cannot make %s: %s\n", dir.string().c_str(), ec.message().c_str());
  return false;
}

// The printed error already names the file, so nothing is added to it.
bool Written(const Result<bool>& written) {
  if (written.ok()) return true;
  std::fprintf(stderr, "kv_artgen: %s\n", written.error().c_str());
  return false;
}

// The parent folder is made for every file, so nested paths from the asset tables need no separate
// setup.
bool Write(const fs::path& path, const Image& image) {
  if (!MakeFolder(path.parent_path())) return false;
  return Written(WriteBmp24(path, image));
}

// Writes nothing on a mismatch: a 100x100 drawing for a 98x100 entry prints both sizes and returns
// false.
bool Write(const fs::path& programDir, const assets::PictureFile& file, const Image& image) {
  if (image.width != file.width || image.height != file.height) {
    std::fprintf(stderr, "kv_artgen: %s drawn at %d x %d instead of %d x %d\n", std::string(file.path).c_str(),
                 image.width, image.height, file.width, file.height);
    return false;
  }
  return Write(programDir / file.path, image);
}

// Pictures are numbered from 1 to count; the first failed file stops the whole walk.
bool WriteLists(const fs::path& graphic) {
  for (int list = 0; list < shooter::kImageListCount; ++list) {
    const auto i = static_cast<std::size_t>(list);
    for (int p = 1; p <= shooter::kMainImageLists[i].count; ++p) {
      if (!Write(graphic / "main" / ListPictureName(list, p), MainListPicture(list, p))) return false;
    }
    // Lists without pictures of their own in the extra set get no files in graphic/extra.
    if (!shooter::ExtraListIsOwn(list)) continue;
    for (int p = 1; p <= shooter::kExtraImageLists[i].count; ++p) {
      if (!Write(graphic / "extra" / ListPictureName(list, p), ExtraListPicture(list, p))) return false;
    }
  }
  return true;
}

// Where the game lays its pictures, in pixels of the menu layers, whose background picture
// starts at their top-left corner: the title picture, the extra game's title symbol over it,
// and the equipment screen's ship.
constexpr int kTitleLeft = 104, kTitleTop = 48;
constexpr int kSymbolLeft = 136, kSymbolTop = 112;
// The symbol's offset inside the title picture is (136-104, 112-48) = (32, 64), as used for
// rivalSymbol below.
constexpr int kEquipLeft = 216, kEquipTop = 64;

// A single menu background serves as the backdrop for the title and equipment pictures and is also
// written as menubg.gif, so those pictures are drawn over the same pixels the GIF holds at these
// offsets.
bool WriteShooterPictures(const fs::path& graphic) {
  const TitleLook hero{0x3060B0, 0x7A90B8, 0x3050A0, 0x60D0FF};
  const TitleLook rival{0xB04030, 0x9A9A9E, 0x505058, 0xFF5040};
  const IndexedPicture menu = DrawMenuBackground();
  const Backdrop title{&menu, kTitleLeft, kTitleTop}, equip{&menu, kEquipLeft, kEquipTop};
  constexpr int kSymbolList = 21;
  // The symbol is taken from the same list that WriteLists writes for list 21: the extra one when
  // it is own, otherwise the main one.
  const Image symbol = shooter::ExtraListIsOwn(kSymbolList) ? ExtraListPicture(kSymbolList, 1)
                                                            : MainListPicture(kSymbolList, 1);
  const Overlay rivalSymbol{&symbol, kSymbolLeft - kTitleLeft, kSymbolTop - kTitleTop};
  // The main title gets an empty Overlay and the extra title gets the rival's symbol; || stops at
  // the first failed write.
  if (!Write(graphic / "main" / "title.bmp", DrawTitle(hero, title, Overlay{})) ||
      !Write(graphic / "main" / "equip.bmp", DrawEquipmentShip(hero, equip)) ||
      !Write(graphic / "extra" / "title.bmp", DrawTitle(rival, title, rivalSymbol)) ||
      !Write(graphic / "extra" / "equip.bmp", DrawEquipmentShip(rival, equip))) {
    return false;
  }
  return Written(WriteGif(graphic / "menubg.gif", menu));
}

bool WriteSubPictures(const fs::path& programDir) {
  // The order must match assets::kSubSprites entry by entry; the static_assert checks only the
  // count.
  const Image sprites[] = {DrawSubShip(false), DrawSubShip(true),    DrawDepthCharge(),    DrawPlane(false),
                           DrawPlane(true),    DrawSubmarine(false), DrawSubmarine(true),  DrawSinkingSub(false),
                           DrawSinkingSub(true), DrawBossSub(),      DrawSplash(0),        DrawSplash(1),
                           DrawSplash(2),      DrawSplash(3)};
  static_assert(std::size(sprites) == assets::kSubSprites.size());
  for (std::size_t i = 0; i < assets::kSubSprites.size(); ++i) {
    // Each sprite is written before its mask, which MaskOf derives from the same drawing.
    if (!Write(programDir, assets::kSubSprites[i].sprite, sprites[i]) ||
        !Write(programDir, assets::kSubSprites[i].mask, MaskOf(sprites[i]))) {
      return false;
    }
  }
  return Write(programDir, assets::kSubBackground, DrawSeaBackground());
}

}  // namespace

bool WritePictures(const fs::path& programDir, const render::Fonts* fonts) {
  // Both list folders are made before anything else; a failure here skips every picture.
  const fs::path graphic = programDir / "graphic";
  return MakeFolder(graphic / "main") && MakeFolder(graphic / "extra") && WriteLists(graphic) &&
         WriteShooterPictures(graphic) && Write(programDir, assets::kIntroBackground, DrawIntroBackground()) &&
         Write(programDir, assets::kIntroBlink1, DrawBlinkPicture(1)) &&
         Write(programDir, assets::kIntroBlink2, DrawBlinkPicture(2)) &&
         Write(programDir, assets::kLauncherLogo, DrawLogo(fonts)) &&
         Write(programDir, assets::kPianoPortrait, DrawPortrait()) && WriteSubPictures(programDir);
}

}  // namespace kv::artgen
