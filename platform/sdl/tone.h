#pragma once
// The tone generator: there is no speaker to beep, so a tone is a square wave played on the
// sound device.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <mutex>
#include <span>
#include <vector>

namespace kv::sdl {

// A sample with another added, clipped to the 16-bit range, as the device's mixing adds sounds.
inline std::int16_t AddClipped(std::int16_t sample, int added) {
  return static_cast<std::int16_t>(std::clamp<int>(sample + added, std::numeric_limits<std::int16_t>::min(),
                                                   std::numeric_limits<std::int16_t>::max()));
}

// Signed 16-bit samples, channels interleaved, of a square wave of the given pitch lasting ms
// milliseconds at the given sample rate. A pitch of 0 or less is silence of that length.
std::vector<std::int16_t> SquareWave(int hertz, int ms, int sampleRate, int channels);

// A tone as it is played: the square wave faded in and out over a few milliseconds, so that
// starting and stopping make no click, and with its average level taken out under the same
// envelope, so that a tone that is not a whole number of periods does not push the speaker off
// centre. It lasts exactly as long as the square wave.
std::vector<std::int16_t> Tone(int hertz, int ms, int sampleRate, int channels);

// Tones waiting for the sound device. The program's thread queues them, the device's thread
// adds them to what it is about to play, so that one tone follows another without a gap and
// none is ever cut short.
class ToneQueue {
 public:
  void Push(std::span<const std::int16_t> samples);
  // Adds the next queued samples to out, clipped to the 16-bit range, and drops them from the
  // queue; where nothing is queued, out is left as it is.
  void MixInto(std::span<std::int16_t> out);
  void Clear();
  std::size_t Pending() const;

 private:
  mutable std::mutex mutex_;
  std::vector<std::int16_t> samples_;
  std::size_t next_ = 0;  // the first sample not yet played
};

}  // namespace kv::sdl
