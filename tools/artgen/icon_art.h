#pragma once
// The program's icon for the desktop's menus: the hero's ship climbing through a round patch of
// space, in the sizes of the icon theme, as PNG with transparency.
#include <array>
#include <cstdint>
#include <filesystem>
#include <vector>

namespace kv::artgen {

inline constexpr std::array<int, 8> kIconSizes{16, 32, 48, 64, 128, 192, 256, 512};

// size x size pixels, row by row, each 0xAARRGGBB.
std::vector<std::uint32_t> DrawIcon(int size);

// Writes DIR/<n>x<n>/apps/korvane.png for every size.
bool WriteIcons(const std::filesystem::path& dir);

}  // namespace kv::artgen
