#pragma once
// The pictures of one shooter window, loaded from the program folder at start-up and checked
// against the catalogue. Sizes used by the rules always come from the catalogue, never from
// the files.
#include <array>
#include <filesystem>
#include <memory>
#include <vector>

#include "platform/image.h"
#include "shooter/content/game_definition.h"

namespace kv::shooter {

struct ImageSet {
  const ImageSetSpec* spec = nullptr;
  const GameDefinition* definition = nullptr;  // whose pictures these are
  // A list the extra game takes over unchanged is shared with the main game's set.
  std::array<std::shared_ptr<const std::vector<Image>>, kImageListCount> lists;
  Image title;  // the title layer's picture
  Image equip;  // the equipment layer's ship picture
  Image menuBackground;
  bool hasMenuBackground = false;

  // Picture `picture` (1-based) of list `list`, or nullptr for a number the list does not hold.
  const Image* Picture(int list, int picture) const;
};

// The file that holds picture `picture` of list `list` for this game.
std::filesystem::path PictureFile(const std::filesystem::path& programDir, const GameDefinition& def, int list,
                                  int picture);

// Loads every picture; a missing or wrongly sized file is an error naming the file.
// A menu background that will not load is not: the menus then stand on black.
// Lists read from the same files as a list of `shareWith` are taken from it, not loaded twice.
Result<ImageSet> LoadImageSet(const std::filesystem::path& programDir, const GameDefinition& def,
                              const ImageSet* shareWith = nullptr);

}  // namespace kv::shooter
