// HiScore.txt's first line as the game reads the stored score from it.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "shooter/frontend/report.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  volatile kv::i64 score = kv::shooter::ReportHighScore(text);
  (void)score;
  return 0;
}
