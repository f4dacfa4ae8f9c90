// kv_artgen <program-dir>: draws every picture and makes every sound and tune of the program
// folder. kv_artgen --icons <dir>: draws the program's icons for the desktop into an icon theme's
// folders. The output depends on nothing but this program, byte for byte.
#include <cstdio>
#include <filesystem>
#include <future>
#include <string_view>

#include "platform/render/render.h"
#include "tools/artgen/icon_art.h"
#include "tools/artgen/picture_files.h"
#include "tools/artgen/sound_files.h"

int main(int argc, char** argv) {
  if (argc == 3 && std::string_view(argv[1]) == "--icons") return kv::artgen::WriteIcons(argv[2]) ? 0 : 1;
  if (argc != 2) {
    std::fprintf(stderr, "usage: kv_artgen <program-dir> | --icons <dir>\n");
    return 2;
  }
  const std::filesystem::path programDir = argv[1];
  auto fonts = kv::render::Fonts::Load();
  if (!fonts.ok()) std::fprintf(stderr, "kv_artgen: no fonts (%s); the logo gets no lettering\n", fonts.error().c_str());
  const kv::render::Fonts* lettering = fonts.ok() ? fonts.value().get() : nullptr;
  // Sound and pictures share nothing, so they are made side by side.
  auto sounds = std::async(std::launch::async, [&programDir] { return kv::artgen::WriteSounds(programDir); });
  const bool pictures = kv::artgen::WritePictures(programDir, lettering);
  return pictures && sounds.get() ? 0 : 1;
}
