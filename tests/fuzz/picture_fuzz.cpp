// A picture file's bytes as the game decodes them: any bytes give a picture or a one-line error.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/image.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  auto picture = kv::DecodePicture(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz");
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
