/*
 * Formats values with nlohmann's dump: compact, non-ASCII kept as is, invalid UTF-8 replaced.
 */
#include "tools/headless/json_line.h"

namespace kv::headless {

std::string JsonLine(const Json& value) {
  return value.dump(-1, ' ', false, Json::error_handler_t::replace);
}

Json Ints(std::initializer_list<long long> values) { return Json::array_t(values.begin(), values.end()); }

}  // namespace kv::headless
