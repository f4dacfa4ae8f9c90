// A picture file as the game loads it: any bytes give a picture or a one-line error.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/image.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const std::filesystem::path file =
      std::filesystem::temp_directory_path() / ("kv_picture_fuzz_" + std::to_string(::getpid()) + ".bmp");
  {
    // A plain write: the harness's own scratch file needs no flushing to the disk.
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    if (!out) return 0;
  }
  auto picture = kv::LoadPicture(file);
  if (picture.ok()) {
    const kv::Image& image = picture.value();
    if (image.width <= 0 || image.height <= 0 ||
        image.pixels.size() != static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height)) {
      __builtin_trap();
    }
  } else if (picture.error().empty() || picture.error().find('\n') != std::string::npos) {
    __builtin_trap();
  }
  return 0;
}
