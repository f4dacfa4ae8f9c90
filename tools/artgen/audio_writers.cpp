/*
 * Turns mono float samples into a WAV or MP3 file, building all the bytes in memory first and then
 * handing them to files::WriteFileAtomically in one go. WriteWav writes a 44-byte RIFF header
 * followed by 16-bit little-endian PCM, and WriteMp3 feeds the samples to LAME in chunks and then
 * flushes it. Both take the samples to be at kSampleRate. Any encoder failure comes back as a
 * Result error naming the path, and in that case nothing is written.
 */
#include "tools/artgen/audio_writers.h"

#include <lame/lame.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/files.h"

namespace kv::artgen {
namespace {

// Appends the low `bytes` bytes of v, least significant first; for example, v = 0x12345678 with
// bytes = 2 appends 0x78 and then 0x34.
void PutLE(std::vector<std::uint8_t>& out, std::uint32_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

Result<bool> Save(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
  return files::WriteFileAtomically(path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

Result<bool> CannotEncode(const std::filesystem::path& path) {
  return Result<bool>::Error(path.string() + ": cannot encode the sound");
}

// Deleter for the unique_ptr, so lame_close runs on every return path of WriteMp3, early errors
// included.
struct LameCloser {
  void operator()(lame_global_flags* flags) const { lame_close(flags); }
};

}  // namespace

Result<bool> WriteWav(const std::filesystem::path& path, const Samples& samples) {
  // Two bytes per sample, so 22050 samples give 44100 data bytes.
  const auto dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
  std::vector<std::uint8_t> out;
  out.reserve(44 + dataBytes);
  for (char ch : {'R', 'I', 'F', 'F'}) out.push_back(static_cast<std::uint8_t>(ch));
  // The RIFF size counts everything after this field: the 36 remaining header bytes plus the data.
  PutLE(out, 36 + dataBytes, 4);
  for (char ch : {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '}) out.push_back(static_cast<std::uint8_t>(ch));
  PutLE(out, 16, 4);
  PutLE(out, 1, 2);  // plain PCM
  PutLE(out, 1, 2);  // mono
  PutLE(out, kSampleRate, 4);
  // Byte rate is the rate times 2, because each mono frame is one 2-byte sample, which is also the
  // block align written next.
  PutLE(out, kSampleRate * 2, 4);
  PutLE(out, 2, 2);
  PutLE(out, 16, 2);
  for (char ch : {'d', 'a', 't', 'a'}) out.push_back(static_cast<std::uint8_t>(ch));
  PutLE(out, dataBytes, 4);
  for (float s : samples) {
    // The sample is clamped to [-1, 1], scaled by 32767 and rounded half away from zero, so -1
    // becomes -32767 and 0.5 becomes 16384.
    const auto v = static_cast<std::int16_t>(std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f));
    // The unsigned cast keeps the two's-complement bit pattern of negative samples.
    PutLE(out, static_cast<std::uint16_t>(v), 2);
  }
  return Save(path, out);
}

Result<bool> WriteMp3(const std::filesystem::path& path, const Samples& samples, int kbps) {
  const std::unique_ptr<lame_global_flags, LameCloser> lame(lame_init());
  if (!lame) return CannotEncode(path);
  lame_set_in_samplerate(lame.get(), kSampleRate);
  lame_set_out_samplerate(lame.get(), kSampleRate);
  lame_set_num_channels(lame.get(), 1);
  lame_set_mode(lame.get(), MONO);
  lame_set_brate(lame.get(), kbps);
  lame_set_quality(lame.get(), 7);
  // No Xing frame: it would have to be patched in after the fact, and players loop fine without it.
  lame_set_bWriteVbrTag(lame.get(), 0);
  if (lame_init_params(lame.get()) < 0) return CannotEncode(path);
  std::vector<std::uint8_t> out;
  constexpr std::size_t kChunk = 8192;
  // The buffer is 1.25 times a chunk plus 7200 bytes, which is 17440, and it is reused by every
  // encode call and by the flush.
  std::vector<unsigned char> buffer(kChunk * 5 / 4 + 7200);
  // Samples go in chunks of at most 8192; for example, 20000 samples are fed as 8192, 8192 and
  // 3616.
  for (std::size_t at = 0; at < samples.size(); at += kChunk) {
    const int n = static_cast<int>(std::min(kChunk, samples.size() - at));
    // The same data is passed for both channel pointers, since the encoder was set to one channel.
    const int bytes = lame_encode_buffer_ieee_float(lame.get(), samples.data() + at, samples.data() + at, n,
                                                    buffer.data(), static_cast<int>(buffer.size()));
    if (bytes < 0) return CannotEncode(path);
    out.insert(out.end(), buffer.begin(), buffer.begin() + bytes);
  }
  // Writes out whatever the encoder still holds, so it must come after the last encode call.
  const int tail = lame_encode_flush(lame.get(), buffer.data(), static_cast<int>(buffer.size()));
  if (tail < 0) return CannotEncode(path);
  out.insert(out.end(), buffer.begin(), buffer.begin() + tail);
  return Save(path, out);
}

}  // namespace kv::artgen
