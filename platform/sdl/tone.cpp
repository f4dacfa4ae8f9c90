#include "platform/sdl/tone.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace kv::sdl {

namespace {
// A quarter of full scale: loud enough to hear, well short of clipping.
constexpr std::int16_t kAmplitude = 8192;
// Long enough to soften the edges into silence, short enough that a 20 ms tone still sounds
// mostly at full level.
constexpr int kFadeMs = 3;
}  // namespace

std::vector<std::int16_t> SquareWave(int hertz, int ms, int sampleRate, int channels) {
  if (ms <= 0 || sampleRate <= 0 || channels <= 0) return {};
  const std::int64_t frames = static_cast<std::int64_t>(sampleRate) * ms / 1000;
  std::vector<std::int16_t> samples(static_cast<std::size_t>(frames * channels), 0);
  if (hertz <= 0) return samples;
  for (std::int64_t i = 0; i < frames; ++i) {
    // Half periods counted exactly in integers, so the pitch does not drift over a long tone.
    const bool high = (i * 2 * hertz / sampleRate) % 2 == 0;
    const std::int16_t value = high ? kAmplitude : static_cast<std::int16_t>(-kAmplitude);
    for (int c = 0; c < channels; ++c) samples[static_cast<std::size_t>(i * channels + c)] = value;
  }
  return samples;
}

std::vector<std::int16_t> Tone(int hertz, int ms, int sampleRate, int channels) {
  std::vector<std::int16_t> samples = SquareWave(hertz, ms, sampleRate, channels);
  if (samples.empty() || hertz <= 0) return samples;
  const auto frames = static_cast<std::int64_t>(samples.size()) / channels;
  // A very short tone fades over a quarter of its length at each end, keeping a level middle.
  const std::int64_t fade = std::max<std::int64_t>(
      1, std::min<std::int64_t>(static_cast<std::int64_t>(sampleRate) * kFadeMs / 1000, frames / 4));
  std::vector<double> envelope(static_cast<std::size_t>(frames));
  for (std::int64_t i = 0; i < frames; ++i) {
    const std::int64_t fromEdge = std::min(i, frames - 1 - i);
    envelope[static_cast<std::size_t>(i)] = std::min(1.0, static_cast<double>(fromEdge) / static_cast<double>(fade));
  }
  double weighted = 0;
  double weights = 0;
  for (std::int64_t i = 0; i < frames; ++i) {
    const double e = envelope[static_cast<std::size_t>(i)];
    weighted += e * samples[static_cast<std::size_t>(i * channels)];
    weights += e;
  }
  // The offset is the envelope-weighted mean of the wave: taken out under the envelope, the
  // tone sums to zero.
  const double offset = weights > 0 ? weighted / weights : 0;
  for (std::int64_t i = 0; i < frames; ++i) {
    const double e = envelope[static_cast<std::size_t>(i)];
    const std::size_t at = static_cast<std::size_t>(i * channels);
    const auto value = static_cast<std::int16_t>(std::lround(e * (samples[at] - offset)));
    for (int c = 0; c < channels; ++c) samples[at + static_cast<std::size_t>(c)] = value;
  }
  return samples;
}

void ToneQueue::Push(std::span<const std::int16_t> samples) {
  const std::lock_guard lock(mutex_);
  samples_.erase(samples_.begin(), samples_.begin() + static_cast<std::ptrdiff_t>(next_));
  next_ = 0;
  samples_.insert(samples_.end(), samples.begin(), samples.end());
}

void ToneQueue::MixInto(std::span<std::int16_t> out) {
  const std::lock_guard lock(mutex_);
  const std::size_t n = std::min(out.size(), samples_.size() - next_);
  for (std::size_t i = 0; i < n; ++i) {
    out[i] = AddClipped(out[i], samples_[next_ + i]);
  }
  next_ += n;
}

void ToneQueue::Clear() {
  const std::lock_guard lock(mutex_);
  samples_.clear();
  next_ = 0;
}

std::size_t ToneQueue::Pending() const {
  const std::lock_guard lock(mutex_);
  return samples_.size() - next_;
}

}  // namespace kv::sdl
