/*
 * Loads the picture lists of one game from the graphic folder under the program folder, each
 * picture at the size the game's list specification gives it, plus a title picture, an equipment
 * picture and an optional menu background. PictureFile decides for each list whether its pictures
 * come from the game's own folder or from the main folder. Shareable compares two games list by
 * list, so LoadImageSet can reuse another set's loaded vector through the shared pointer instead
 * of reading the same files twice. Picture then looks pictures up by list and 1-based number.
 */
#include "shooter/frontend/image_set.h"

#include <cstdio>
#include <iostream>
#include <string>

#include "platform/raster.h"

namespace kv::shooter {

// Both indexes are checked: a list outside 0 to kImageListCount-1, a list never filled, or a
// number outside 1 to the list's size gives nullptr; picture 1 is element 0.
const Image* ImageSet::Picture(int list, int picture) const {
  if (list < 0 || list >= kImageListCount) return nullptr;
  const auto& pics = lists[static_cast<std::size_t>(list)];
  if (pics == nullptr || picture < 1 || picture > static_cast<int>(pics->size())) return nullptr;
  return &(*pics)[static_cast<std::size_t>(picture - 1)];
}

std::filesystem::path PictureFile(const std::filesystem::path& programDir, const GameDefinition& def, int list,
                                  int picture) {
  // The extra game keeps only the lists that differ in its own folder.
  const bool own = def.lists == &kMainImageLists || ExtraListIsOwn(list);
  char name[32];
  // For list 3, picture 12 this gives img03_12.bmp.
  std::snprintf(name, sizeof name, "img%02d_%d.bmp", list, picture);
  return programDir / "graphic" / (own ? std::string(def.imageFolder) : std::string("main")) / name;
}

static Result<Image> LoadSized(const std::filesystem::path& file, PixelSize want) {
  return LoadPictureSized(file, want.w, want.h);
}

// The other set already holds this list from the very same files at the very same sizes.
static bool Shareable(const std::filesystem::path& programDir, const GameDefinition& def, int list,
                      const ImageSet& other, const GameDefinition& otherDef) {
  const auto i = static_cast<std::size_t>(list);
  const ImageListSpec& spec = (*def.lists)[i];
  const ImageListSpec& theirs = (*otherDef.lists)[i];
  // An unloaded list in the other set, or a different picture count, rules out sharing at once.
  if (other.lists[i] == nullptr || spec.count != theirs.count) return false;
  for (int p = 1; p <= spec.count; ++p) {
    if (spec.PictureAt(p) != theirs.PictureAt(p)) return false;
    // Equal sizes are not enough: both games must resolve each picture to the same path, which
    // happens when both take it from the main folder or from one shared image folder.
    if (PictureFile(programDir, def, list, p) != PictureFile(programDir, otherDef, list, p)) return false;
  }
  return true;
}

Result<ImageSet> LoadImageSet(const std::filesystem::path& programDir, const GameDefinition& def,
                              const ImageSet* shareWith) {
  ImageSet set;
  set.spec = def.lists;
  for (int list = 0; list < kImageListCount; ++list) {
    const auto i = static_cast<std::size_t>(list);
    // Sharing needs the other set's definition, which is filled in only after all of that set's
    // lists have loaded.
    if (shareWith != nullptr && shareWith->definition != nullptr &&
        Shareable(programDir, def, list, *shareWith, *shareWith->definition)) {
      set.lists[i] = shareWith->lists[i];
      continue;
    }
    const ImageListSpec& spec = (*def.lists)[i];
    auto pics = std::make_shared<std::vector<Image>>();
    pics->reserve(static_cast<std::size_t>(spec.count));
    for (int p = 1; p <= spec.count; ++p) {
      auto img = LoadSized(PictureFile(programDir, def, list, p), spec.PictureAt(p));
      // The first picture that fails ends the whole load with that picture's error, so no partly
      // loaded set is returned.
      if (!img.ok()) return Result<ImageSet>::Error(img.error());
      // The animations are mostly black around their middle: a third of the memory without it.
      pics->push_back(ListDrawnOnlyAsSprites(list) ? raster::WithoutBlackEdges(img.value()) : std::move(img.value()));
    }
    set.lists[i] = std::move(pics);
  }
  set.definition = &def;
  const auto folder = programDir / "graphic" / std::string(def.imageFolder);
  // The title and equipment pictures come from the game's own folder at fixed sizes, and either
  // one failing fails the set.
  auto title = LoadSized(folder / "title.bmp", {120, 180});
  if (!title.ok()) return Result<ImageSet>::Error(title.error());
  set.title = std::move(title.value());
  auto equip = LoadSized(folder / "equip.bmp", {76, 80});
  if (!equip.ok()) return Result<ImageSet>::Error(equip.error());
  set.equip = std::move(equip.value());

  auto bg = LoadPicture(programDir / "graphic" / "menubg.gif");
  // The menu background is the only picture loaded at its file's own size, and its failure only
  // logs and leaves hasMenuBackground false.
  if (bg.ok()) {
    set.menuBackground = std::move(bg.value());
    set.hasMenuBackground = true;
  } else {
    std::cerr << "korvane: menu background not loaded (" << bg.error() << "); the menus stand on black\n";
  }
  return set;
}

}  // namespace kv::shooter
