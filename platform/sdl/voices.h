#pragma once
// Sound effects as the games play them: decoded once by SDL_mixer to signed 16-bit samples at the
// device's rate, kept as one channel where all the device's channels carry the same (a mono
// effect: half the memory of the device's stereo), and mixed by the device's thread into what it
// is about to play.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/image.h"

namespace kv::sdl {

struct Wave {
  int channels = 1;  // 1, or the device's count, interleaved
  std::vector<std::int16_t> samples;

  std::size_t Frames() const { return samples.size() / static_cast<std::size_t>(channels); }
};

// Decodes a sound file's bytes (whatever the mixer reads: WAV, or the page's FLAC) for the open
// device with the given number of channels; an error says why not.
Result<Wave> DecodeWave(std::string_view bytes, int deviceChannels);

// The players' channels: each plays one wave from its start to its end, at its own level
// (0..128, the mixer's scale). The program's thread starts, stops and sets them; the device's
// thread mixes them. Starting a channel never allocates, so a frame tick may do it.
class Voices {
 public:
  // Channels 0 .. count-1 exist from here on; only ever grows. Not during a frame tick.
  void Reserve(int count);
  // Plays the wave on the channel from its start, cutting off what was sounding there.
  void Play(int channel, std::shared_ptr<const Wave> wave);
  void Halt(int channel);
  void SetLevel(int channel, int level);
  int Level(int channel) const;
  bool Playing(int channel) const;
  int PlayingCount() const;

  // Adds every playing channel to out (signed 16-bit, outChannels interleaved), each sample
  // scaled by its channel's level and clipped to the 16-bit range as it is added.
  void MixInto(std::span<std::int16_t> out, int outChannels);

 private:
  struct Voice {
    std::shared_ptr<const Wave> wave;
    std::size_t next = 0;  // the next frame to play
    bool playing = false;
    int level = 128;
  };
  Voice* At(int channel);
  const Voice* At(int channel) const;

  mutable std::mutex mutex_;
  std::vector<Voice> voices_;
};

}  // namespace kv::sdl
