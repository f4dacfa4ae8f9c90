// custom.cfg as the game reads it: any bytes give eight values within their ranges.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/files.h"
#include "shooter/frontend/config.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const kv::shooter::ConfigRead read = kv::shooter::ParseConfig(kv::files::WithoutByteOrderMark(text));
  for (const auto volume : read.values.volumes) {
    if (volume < 0 || volume > 100) __builtin_trap();
  }
  return 0;
}
