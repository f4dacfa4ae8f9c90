/*
 * Tests the SDL sound pieces and the sound device. Pure functions come first: MixVolume converting
 * hundredths of a decibel to mixer levels, SquareWave and Tone building interleaved 16-bit
 * samples, and ToneQueue and Voices adding queued sound into a buffer with clipping. DeviceTest
 * then opens a Mixer on SDL's dummy driver and drives SdlMediaPlayer and Mixer with WAV files that
 * the test writes into a folder of its own. NoDeviceTest names a driver that does not exist and
 * checks that every call is accepted and nothing sounds.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <numeric>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

#include "platform/sdl/media_player.h"
#include "platform/sdl/mixer.h"
#include "platform/sdl/tone.h"
#include "platform/sdl/voices.h"
#include "platform/sdl/volume.h"

namespace kv::sdl {
namespace {

TEST(MixVolumeTest, HundredthsOfADecibelBecomeMixerLevels) {
  struct Case {
    int hundredthsOfDb;
    int level;
  };
  // The expected levels follow 128 × 10^(dB/20) rounded: -600 is -6 dB, and 0.501 × 128 gives 64;
  // -2000 gives 12.8, which rounds to 13; -3100 gives 3.6, which rounds to 4. Gains above 0 dB
  // stay at 128.
  for (const Case c : {Case{0, 128}, Case{-600, 64}, Case{-2000, 13}, Case{-3100, 4}, Case{-4000, 1},
                       Case{-10000, 0}, Case{500, 128}}) {
    EXPECT_EQ(MixVolume(c.hundredthsOfDb), c.level) << c.hundredthsOfDb;
  }
}

TEST(SquareWaveTest, LastsTheGivenTimeOnEveryChannel) {
  // 1000 ms at 44100 Hz on 2 channels is 44100 × 2 = 88200 samples; 10 ms mono at 48000 Hz is 480.
  EXPECT_EQ(SquareWave(440, 1000, 44100, 2).size(), 88200U);
  EXPECT_EQ(SquareWave(440, 10, 48000, 1).size(), 480U);
  EXPECT_TRUE(SquareWave(440, 0, 44100, 2).empty());
}

TEST(SquareWaveTest, ChangesSignTwicePerPeriod) {
  // 100 Hz at 8000 samples a second: 40 samples up, 40 down, 100 periods in the second.
  const auto wave = SquareWave(100, 1000, 8000, 1);
  int flips = 0;
  for (std::size_t i = 1; i < wave.size(); ++i) flips += (wave[i] > 0) != (wave[i - 1] > 0) ? 1 : 0;
  // 100 periods give 200 sign changes, but the first change is at sample 0, which has no sample
  // before it to compare with, so 199 are counted.
  EXPECT_EQ(flips, 199);
  EXPECT_GT(wave[0], 0);
  EXPECT_GT(wave[39], 0);
  EXPECT_LT(wave[40], 0);
  // Both halves have the same magnitude.
  EXPECT_EQ(wave[0], -wave[40]);
}

TEST(SquareWaveTest, ChannelsCarryTheSameSample) {
  const auto wave = SquareWave(1000, 5, 44100, 2);
  for (std::size_t i = 0; i + 1 < wave.size(); i += 2) ASSERT_EQ(wave[i], wave[i + 1]) << i;
}

TEST(SquareWaveTest, NoPitchIsSilence) {
  for (const auto s : SquareWave(0, 20, 44100, 2)) ASSERT_EQ(s, 0);
}

// Pitches and lengths the piano plays, and some that do not fill whole periods.
struct ToneCase {
  int hertz;
  int ms;
};
// Several lengths end partway through a period, for example 250 Hz for 23 ms is 5.75 periods.
constexpr ToneCase kToneCases[] = {{100, 20}, {100, 25}, {100, 50}, {250, 23}, {2600, 20}, {4100, 50}, {1300, 37}};
constexpr int kRate = 44100;

// Works in int so that the absolute value of -32768 fits before the maximum is taken.
std::int16_t Peak(const std::vector<std::int16_t>& wave, std::size_t from, std::size_t to) {
  int peak = 0;
  for (std::size_t i = from; i < to; ++i) peak = std::max(peak, std::abs(static_cast<int>(wave[i])));
  return static_cast<std::int16_t>(peak);
}

TEST(ToneTest, LastsAsLongAsTheSquareWaveOnEveryChannel) {
  for (const ToneCase c : kToneCases) {
    for (int channels : {1, 2}) {
      const auto tone = Tone(c.hertz, c.ms, kRate, channels);
      // Frames are truncated before being multiplied by channels: 44100 × 23 / 1000 = 1014 frames,
      // or 2028 samples in stereo.
      EXPECT_EQ(tone.size(), static_cast<std::size_t>(kRate * c.ms / 1000 * channels)) << c.hertz << " " << c.ms;
    }
  }
  const auto stereo = Tone(440, 30, kRate, 2);
  for (std::size_t i = 0; i + 1 < stereo.size(); i += 2) ASSERT_EQ(stereo[i], stereo[i + 1]) << i;
  EXPECT_TRUE(Tone(440, 0, kRate, 2).empty());
  for (const auto s : Tone(0, 20, kRate, 1)) ASSERT_EQ(s, 0);
}

TEST(ToneTest, AveragesToSilenceWhereTheSquareWaveDoesNot) {
  bool squareOffCentre = false;
  for (const ToneCase c : kToneCases) {
    const auto tone = Tone(c.hertz, c.ms, kRate, 1);
    const auto square = SquareWave(c.hertz, c.ms, kRate, 1);
    const auto mean = [](const std::vector<std::int16_t>& w) {
      return std::accumulate(w.begin(), w.end(), 0.0) / static_cast<double>(w.size());
    };
    EXPECT_LT(std::abs(mean(tone)), 1.0) << c.hertz << " Hz " << c.ms << " ms";
    // One table entry with a square wave whose mean is far from zero is enough to show that Tone
    // changes the wave.
    squareOffCentre = squareOffCentre || std::abs(mean(square)) > 100;
  }
  // Part periods are in the table: without the correction they would be off centre.
  EXPECT_TRUE(squareOffCentre);
}

TEST(ToneTest, RisesFromSilenceAndFallsBackWithTheFullLevelBetween) {
  for (const ToneCase c : kToneCases) {
    const auto tone = Tone(c.hertz, c.ms, kRate, 1);
    const auto square = SquareWave(c.hertz, c.ms, kRate, 1);
    const std::size_t n = tone.size();
    // One millisecond is 44 samples at 44100 Hz.
    const std::size_t ms = kRate / 1000;
    EXPECT_EQ(tone.front(), 0) << c.hertz << " " << c.ms;
    EXPECT_EQ(tone.back(), 0) << c.hertz << " " << c.ms;
    // Within the first and the last millisecond the level is still well below the wave's.
    EXPECT_LT(Peak(tone, 0, ms), Peak(square, 0, n) / 2) << c.hertz << " " << c.ms;
    EXPECT_LT(Peak(tone, n - ms, n), Peak(square, 0, n) / 2) << c.hertz << " " << c.ms;
    // Away from the ends, in the middle half, the tone must reach at least the square wave's peak.
    EXPECT_GE(Peak(tone, n / 4, 3 * n / 4), Peak(square, 0, n)) << c.hertz << " " << c.ms;
  }
}

TEST(ToneTest, TheLowestKeySoundsItsWholePeriods) {
  // 100 Hz for 20 ms: up, down, up, down, each half period 5 ms.
  const auto tone = Tone(100, 20, kRate, 1);
  int flips = 0;
  int last = 0;
  for (const auto s : tone) {
    const int sign = (s > 0) - (s < 0);
    // Zero samples, such as those at the rise and fall, are skipped; the last non-zero sign is
    // compared instead.
    if (sign != 0 && last != 0 && sign != last) ++flips;
    if (sign != 0) last = sign;
  }
  // 20 ms at 100 Hz is four 5 ms half periods, so there are three changes between them.
  EXPECT_EQ(flips, 3);
  // Sample 110 is 2.5 ms in, the middle of the first half period; sample 330 is 7.5 ms in, the
  // middle of the second.
  EXPECT_GT(tone[kRate * 5 / 2000], 0);
  EXPECT_LT(tone[kRate * 15 / 2000], 0);
}

TEST(ToneQueueTest, AddsQueuedSamplesToTheStreamAndConsumesThem) {
  ToneQueue queue;
  const std::vector<std::int16_t> first{1000, -1000, 30000, -30000};
  const std::vector<std::int16_t> second{7, 8};
  queue.Push(first);
  queue.Push(second);
  EXPECT_EQ(queue.Pending(), 6u);
  std::vector<std::int16_t> out{5, 5, 5000, -5000};
  queue.MixInto(out);
  // Queued samples are added and saturated: 30000 + 5000 clips to 32767, and -30000 - 5000 clips
  // to -32768. Four of the six queued samples are consumed.
  EXPECT_EQ(out, (std::vector<std::int16_t>{1005, -995, 32767, -32768}));
  EXPECT_EQ(queue.Pending(), 2u);
  // The second tone follows straight on; past the queue the stream is left alone.
  out = {1, 1, 1, 1};
  queue.MixInto(out);
  EXPECT_EQ(out, (std::vector<std::int16_t>{8, 9, 1, 1}));
  EXPECT_EQ(queue.Pending(), 0u);
  queue.Push(first);
  // Clear drops the queued samples, so the next MixInto leaves the stream alone.
  queue.Clear();
  out = {3, 3};
  queue.MixInto(out);
  EXPECT_EQ(out, (std::vector<std::int16_t>{3, 3}));
}

std::shared_ptr<const Wave> MonoWave(std::vector<std::int16_t> samples) {
  // The Wave is built from the channel count first, then the samples.
  return std::make_shared<const Wave>(Wave{1, std::move(samples)});
}

TEST(VoicesTest, AMonoWaveSoundsOnBothSidesAtItsLevelClippedAndThenStops) {
  Voices voices;
  voices.Reserve(2);
  voices.SetLevel(1, 64);
  voices.Play(1, MonoWave({1000, -1001, 30000}));
  std::vector<std::int16_t> out{0, 5, 0, 0, 32000, -32000, 7, 7};
  voices.MixInto(out, 2);
  // Halved toward zero (as the mixer scales), added, clipped; the fourth frame is past the end.
  EXPECT_EQ(out, (std::vector<std::int16_t>{500, 505, -500, -500, 32767, -17000, 7, 7}));
  // The wave ended inside this buffer, so the voice no longer plays.
  EXPECT_FALSE(voices.Playing(1));
  std::vector<std::int16_t> after{1, 2};
  voices.MixInto(after, 2);
  EXPECT_EQ(after, (std::vector<std::int16_t>{1, 2}));
}

TEST(VoicesTest, AWaveLongerThanTheBufferGoesOnInTheNextAndPlayStartsOver) {
  Voices voices;
  voices.Reserve(1);
  voices.Play(0, std::make_shared<const Wave>(Wave{2, {1, 2, 3, 4, 5, 6}}));
  std::vector<std::int16_t> out(4, 0);
  voices.MixInto(out, 2);
  // The 3-frame stereo wave fills the 2-frame buffer with 1..4, leaving 5 and 6 for the next
  // buffer.
  EXPECT_EQ(out, (std::vector<std::int16_t>{1, 2, 3, 4}));
  EXPECT_TRUE(voices.Playing(0));
  voices.Play(0, std::make_shared<const Wave>(Wave{2, {1, 2, 3, 4, 5, 6}}));
  out.assign(4, 0);
  voices.MixInto(out, 2);
  // Playing again restarts from the first frame instead of going on with 5 and 6.
  EXPECT_EQ(out, (std::vector<std::int16_t>{1, 2, 3, 4}));
  voices.Halt(0);
  out.assign(4, 0);
  voices.MixInto(out, 2);
  EXPECT_EQ(out, (std::vector<std::int16_t>(4, 0)));
  // Channels that were never reserved are ignored.
  voices.Play(5, MonoWave({1}));
  EXPECT_FALSE(voices.Playing(5));
  EXPECT_EQ(voices.PlayingCount(), 0);
}

// A 16-bit WAV file of a steady hum, written by the test itself; in stereo, the right side is
// the left one upside down.
void WriteWav(const std::filesystem::path& file, int seconds, std::uint16_t channels = 1) {
  constexpr std::uint32_t kWavRate = 22050;
  // For example, 3 seconds of mono is 22050 × 2 × 3 = 132300 data bytes.
  const std::uint32_t dataBytes = kWavRate * 2 * channels * static_cast<std::uint32_t>(seconds);
  std::ofstream out(file, std::ios::binary);
  auto u32 = [&out](std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out.put(static_cast<char>((v >> (8 * i)) & 0xFF));
  };
  auto u16 = [&out](std::uint16_t v) {
    out.put(static_cast<char>(v & 0xFF));
    out.put(static_cast<char>(v >> 8));
  };
  out.write("RIFF", 4);
  // RIFF size is the 36 header bytes after this field, up to the data chunk ("WAVE", the fmt chunk
  // header, its 16 bytes and the data chunk header), plus the data.
  u32(36 + dataBytes);
  out.write("WAVEfmt ", 8);
  u32(16);
  // Format 1 is uncompressed PCM in the WAV format; it is followed by the channel count, the rate,
  // the byte rate, the block align and 16 bits per sample.
  u16(1);
  u16(channels);
  u32(kWavRate);
  u32(kWavRate * 2 * channels);
  u16(static_cast<std::uint16_t>(2 * channels));
  u16(16);
  out.write("data", 4);
  u32(dataBytes);
  for (std::uint32_t i = 0; i < dataBytes / 2 / channels; ++i) {
    // The level flips every 50 frames, a square hum of 22050 / 100 = 220.5 Hz.
    const auto level = static_cast<std::int16_t>((i / 50) % 2 == 0 ? 3000 : -3000);
    for (std::uint16_t c = 0; c < channels; ++c) u16(static_cast<std::uint16_t>(c == 0 ? level : -level));
  }
}

// Sound on the dummy driver: a device that mixes but is never heard.
class DeviceTest : public testing::Test {
 protected:
  void SetUp() override {
    // Set before Mixer::Open so that SDL picks the dummy driver when the mixer opens.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    mixer_ = Mixer::Open();
    if (mixer_->Silent()) GTEST_SKIP() << "the dummy sound driver would not open";
    // The process id keeps the folders of test processes running at once apart.
    dir_ = std::filesystem::temp_directory_path() / ("kv_sdl_sound_" + std::to_string(getpid()));
    std::filesystem::create_directories(dir_);
    WriteWav(dir_ / "hum.wav", 3);
  }
  void TearDown() override {
    if (!dir_.empty()) std::filesystem::remove_all(dir_);
  }

  std::shared_ptr<Mixer> mixer_;
  std::filesystem::path dir_;
};

TEST_F(DeviceTest, OpenLoadsWithoutPlayingAndPlayStopControlTheChannel) {
  SdlMediaPlayer player(mixer_);
  ASSERT_GE(player.Channel(), 0);
  ASSERT_TRUE(player.Open(dir_ / "hum.wav"));
  EXPECT_EQ(player.FileName(), dir_ / "hum.wav");
  EXPECT_FALSE(mixer_->Playing(player.Channel()));
  player.Play();
  EXPECT_TRUE(mixer_->Playing(player.Channel()));
  player.Stop();
  EXPECT_FALSE(mixer_->Playing(player.Channel()));
}

TEST_F(DeviceTest, EachPlayerHasItsOwnChannelAndVolume) {
  SdlMediaPlayer a(mixer_);
  SdlMediaPlayer b(mixer_);
  ASSERT_NE(a.Channel(), b.Channel());
  a.SetVolume(-2000);
  EXPECT_EQ(a.Volume(), -2000);
  // -2000 maps to 13 as in the MixVolume table; the other player's channel stays at the full 128.
  EXPECT_EQ(mixer_->Level(a.Channel()), 13);
  EXPECT_EQ(mixer_->Level(b.Channel()), 128);
  ASSERT_TRUE(a.Open(dir_ / "hum.wav"));
  ASSERT_TRUE(b.Open(dir_ / "hum.wav"));
  a.Play();
  b.Play();
  EXPECT_EQ(mixer_->PlayingCount(), 2);
}

TEST_F(DeviceTest, APlayerDestroyedWhilePlayingStopsAndFreesItsChannel) {
  int channel = -1;
  {
    auto player = std::make_unique<SdlMediaPlayer>(mixer_);
    ASSERT_TRUE(player->Open(dir_ / "hum.wav"));
    player->SetVolume(-600);
    player->Play();
    channel = player->Channel();
    ASSERT_TRUE(mixer_->Playing(channel));
  }
  EXPECT_FALSE(mixer_->Playing(channel));
  // The next player reuses the channel, at full volume again.
  SdlMediaPlayer next(mixer_);
  // Destroying the first player freed its channel, so the next player gets the same one with its
  // level back at 128.
  EXPECT_EQ(next.Channel(), channel);
  EXPECT_EQ(mixer_->Level(channel), 128);
}

TEST_F(DeviceTest, AFileThatWillNotLoadLeavesThePlayerSilent) {
  SdlMediaPlayer player(mixer_);
  ASSERT_TRUE(player.Open(dir_ / "hum.wav"));
  // The failed Open still records the name and drops the hum loaded before, so Play below sounds
  // nothing.
  EXPECT_FALSE(player.Open(dir_ / "missing.wav"));
  EXPECT_EQ(player.FileName(), dir_ / "missing.wav");
  player.Play();
  EXPECT_EQ(mixer_->PlayingCount(), 0);
}

TEST_F(DeviceTest, WavesPlayOnOneChannelAndMissingOnesPlayNothing) {
  mixer_->PlayWave(dir_ / "missing.wav");
  EXPECT_EQ(mixer_->PlayingCount(), 0);
  mixer_->PlayWave(dir_ / "hum.wav");
  EXPECT_EQ(mixer_->PlayingCount(), 1);
  mixer_->PlayWave(dir_ / "hum.wav");
  // Playing the same wave again leaves the count at one.
  EXPECT_EQ(mixer_->PlayingCount(), 1);
}

// A mono sound is kept once, sample for sample the left side of what SDL_mixer makes of it; a
// sound whose sides differ keeps both; bytes that are no sound are an error.
TEST_F(DeviceTest, AMonoSoundIsKeptOnceAndAStereoOneWhole) {
  int rate = 0, channels = 0;
  Uint16 format = 0;
  ASSERT_NE(Mix_QuerySpec(&rate, &format, &channels), 0);
  ASSERT_EQ(channels, 2);
  const std::shared_ptr<const Wave> ours = mixer_->Load(dir_ / "hum.wav");
  ASSERT_NE(ours, nullptr);
  EXPECT_EQ(ours->channels, 1);
  const ChunkHandle theirs(Mix_LoadWAV((dir_ / "hum.wav").string().c_str()));
  ASSERT_NE(theirs, nullptr);
  const auto* stereo = reinterpret_cast<const std::int16_t*>(theirs->abuf);
  // Each frame of SDL_mixer's 16-bit stereo chunk is 4 bytes.
  ASSERT_EQ(ours->Frames(), theirs->alen / 4u);
  std::vector<std::int16_t> left(ours->Frames());
  for (std::size_t i = 0; i < left.size(); ++i) left[i] = stereo[2 * i];
  EXPECT_EQ(ours->samples, left);
  // The file is 3 seconds long at 22050 Hz; the frame count is at the device's rate, so dividing
  // by that rate must still give about 3 seconds.
  EXPECT_NEAR(static_cast<double>(ours->Frames()) / rate, 3.0, 0.01);

  WriteWav(dir_ / "sides.wav", 1, 2);
  const std::shared_ptr<const Wave> both = mixer_->Load(dir_ / "sides.wav");
  ASSERT_NE(both, nullptr);
  EXPECT_EQ(both->channels, 2);
  EXPECT_NEAR(static_cast<double>(both->Frames()) / rate, 1.0, 0.01);

  for (const std::string& bytes : {std::string(), std::string("RIFF\x10"), std::string(64, 'x')}) {
    // Empty bytes, a RIFF header cut short, and bytes of junk must each fail to decode.
    EXPECT_FALSE(DecodeWave(bytes, channels).ok()) << bytes.size();
  }
}

// A FIFO or a folder where a sound should be is no sound, at once: opening it never waits for a
// writer. The game's music opens as before.
TEST_F(DeviceTest, AFifoOrAFolderInPlaceOfASoundIsNoSoundAndNoWait) {
  // Opening a FIFO for reading can block until a writer appears; the one-second bound below checks
  // that no open waits for one.
  ASSERT_EQ(mkfifo((dir_ / "fifo.mp3").c_str(), 0600), 0);
  ASSERT_EQ(mkfifo((dir_ / "fifo.wav").c_str(), 0600), 0);
  std::filesystem::create_directory(dir_ / "folder.mp3");
  SdlMediaPlayer player(mixer_);
  const auto start = std::chrono::steady_clock::now();
  for (const char* name : {"fifo.mp3", "fifo.wav", "folder.mp3"}) EXPECT_FALSE(player.Open(dir_ / name)) << name;
  mixer_->PlayWave(dir_ / "fifo.wav");
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
  // A real music file shipped with the program must still open.
  EXPECT_TRUE(player.Open(std::filesystem::path(KV_PROGRAM_DIR) / "intro.mp3"));
}

TEST_F(DeviceTest, ABeepHoldsTheCallerForItsLengthAndTheDevicePlaysItWhole) {
  const auto start = std::chrono::steady_clock::now();
  mixer_->Beep(100, 20);
  mixer_->Beep(2600, 30);
  // Beep returns only after its tone's length, so two beeps hold the caller for at least 20 + 30
  // ms.
  EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(50));
  EXPECT_EQ(mixer_->PlayingCount(), 0);  // tones take no player's channel
  // The device takes every queued sample within a few of its buffers.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
  while (mixer_->ToneSamplesWaiting() > 0 && std::chrono::steady_clock::now() < deadline) SDL_Delay(5);
  EXPECT_EQ(mixer_->ToneSamplesWaiting(), 0u);
}

// No sound device at all: everything is accepted and nothing sounds.
class NoDeviceTest : public testing::Test {
 protected:
  void SetUp() override {
    const char* driver = std::getenv("SDL_AUDIODRIVER");
    // An unset variable is saved as an empty string, and TearDown sets it back to that empty
    // string.
    saved_ = driver == nullptr ? "" : driver;
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  }
  void TearDown() override { setenv("SDL_AUDIODRIVER", saved_.c_str(), 1); }
  std::string saved_;
};

TEST_F(NoDeviceTest, PlayersAndWavesDoNothing) {
  testing::internal::CaptureStderr();
  auto mixer = Mixer::Open();
  const std::string said = testing::internal::GetCapturedStderr();
  ASSERT_TRUE(mixer->Silent());
  // Opening with no device reports this exact line on stderr.
  EXPECT_EQ(said, "no sound device: playing silently\n");
  SdlMediaPlayer player(mixer);
  // With no device the player gets no channel, and -1 stands for that.
  EXPECT_EQ(player.Channel(), -1);
  EXPECT_FALSE(player.Open("definitely/not/here.mp3"));
  player.Play();
  player.SetVolume(-1500);
  EXPECT_EQ(player.Volume(), -1500);
  player.Stop();
  mixer->PlayWave("definitely/not/here.wav");
  mixer->Beep(440, 1);
}

}  // namespace
}  // namespace kv::sdl
