/*
 * Turns sound files into 16-bit sample buffers and mixes them channel by channel. DecodeWave has
 * the mixer convert the bytes to the device's format, and keeps a single channel when all channels
 * carry the same samples. Voices holds one slot per channel under one mutex. The program's thread
 * sets waves and levels, and MixInto, on the device's thread, advances each playing slot and stops
 * it at the wave's end.
 */
#include "platform/sdl/voices.h"

#include "platform/sdl/sdl_handles.h"
#include "platform/sdl/tone.h"

#include <algorithm>
#include <limits>
#include <utility>

namespace kv::sdl {

Result<Wave> DecodeWave(std::string_view bytes, int deviceChannels) {
  if (deviceChannels < 1) return Result<Wave>::Error("no channels to decode for");
  // SDL_RWFromConstMem takes an int size, so anything beyond int's range is turned away rather
  // than truncated.
  if (bytes.size() > static_cast<std::size_t>(std::numeric_limits<int>::max())) return Result<Wave>::Error("too large");
  const ChunkHandle chunk(Mix_LoadWAV_RW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1));
  if (chunk == nullptr) return Result<Wave>::Error(Mix_GetError());
  const auto channels = static_cast<std::size_t>(deviceChannels);
  // The chunk is already in the device's interleaved 16-bit layout, so bytes / 2 / channels counts
  // whole frames.
  const std::size_t frames = chunk->alen / sizeof(std::int16_t) / channels;
  // The mixer's buffer comes from SDL_malloc: aligned for any sample.
  const auto* decoded = reinterpret_cast<const std::int16_t*>(chunk->abuf);
  bool sameOnEvery = true;
  for (std::size_t f = 0; f < frames && sameOnEvery; ++f) {
    // The scan ends at the first channel that differs from channel 0; one device channel, or no
    // frames at all, always yields mono.
    for (std::size_t c = 1; c < channels; ++c) sameOnEvery = sameOnEvery && decoded[f * channels + c] == decoded[f * channels];
  }
  Wave wave;
  if (sameOnEvery) {
    wave.samples.resize(frames);
    for (std::size_t f = 0; f < frames; ++f) wave.samples[f] = decoded[f * channels];
  } else {
    wave.channels = deviceChannels;
    wave.samples.assign(decoded, decoded + frames * channels);
  }
  return wave;
}

void Voices::Reserve(int count) {
  const std::lock_guard lock(mutex_);
  if (count > static_cast<int>(voices_.size())) voices_.resize(static_cast<std::size_t>(count));
}

Voices::Voice* Voices::At(int channel) {
  return channel >= 0 && channel < static_cast<int>(voices_.size()) ? &voices_[static_cast<std::size_t>(channel)]
                                                                     : nullptr;
}

const Voices::Voice* Voices::At(int channel) const {
  return channel >= 0 && channel < static_cast<int>(voices_.size()) ? &voices_[static_cast<std::size_t>(channel)]
                                                                     : nullptr;
}

void Voices::Play(int channel, std::shared_ptr<const Wave> wave) {
  // The wave cut off is let go here, on the program's thread, never on the device's.
  std::shared_ptr<const Wave> old;
  {
    const std::lock_guard lock(mutex_);
    Voice* v = At(channel);
    if (v == nullptr) return;
    // Swapping into old keeps the replaced wave alive past the lock's scope, so any release
    // happens without the mutex held.
    old = std::exchange(v->wave, std::move(wave));
    v->next = 0;
    // A null wave leaves the channel silent, which is what lets MixInto dereference the wave of
    // any playing channel.
    v->playing = v->wave != nullptr;
  }
}

void Voices::Halt(int channel) {
  const std::lock_guard lock(mutex_);
  if (Voice* v = At(channel)) v->playing = false;
}

void Voices::SetLevel(int channel, int level) {
  const std::lock_guard lock(mutex_);
  if (Voice* v = At(channel)) v->level = std::clamp(level, 0, 128);
}

int Voices::Level(int channel) const {
  const std::lock_guard lock(mutex_);
  const Voice* v = At(channel);
  return v == nullptr ? 0 : v->level;
}

bool Voices::Playing(int channel) const {
  const std::lock_guard lock(mutex_);
  const Voice* v = At(channel);
  return v != nullptr && v->playing;
}

int Voices::PlayingCount() const {
  const std::lock_guard lock(mutex_);
  return static_cast<int>(std::count_if(voices_.begin(), voices_.end(), [](const Voice& v) { return v.playing; }));
}

// Runs on the device's thread. The level is applied as the mixer applies its own: the sample
// times the level, divided by 128 toward zero, then added and clipped.
void Voices::MixInto(std::span<std::int16_t> out, int outChannels) {
  if (outChannels < 1) return;
  const std::lock_guard lock(mutex_);
  const std::size_t outFrames = out.size() / static_cast<std::size_t>(outChannels);
  for (Voice& v : voices_) {
    if (!v.playing) continue;
    const Wave& w = *v.wave;
    // next never passes the frame count, so this cannot wrap: 512 output frames over a wave with
    // 300 frames left mixes 300.
    const std::size_t frames = std::min(outFrames, w.Frames() - v.next);
    for (std::size_t f = 0; f < frames; ++f) {
      const std::int16_t* in = &w.samples[(v.next + f) * static_cast<std::size_t>(w.channels)];
      std::int16_t* to = &out[f * static_cast<std::size_t>(outChannels)];
      for (int c = 0; c < outChannels; ++c) {
        // A mono wave feeds every output channel the same sample. Level 64 on -3 gives -192/128,
        // rounded toward zero to -1.
        const int sample = in[w.channels == 1 ? 0 : c % w.channels] * v.level / 128;
        to[c] = AddClipped(to[c], sample);
      }
    }
    v.next += frames;
    // The wave stays in the slot after it ends, so no reference is dropped on the device's thread.
    if (v.next >= w.Frames()) v.playing = false;
  }
}

}  // namespace kv::sdl
