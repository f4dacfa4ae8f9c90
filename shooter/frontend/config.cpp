/*
 * Reads and writes custom.cfg, which holds the six key codes and the two volumes. ReadConfigFile
 * loads at most kMostBytesRead bytes, drops a byte order mark and passes the text to ParseConfig.
 * ParseConfig fills the values in file order through a table of pointers and keeps the shipped
 * value wherever a token is bad or absent. LoadConfig copies the result into the game state and
 * the options menu's key-name captions, and SaveConfig writes the current state back as eight CR
 * LF lines.
 */
#include "shooter/frontend/config.h"

#include <charconv>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <system_error>

#include "shooter/content/key_names.h"
#include "platform/files.h"

namespace kv::shooter {

namespace {

constexpr std::size_t kMostBytesRead = 64 * 1024;  // far more than eight numbers ever need
// Indexed by token position like the slots in ParseConfig, so it names the value that a bad token
// was meant for.
constexpr std::array<std::string_view, 8> kValueNames{"up key", "down key", "left key", "right key",
                                                      "fire key", "special key", "effects volume", "second volume"};

bool IsSeparator(char c) { return c == '\r' || c == '\n' || c == ',' || c == ' ' || c == '\t'; }

// The whole token must be used, and from_chars takes only an optional minus sign and decimal
// digits, so "12a", "+5" and "1.5" fail. Positions 6 and 7 are volumes and must lie in 0..100, and
// the others must fit 16 bits: "120" passes at position 0 and fails at position 6.
bool ParseValue(std::string_view token, int index, i16& out) {
  long v = 0;
  const auto [end, ec] = std::from_chars(token.data(), token.data() + token.size(), v);
  if (ec != std::errc() || end != token.data() + token.size()) return false;
  const bool volume = index >= 6;
  if (volume ? (v < 0 || v > 100) : (v < -32768 || v > 32767)) return false;
  // Out is written only on success, so on any failure the slot keeps its shipped default.
  out = static_cast<i16>(v);
  return true;
}

}  // namespace

ConfigRead ParseConfig(std::string_view text) {
  ConfigRead r{kShippedConfig, {}};
  // Token n is written through slots[n]: positions 0..5 are the keys in the header's order, and 6
  // and 7 are the volumes.
  std::array<i16*, 8> slots{&r.values.keys[0], &r.values.keys[1], &r.values.keys[2], &r.values.keys[3],
                            &r.values.keys[4], &r.values.keys[5], &r.values.volumes[0], &r.values.volumes[1]};
  int index = 0;
  std::string bad;
  std::size_t i = 0;
  // Reading stops after the eighth token, so anything later in the text is ignored.
  while (index < 8 && i < text.size()) {
    if (IsSeparator(text[i])) {
      ++i;
      continue;
    }
    std::size_t j = i;
    while (j < text.size() && !IsSeparator(text[j])) ++j;
    // A bad token still uses up its position. For "38,x,37" the up key is 38, the down key keeps
    // its shipped 40 and the left key becomes 37.
    if (!ParseValue(text.substr(i, j - i), index, *slots[static_cast<std::size_t>(index)])) {
      bad += bad.empty() ? "" : ", ";
      bad += kValueNames[static_cast<std::size_t>(index)];
    }
    ++index;
    i = j;
  }
  // Example: five good numbers and nothing more give "holds 5 of its 8 numbers". If the fire key
  // was also unreadable, "; unreadable fire key" is appended.
  if (index < 8) {
    r.problem = "holds " + std::to_string(index) + " of its 8 numbers";
  }
  if (!bad.empty()) {
    r.problem += r.problem.empty() ? "" : "; ";
    r.problem += "unreadable " + bad;
  }
  return r;
}

ConfigRead ReadConfigFile(const std::filesystem::path& file) {
  const files::FileBytes text = files::ReadRegularFile(file, kMostBytesRead);
  // When the file cannot be read, the shipped values stand and the reader's reason becomes the
  // problem.
  if (!text.ok()) return ConfigRead{kShippedConfig, std::string(text.Why())};
  return ParseConfig(files::WithoutByteOrderMark(text.bytes));
}

std::string FormatConfig(const ConfigValues& v) {
  std::string out;
  // Keys come first, then volumes, which is the order ParseConfig reads them back in.
  for (i16 k : v.keys) out += std::to_string(k) + "\r\n";
  for (i16 vol : v.volumes) out += std::to_string(vol) + "\r\n";
  return out;
}

Result<bool> WriteConfigFile(const std::filesystem::path& file, const ConfigValues& v) {
  return files::WriteFileAtomically(file, FormatConfig(v));
}

void SetKeyName(Shooter& g, int keyCode, int item) {
  g.menus.menu[static_cast<std::size_t>(item)]->SetCaption(KeyNameOf(keyCode));
}

void LoadConfig(Shooter& g) {
  const auto file = g.DataFile("custom.cfg");
  const ConfigRead read = ReadConfigFile(file);
  if (!read.problem.empty()) {
    // The file is left as it is: only the options menu's SAVE writes it.
    std::cerr << "korvane: " << file.string() << " " << read.problem << "; the shipped defaults stand in\n";
  }
  g.st.KeyCodes = read.values.keys;
  g.st.Volumes = read.values.volumes;
  // The six key names go to menu items 3..8, the key column that BuildOptionsLayer lays out.
  for (int i = 0; i < 6; ++i) SetKeyName(g, g.st.KeyCodes[static_cast<std::size_t>(i)], i + 3);
  g.menus.LabelSE->SetCaption(std::to_string(g.st.Volumes[0]));
}

void SaveConfig(Shooter& g) {
  const auto file = g.DataFile("custom.cfg");
  // A failed write is only logged, and the in-game settings stay as they are.
  if (auto written = WriteConfigFile(file, ConfigValues{g.st.KeyCodes, g.st.Volumes}); !written.ok()) {
    std::cerr << "korvane: " << written.error() << "; the settings were not saved\n";
  }
}

}  // namespace kv::shooter
