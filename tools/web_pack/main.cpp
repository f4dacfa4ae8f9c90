// Makes the program folder the browser build packs: the native build's pictures, sounds and music
// with every BMP picture stored as a compact PNG under its own name (the game tells pictures by
// their contents), and the shipped custom.cfg, HiScore.txt and data.dat, not whatever a player's
// runs left in the native folder.
//   kv_web_pack PROGRAM_FOLDER SHIPPED_DATA_FOLDER OUT_FOLDER
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>

#include "platform/files.h"
#include "platform/image.h"

namespace fs = std::filesystem;

namespace {

constexpr std::size_t kMostFileBytes = 64u << 20;
constexpr std::string_view kShippedData[] = {"custom.cfg", "HiScore.txt", "data.dat"};
constexpr std::string_view kMediaKinds[] = {".bmp", ".gif", ".wav", ".mp3"};

bool IsMedia(const fs::path& file) {
  for (const std::string_view kind : kMediaKinds) {
    if (file.extension() == kind) return true;
  }
  return false;
}

struct Totals {
  std::uintmax_t before = 0;
  std::uintmax_t after = 0;
  int pictures = 0;
};

bool Copy(const fs::path& from, const fs::path& to, Totals& totals) {
  const kv::files::FileBytes read = kv::files::ReadRegularFile(from, kMostFileBytes);
  if (!read.ok()) {
    std::fprintf(stderr, "kv_web_pack: %s %s\n", from.c_str(), std::string(read.Why()).c_str());
    return false;
  }
  std::string bytes = read.bytes;
  if (from.extension() == ".bmp") {
    const auto picture = kv::DecodePicture(read.bytes, from.string());
    if (!picture.ok()) {
      std::fprintf(stderr, "kv_web_pack: %s\n", picture.error().c_str());
      return false;
    }
    auto png = kv::EncodePng(picture.value(), kv::PngKind::kCompact);
    if (!png.ok()) {
      std::fprintf(stderr, "kv_web_pack: %s: %s\n", from.c_str(), png.error().c_str());
      return false;
    }
    bytes = std::move(png.value());
    ++totals.pictures;
  }
  std::error_code ec;
  fs::create_directories(to.parent_path(), ec);
  const auto written = kv::files::WriteFileAtomically(to, bytes);
  if (!written.ok()) {
    std::fprintf(stderr, "kv_web_pack: %s\n", written.error().c_str());
    return false;
  }
  totals.before += read.bytes.size();
  totals.after += bytes.size();
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: kv_web_pack PROGRAM_FOLDER SHIPPED_DATA_FOLDER OUT_FOLDER\n");
    return 2;
  }
  const fs::path program = argv[1];
  const fs::path shipped = argv[2];
  const fs::path out = argv[3];
  std::error_code ec;
  fs::remove_all(out, ec);
  Totals totals;
  for (auto it = fs::recursive_directory_iterator(program, ec); !ec && it != fs::recursive_directory_iterator();
       it.increment(ec)) {
    const fs::path rel = it->path().lexically_relative(program);
    // The player's screenshots and replays are not the program's.
    if (it->is_directory() && (rel == "screenshots" || rel == "replays")) {
      it.disable_recursion_pending();
      continue;
    }
    if (!it->is_regular_file() || !IsMedia(rel)) continue;
    if (!Copy(it->path(), out / rel, totals)) return 1;
  }
  if (ec) {
    std::fprintf(stderr, "kv_web_pack: cannot read %s: %s\n", program.c_str(), ec.message().c_str());
    return 1;
  }
  for (const std::string_view name : kShippedData) {
    if (!Copy(shipped / name, out / name, totals)) return 1;
  }
  std::printf("kv_web_pack: %d pictures as PNG; %ju bytes packed as %ju\n", totals.pictures, totals.before,
              totals.after);
  return 0;
}
