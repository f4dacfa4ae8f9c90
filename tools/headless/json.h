/*
 * Builds JSON text by appending to one string. Each value method first calls Sep, which writes a
 * comma unless fresh_ says the value is the first in an object or array or follows a key; Open and
 * Key set fresh_, and Close clears it so the next value gets a comma. Nesting is not checked, so
 * callers must pair Open with Close and alternate Key with a value. Take moves the text out and
 * leaves the builder's string unspecified.
 */
#pragma once
// A small JSON writer for the runner's lines: keys and values in the order they are given.
#include <cstdio>
#include <initializer_list>
#include <string>
#include <string_view>

namespace kv::headless {

class Json {
 public:
  Json& Key(std::string_view k) {
    Sep();
    Quote(k);
    out_ += ':';
    fresh_ = true;
    return *this;
  }
  Json& Int(long long v) {
    Sep();
    out_ += std::to_string(v);
    return *this;
  }
  Json& Bool(bool v) {
    Sep();
    out_ += v ? "true" : "false";
    return *this;
  }
  // A number already written out as JSON.
  Json& Number(std::string_view literal) {
    Sep();
    out_ += literal;
    return *this;
  }
  Json& Str(std::string_view s) {
    Sep();
    Quote(s);
    return *this;
  }
  void Quote(std::string_view s) {
    out_ += '"';
    for (const char c : s) {
      const auto u = static_cast<unsigned char>(c);
      if (c == '"' || c == '\\') {
        out_ += '\\';
        out_ += c;
      } else if (u < 0x20) {
        char buf[8];
        std::snprintf(buf, sizeof buf, "\\u%04x", u);
        out_ += buf;
      } else {
        out_ += c;
      }
    }
    out_ += '"';
  }
  Json& Open(char c) {
    Sep();
    out_ += c;
    fresh_ = true;
    return *this;
  }
  Json& Close(char c) {
    // No Sep here: a closing bracket never takes a comma before it.
    out_ += c;
    fresh_ = false;
    return *this;
  }
  Json& Ints(std::initializer_list<long long> vs) {
    Open('[');
    for (long long v : vs) Int(v);
    return Close(']');
  }
  template <class Range>
  Json& IntArray(const Range& r) {
    Open('[');
    for (auto v : r) Int(v);
    return Close(']');
  }
  std::string Take() { return std::move(out_); }

 private:
  void Sep() {
    if (!fresh_) out_ += ',';
    fresh_ = false;
  }
  std::string out_;
  bool fresh_ = true;
};


}  // namespace kv::headless
