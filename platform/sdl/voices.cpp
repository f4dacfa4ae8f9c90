#include "platform/sdl/voices.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>
#include <limits>
#include <utility>

namespace kv::sdl {

namespace {
struct WavDeleter {
  void operator()(Uint8* buffer) const { SDL_FreeWAV(buffer); }
};
}  // namespace

Result<Wave> DecodeWave(std::string_view bytes, int deviceRate, int deviceChannels) {
  if (bytes.size() > static_cast<std::size_t>(std::numeric_limits<int>::max())) return Result<Wave>::Error("too large");
  SDL_AudioSpec spec{};
  Uint8* raw = nullptr;
  Uint32 length = 0;
  if (SDL_LoadWAV_RW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1, &spec, &raw, &length) ==
      nullptr) {
    return Result<Wave>::Error(SDL_GetError());
  }
  const std::unique_ptr<Uint8, WavDeleter> owned(raw);
  Wave wave;
  wave.channels = std::clamp<int>(std::min<int>(spec.channels, deviceChannels), 1, 2);
  // The device's rate and sample format, by SDL's own converter.
  SDL_AudioCVT cvt;
  if (SDL_BuildAudioCVT(&cvt, spec.format, spec.channels, spec.freq, AUDIO_S16SYS, static_cast<Uint8>(wave.channels),
                        deviceRate) < 0) {
    return Result<Wave>::Error(SDL_GetError());
  }
  std::vector<Uint8> work(static_cast<std::size_t>(length) * static_cast<std::size_t>(std::max(1, cvt.len_mult)));
  std::memcpy(work.data(), raw, length);
  cvt.buf = work.data();
  cvt.len = static_cast<int>(length);
  if (cvt.needed != 0 && SDL_ConvertAudio(&cvt) < 0) return Result<Wave>::Error(SDL_GetError());
  const std::size_t converted = cvt.needed != 0 ? static_cast<std::size_t>(cvt.len_cvt) : length;
  const std::size_t frameBytes = sizeof(std::int16_t) * static_cast<std::size_t>(wave.channels);
  wave.samples.resize(converted / frameBytes * static_cast<std::size_t>(wave.channels));
  std::memcpy(wave.samples.data(), work.data(), wave.samples.size() * sizeof(std::int16_t));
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
    old = std::exchange(v->wave, std::move(wave));
    v->next = 0;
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
    const std::size_t frames = std::min(outFrames, w.Frames() - v.next);
    for (std::size_t f = 0; f < frames; ++f) {
      const std::int16_t* in = &w.samples[(v.next + f) * static_cast<std::size_t>(w.channels)];
      std::int16_t* to = &out[f * static_cast<std::size_t>(outChannels)];
      for (int c = 0; c < outChannels; ++c) {
        const int sample = in[w.channels == 1 ? 0 : c % 2] * v.level / 128;
        to[c] = static_cast<std::int16_t>(std::clamp<int>(to[c] + sample, std::numeric_limits<std::int16_t>::min(),
                                                          std::numeric_limits<std::int16_t>::max()));
      }
    }
    v.next += frames;
    if (v.next >= w.Frames()) v.playing = false;
  }
}

}  // namespace kv::sdl
