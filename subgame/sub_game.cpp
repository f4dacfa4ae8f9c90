#include "subgame/sub_game.h"

#include "platform/raster.h"

namespace kv::subgame {

namespace {

constexpr std::uint32_t kBlack = 0x000000;
constexpr std::uint32_t kWhite = 0xFFFFFF;
constexpr int kSignWidth = 49;
constexpr int kSignHeight = 21;

}  // namespace

SubGame::SubGame(const SubPictures& pictures, const ui::TextMetrics& text, SubHooks hooks)
    : pictures_(pictures),
      text_(text),
      hooks_(std::move(hooks)),
      board_(pictures.background),
      pic1_(kLayerWidth, kLayerHeight, kBlack),
      pic2_(kLayerWidth, kLayerHeight, kWhite),
      pic3_(kLayerWidth, kLayerHeight, kWhite),
      picSign_(raster::Blank(kSignWidth, kSignHeight, kBlack)),
      picSignM_(raster::Blank(kSignWidth, kSignHeight, kWhite)) {}

// Every game begins the same way, also a second one in the same run of the program.
void SubGame::Start() {
  s = SubState{};
  rng.Seed(hooks_.seedValue ? hooks_.seedValue() : 0);
  s.Facing = static_cast<std::uint8_t>(WholePart(rng.Next() * 2) + 1);
  over_ = false;
  ticks_ = 0;
  ammoCounter_ = 0;
  spawnCounter_ = 0;
  PaintBoard();
}

}  // namespace kv::subgame
