/*
 * Turns an InputRecord into one line, "t window kind a b", and back. InputList keeps its records
 * as such lines, appends one on each push_back, and parses each line again only when an iterator
 * reaches it. An iterator is identified by the offset where its line starts, so begin is 0 and end
 * is the text's length.
 */
#include "shell/input_list.h"

#include <algorithm>
#include <array>
#include <charconv>

#include "shell/replay_words.h"

namespace kv::shell {

namespace {

// The order must match InputRecord::Kind, because a name's index is cast to the enum and back.
constexpr std::array<std::string_view, 8> kKindNames{"down", "up", "press", "mdown", "mmove", "mup", "click", "close"};

template <class T>
void AppendNumber(std::string& text, T v) {
  // 24 characters hold any 64-bit integer in decimal: 20 digits and a sign.
  char digits[24];
  const auto [end, ec] = std::to_chars(digits, digits + sizeof digits, v);
  text.append(digits, end);
}

}  // namespace

bool ParseInputLine(std::string_view line, InputRecord& out) {
  Words words(line);
  std::string_view t, window, kind, a, b;
  // Exactly five words: fewer, or a sixth word, fail.
  if (!words.Next(t) || !words.Next(window) || !words.Next(kind) || !words.Next(a) || !words.Next(b) || !words.AtEnd())
    return false;
  const auto name = std::find(kKindNames.begin(), kKindNames.end(), kind);
  if (name == kKindNames.end()) return false;
  out.kind = static_cast<InputRecord::Kind>(name - kKindNames.begin());
  return Number(t, out.t) && Number(window, out.window) && Number(a, out.a) && Number(b, out.b);
}

void AppendInputLine(std::string& text, const InputRecord& e) {
  AppendNumber(text, e.t);
  text += ' ';
  AppendNumber(text, e.window);
  text += ' ';
  text += kKindNames[static_cast<std::size_t>(e.kind)];
  text += ' ';
  AppendNumber(text, e.a);
  text += ' ';
  AppendNumber(text, e.b);
  text += '\n';
}

// Reads the first line at once, so dereferencing begin gives the first record; an offset equal to
// the text's size is end, with nothing parsed.
InputList::Iterator::Iterator(std::string_view text, std::size_t at) : text_(text), next_(at) { ++*this; }

// Reads the line at next_ and moves there.
InputList::Iterator& InputList::Iterator::operator++() {
  at_ = next_;
  if (at_ >= text_.size()) return *this;
  const std::size_t end = text_.find('\n', at_);
  ParseInputLine(text_.substr(at_, end - at_), current_);
  // For "5 0 down 1 2\n" at 0, end is 12 and next_ is 13, the text's size, so the next ++ makes
  // at_ equal to end().
  next_ = end + 1;
  return *this;
}

InputList InputList::FromCheckedLines(std::string lines, std::size_t count) {
  InputList list;
  list.lines_ = std::move(lines);
  list.count_ = count;
  if (!list.lines_.empty()) {
    // The search starts at size-2 to skip the final line end. For "a\nb\n" (size 4), it finds 1,
    // so the last line starts at 2; if there is no earlier line end, there is one line, starting
    // at 0.
    const std::size_t lastEnd = list.lines_.rfind('\n', list.lines_.size() - 2);
    list.lastLine_ = lastEnd == std::string::npos ? 0 : lastEnd + 1;
  }
  return list;
}

void InputList::push_back(const InputRecord& e) {
  // The new line starts where the text ended before the append.
  lastLine_ = lines_.size();
  AppendInputLine(lines_, e);
  ++count_;
}

// On an empty list, the iterator at 0 reads nothing and a default InputRecord is returned.
InputRecord InputList::back() const { return *Iterator(lines_, lastLine_); }

bool InputList::operator==(const InputList& o) const {
  // Counts are compared first, so lists of different lengths differ without any line being parsed.
  return count_ == o.count_ && std::equal(begin(), end(), o.begin(), o.end());
}

}  // namespace kv::shell
