#pragma once
// The runner's JSON values: objects keep their fields in the order they are set, and each value
// is written out on one line.
#include <initializer_list>
#include <iterator>
#include <string>

#include <nlohmann/json.hpp>

namespace kv::headless {

using Json = nlohmann::ordered_json;

// The value as one line of compact JSON, UTF-8 as it stands; bytes that are not UTF-8 become
// U+FFFD rather than stopping the run.
std::string JsonLine(const Json& value);

// An array of whole numbers.
Json Ints(std::initializer_list<long long> values);

template <class Range>
Json IntArray(const Range& values) {
  Json::array_t array;
  array.reserve(std::size(values));
  for (const auto v : values) array.emplace_back(static_cast<long long>(v));
  return array;
}

}  // namespace kv::headless
