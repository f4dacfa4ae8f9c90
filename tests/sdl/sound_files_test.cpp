/*
 * Decodes each listed sound through the mixer, as the games would play it, and checks its length
 * and loudness. SetUp opens a fresh Mixer for every test. Decode reads the device format the mixer
 * opened, then loads music whole with Mix_LoadWAV and effects through Mixer::Load. FirstChannel
 * turns either result into seconds plus the first channel as floats, and Rms and Peak measure
 * those samples. Sounds play on the dummy audio device.
 */
#include <gtest/gtest.h>

#include <SDL_mixer.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "assets/asset_files.h"
#include "platform/sdl/mixer.h"

namespace kv::sdl {
namespace {

namespace fs = std::filesystem;

// The folder every sound file name is resolved against; KV_PROGRAM_DIR comes from the build.
const fs::path kProgram = fs::path(KV_PROGRAM_DIR);

// Every generated sound decoded by the mixer, as the games will play it (dummy audio device).
class SoundFilesTest : public ::testing::Test {
 protected:
  void SetUp() override { mixer_ = Mixer::Open(); }

  struct Decoded {
    double seconds = 0;
    std::vector<float> samples;  // the first channel, -1 .. 1
  };

  // A wave as the mixer keeps it; music decoded whole by SDL_mixer, which streams it in play.
  Decoded Decode(std::string_view file) const {
    int freq = 0, channels = 0;
    Uint16 format = 0;
    Mix_QuerySpec(&freq, &format, &channels);
    // Samples are read as int16 below, so any other output format returns an empty Decoded; its
    // zero seconds then fails the length checks instead of misreading the bytes.
    if (SDL_AUDIO_BITSIZE(format) != 16 || channels < 1) return {};
    if (Mixer::IsMusic(file)) {
      const ChunkHandle chunk(Mix_LoadWAV((kProgram / file).string().c_str()));
      if (!chunk) return {};
      // alen counts bytes, so halving it gives the number of 16-bit samples across all interleaved
      // channels.
      return FirstChannel({reinterpret_cast<const std::int16_t*>(chunk->abuf), chunk->alen / 2u}, channels, freq);
    }
    const std::shared_ptr<const Wave> wave = mixer_->Load(kProgram / file);
    if (!wave) return {};
    return FirstChannel(wave->samples, wave->channels, freq);
  }

  static Decoded FirstChannel(std::span<const std::int16_t> samples, int channels, int freq) {
    Decoded d;
    // Interleaved samples divided by channels gives frames; for example 88200 stereo samples are
    // 44100 frames, one second at 44100 Hz.
    const std::size_t frames = samples.size() / static_cast<std::size_t>(channels);
    d.seconds = static_cast<double>(frames) / freq;
    d.samples.resize(frames);
    for (std::size_t i = 0; i < frames; ++i) {
      // Dividing by 32768 maps -32768 to exactly -1 and 32767 to just under 1.
      d.samples[i] = static_cast<float>(samples[i * static_cast<std::size_t>(channels)]) / 32768.0f;
    }
    return d;
  }

  static double Rms(const std::vector<float>& s, std::size_t from, std::size_t count) {
    double sum = 0;
    for (std::size_t i = from; i < from + count && i < s.size(); ++i) sum += static_cast<double>(s[i]) * s[i];
    // The sum is divided by count even when the window runs past the end, so a cut-off window
    // reads quieter.
    return std::sqrt(sum / static_cast<double>(count));
  }

  static double Peak(const std::vector<float>& s) {
    double most = 0;
    for (float v : s) most = std::max(most, static_cast<double>(std::abs(v)));
    return most;
  }

  std::shared_ptr<Mixer> mixer_;
};

TEST_F(SoundFilesTest, EveryEffectAndVoiceDecodesToAnAudibleSound) {
  ASSERT_FALSE(mixer_->Silent()) << "the dummy audio driver should open";
  std::vector<std::string_view> waves(assets::kEffectSounds.begin(), assets::kEffectSounds.end());
  waves.insert(waves.end(), assets::kVoiceSounds.begin(), assets::kVoiceSounds.end());
  waves.insert(waves.end(), assets::kSubSounds.begin(), assets::kSubSounds.end());
  for (std::string_view file : waves) {
    const Decoded d = Decode(file);
    EXPECT_GT(d.seconds, 0.05) << file;
    EXPECT_LT(d.seconds, 6.0) << file << ": an effect or a radio line is short";
    EXPECT_GT(Peak(d.samples), 0.3) << file;
    EXPECT_LT(Peak(d.samples), 1.0) << file << ": nothing clips";
  }
}

TEST_F(SoundFilesTest, RadioLinesLastLongEnoughToBeSpoken) {
  for (std::string_view file : {"captaink.wav", "act1.wav", "act5.wav", "enemy1.wav", "enemy2.wav", "enemy3.wav", "enemy4.wav"}) {
    EXPECT_GT(Decode(file).seconds, 0.6) << file;
  }
}

TEST_F(SoundFilesTest, MusicDecodesAndPlaysAMinuteWithoutGaps) {
  for (std::string_view file : assets::kMusic) {
    const Decoded d = Decode(file);
    ASSERT_GE(d.seconds, 60.0) << file;
    EXPECT_LT(d.seconds, 180.0) << file;
    // seconds is truncated to a whole number, so this window is slightly over one second; for 90.5
    // s at 44100 Hz it is 3991050 / 90 = 44345 samples.
    const std::size_t second = d.samples.size() / static_cast<std::size_t>(d.seconds);
    // Loud all the way through, to its very end: no fade-out or silence spoils the loop.
    for (std::size_t at = 0; at + second <= d.samples.size(); at += second) {
      EXPECT_GT(Rms(d.samples, at, second), 0.02) << file << " at second " << at / second;
    }
    // The whole-second windows above can miss the tail, so the last quarter second is checked on
    // its own.
    EXPECT_GT(Rms(d.samples, d.samples.size() - second / 4, second / 4), 0.02) << file << ": its last moments";
  }
}

}  // namespace
}  // namespace kv::sdl
