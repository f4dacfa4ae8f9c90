#pragma once
// How a replay's lines are split into words and its numbers read: single blanks between words,
// plain decimal (or hexadecimal) digits with no plus sign.
#include <charconv>
#include <string_view>
#include <system_error>

namespace kv::shell {

class Words {
 public:
  explicit Words(std::string_view line) : rest_(line) {}
  bool Next(std::string_view& word) {
    if (done_) return false;
    const auto blank = rest_.find(' ');
    word = rest_.substr(0, blank);
    if (blank == std::string_view::npos) {
      done_ = true;
    } else {
      rest_.remove_prefix(blank + 1);
    }
    return !word.empty();
  }
  bool AtEnd() const { return done_; }

 private:
  std::string_view rest_;
  bool done_ = false;
};

template <class T>
bool Number(std::string_view word, T& out, int base = 10) {
  if (word.empty() || word.front() == '+') return false;
  const auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), out, base);
  return ec == std::errc() && end == word.data() + word.size();
}

}  // namespace kv::shell
