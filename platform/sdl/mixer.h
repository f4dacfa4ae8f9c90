#pragma once
// The sound device, shared by the platform and its media players. Without a device everything
// here stays silent and does nothing, but a tone still takes its time.
//
// Wave files are decoded once and shared by every player and by PlayWave, and mixed by our own
// voices; music files (MP3) are streamed through SDL_mixer's one music stream, decoded a little
// at a time as they play. Preload does the decoding and opening ahead, so that playing later
// reads no file.
#include <filesystem>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/sdl/sdl_handles.h"
#include "platform/sdl/tone.h"
#include "platform/sdl/voices.h"

namespace kv::sdl {

class Mixer {
 public:
  // Opens the default sound device; says once on stderr when there is none.
  static std::shared_ptr<Mixer> Open();
  ~Mixer();
  Mixer(const Mixer&) = delete;
  Mixer& operator=(const Mixer&) = delete;

  bool Silent() const { return !open_; }

  // A mixer channel of a player's own, -1 when silent; given back when the player goes.
  int AcquireChannel();
  void ReleaseChannel(int channel);

  // The wave file decoded for the device, null if it will not load or there is no device.
  std::shared_ptr<const Wave> Load(const std::filesystem::path& file) const;

  // Files played through the music stream rather than decoded whole.
  static bool IsMusic(const std::filesystem::path& file);
  // The decoded wave, or the opened music, kept for the next asker; null if it will not load
  // (then it is tried again next time: the file may yet appear).
  std::shared_ptr<const Wave> WaveOf(const std::filesystem::path& file);
  std::shared_ptr<Mix_Music> Music(const std::filesystem::path& file);
  void Preload(const std::filesystem::path& file);

  // The one music stream: the newest player to play music has it.
  void PlayMusic(Mix_Music* music, const void* owner, int mixVolume);
  void StopMusic(const void* owner);
  void SetMusicVolume(const void* owner, int mixVolume);

  // A player's channel: its wave from the start, or silence; its level 0..128.
  void Play(int channel, std::shared_ptr<const Wave> wave);
  void Halt(int channel);
  void SetLevel(int channel, int level);
  int Level(int channel) const { return voices_.Level(channel); }
  bool Playing(int channel) const { return voices_.Playing(channel); }
  int PlayingCount() const { return voices_.PlayingCount(); }

  void PlayWave(const std::filesystem::path& file);
  // Queues the tone behind any still sounding and waits for its length.
  void Beep(int hertz, int ms);
  // Samples of queued tones the device has not played yet.
  std::size_t ToneSamplesWaiting() const { return tones_.Pending(); }

 private:
  Mixer();
  static void MixVoicesAndTones(void* mixer, Uint8* stream, int bytes);

  Subsystem audio_;
  bool open_ = false;
  int channels_ = 0;
  std::vector<int> freeChannels_;
  std::unordered_map<std::string, std::shared_ptr<const Wave>> waves_;  // by path
  std::unordered_map<std::string, std::shared_ptr<Mix_Music>> music_;   // by path
  const void* musicOwner_ = nullptr;
  int rate_ = 0;  // 0 while nothing of ours can be played
  int deviceChannels_ = 0;
  Voices voices_;
  ToneQueue tones_;
};

}  // namespace kv::sdl
