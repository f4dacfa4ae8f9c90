#pragma once
// A replay's inputs, kept as the lines its file gives them ("t window what a b", one a line):
// however many a stranger's replay holds, they take no more memory than their own text, and each
// is read back only as it is played.
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <iterator>
#include <string>
#include <string_view>

namespace kv::shell {

struct InputRecord {
  enum class Kind : std::uint8_t { KeyDown, KeyUp, KeyPress, MouseDown, MouseMove, MouseUp, Click, Close };
  std::int64_t t = 0;
  int window = 0;
  Kind kind = Kind::KeyDown;
  int a = 0;
  int b = 0;
  bool operator==(const InputRecord&) const = default;
};

// One input's line, without its line end: false when its words are not those of an input (the
// numbers are only read here; what they may be is the replay reader's business).
bool ParseInputLine(std::string_view line, InputRecord& out);
// The line ParseInputLine reads back, with its line end.
void AppendInputLine(std::string& text, const InputRecord& e);

class InputList {
 public:
  class Iterator {
   public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = InputRecord;
    using difference_type = std::ptrdiff_t;
    using pointer = const InputRecord*;
    using reference = const InputRecord&;

    Iterator() = default;
    const InputRecord& operator*() const { return current_; }
    const InputRecord* operator->() const { return &current_; }
    Iterator& operator++();
    Iterator operator++(int) {
      Iterator was = *this;
      ++*this;
      return was;
    }
    bool operator==(const Iterator& o) const { return at_ == o.at_; }

   private:
    friend class InputList;
    Iterator(std::string_view text, std::size_t at);
    std::string_view text_;
    std::size_t at_ = 0;    // where the current line starts
    std::size_t next_ = 0;  // where the one after it starts
    InputRecord current_;
  };

  InputList() = default;
  InputList(std::initializer_list<InputRecord> inputs) : InputList(inputs.begin(), inputs.end()) {}
  template <class It>
  InputList(It first, It last) {
    for (; first != last; ++first) push_back(*first);
  }
  // Lines the replay reader has already read through ParseInputLine, count of them, each ending
  // in a line end.
  static InputList FromCheckedLines(std::string lines, std::size_t count);

  void push_back(const InputRecord& e);
  std::size_t size() const { return count_; }
  bool empty() const { return count_ == 0; }
  InputRecord back() const;
  Iterator begin() const { return Iterator(lines_, 0); }
  Iterator end() const { return Iterator(lines_, lines_.size()); }
  bool operator==(const InputList& o) const;

 private:
  std::string lines_;
  std::size_t count_ = 0;
  std::size_t lastLine_ = 0;  // where the last line starts
};

}  // namespace kv::shell
