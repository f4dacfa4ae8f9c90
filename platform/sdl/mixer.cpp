#include "platform/sdl/mixer.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

#include <unistd.h>

#include "platform/files.h"
#include "platform/sdl/tone.h"

namespace kv::sdl {

namespace {
constexpr int kWaveChannel = 0;
constexpr int kFirstPlayerChannel = 1;
constexpr int kSampleRate = 44100;
// A key's sound waits for the next buffer to be mixed: 512 frames (11.6 ms) keeps a key's sound
// within about 20 ms of the key on a desktop's sound server; 256 breaks up on a busy machine. The
// page keeps 1024: the browser's own audio runs in larger steps.
#ifdef __EMSCRIPTEN__
constexpr int kBufferFrames = 1024;
#else
constexpr int kBufferFrames = 512;
#endif
// Normally less than one device buffer is still waiting when the next tone comes. More than
// this means the device has stopped taking sound: the old tones are dropped rather than piled up.
constexpr int kToneBacklogMs = 250;
// The longest wave file read: the game's longest voice is a few hundred kilobytes.
constexpr std::size_t kMaxWaveBytes = 64u << 20;
}  // namespace

Mixer::Mixer() : audio_(SDL_INIT_AUDIO) {
  if (audio_.ok() && Mix_OpenAudio(kSampleRate, MIX_DEFAULT_FORMAT, 2, kBufferFrames) == 0) {
    open_ = true;
    // Only needed where the MP3 decoder is a loadable module; without it MP3 files stay silent.
    Mix_Init(MIX_INIT_MP3);
    // SDL_mixer's own channels stay unused: waves are ours, mixed after its music stream.
    Mix_AllocateChannels(0);
    channels_ = kFirstPlayerChannel;
    voices_.Reserve(channels_);
    Uint16 format = 0;
    if (Mix_QuerySpec(&rate_, &format, &deviceChannels_) != 0 && format == AUDIO_S16SYS) {
      Mix_SetPostMix(&Mixer::MixVoicesAndTones, this);
    } else {
      rate_ = 0;
    }
  } else {
    std::fputs("no sound device: playing silently\n", stderr);
  }
}

std::shared_ptr<Mixer> Mixer::Open() { return std::shared_ptr<Mixer>(new Mixer()); }

Mixer::~Mixer() {
  if (!open_) return;
  Mix_SetPostMix(nullptr, nullptr);
  Mix_HaltMusic();
  waves_.clear();
  music_.clear();
  Mix_CloseAudio();
  Mix_Quit();
}

int Mixer::AcquireChannel() {
  if (!open_) return -1;
  if (!freeChannels_.empty()) {
    const int channel = freeChannels_.back();
    freeChannels_.pop_back();
    return channel;
  }
  voices_.Reserve(++channels_);
  return channels_ - 1;
}

void Mixer::ReleaseChannel(int channel) {
  if (!open_ || channel < kFirstPlayerChannel) return;
  voices_.Halt(channel);
  voices_.SetLevel(channel, MIX_MAX_VOLUME);
  freeChannels_.push_back(channel);
}

std::shared_ptr<const Wave> Mixer::Load(const std::filesystem::path& file) const {
  if (!open_ || rate_ == 0) return nullptr;
  const files::FileBytes read = files::ReadRegularFile(file, kMaxWaveBytes);
  if (!read.ok()) return nullptr;
  auto decoded = DecodeWave(read.bytes, deviceChannels_);
  if (!decoded.ok()) return nullptr;
  return std::make_shared<const Wave>(std::move(decoded.value()));
}

bool Mixer::IsMusic(const std::filesystem::path& file) {
  std::string ext = file.extension().string();
  std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return ext == ".mp3";
}

std::shared_ptr<const Wave> Mixer::WaveOf(const std::filesystem::path& file) {
  if (!open_) return nullptr;
  const std::string key = file.string();
  if (const auto found = waves_.find(key); found != waves_.end()) return found->second;
  std::shared_ptr<const Wave> wave = Load(file);
  if (wave == nullptr) return nullptr;
  return waves_.emplace(key, std::move(wave)).first->second;
}

std::shared_ptr<Mix_Music> Mixer::Music(const std::filesystem::path& file) {
  if (!open_) return nullptr;
  const std::string key = file.string();
  if (const auto found = music_.find(key); found != music_.end()) return found->second;
  // Opened as the program opens every file it reads: a FIFO or a device there is no music.
  const int fd = files::OpenRegularFile(file);
  if (fd < 0) return nullptr;
  FILE* stream = ::fdopen(fd, "rb");
  if (stream == nullptr) {
    ::close(fd);
    return nullptr;
  }
  SDL_RWops* source = SDL_RWFromFP(stream, SDL_TRUE);
  if (source == nullptr) {
    std::fclose(stream);
    return nullptr;
  }
  std::shared_ptr<Mix_Music> music(Mix_LoadMUS_RW(source, 1), MusicDeleter{});
  if (music == nullptr) return nullptr;
  return music_.emplace(key, std::move(music)).first->second;
}

void Mixer::Preload(const std::filesystem::path& file) {
  if (IsMusic(file)) {
    Music(file);
  } else {
    WaveOf(file);
  }
}

void Mixer::PlayMusic(Mix_Music* music, const void* owner, int mixVolume) {
  if (!open_ || music == nullptr) return;
  musicOwner_ = owner;
  Mix_VolumeMusic(mixVolume);
  Mix_PlayMusic(music, 0);
}

void Mixer::StopMusic(const void* owner) {
  if (!open_ || owner != musicOwner_) return;
  Mix_HaltMusic();
  musicOwner_ = nullptr;
}

void Mixer::SetMusicVolume(const void* owner, int mixVolume) {
  if (open_ && owner == musicOwner_) Mix_VolumeMusic(mixVolume);
}

void Mixer::Play(int channel, std::shared_ptr<const Wave> wave) {
  if (open_) voices_.Play(channel, std::move(wave));
}

void Mixer::Halt(int channel) {
  if (open_) voices_.Halt(channel);
}

void Mixer::SetLevel(int channel, int level) {
  if (open_) voices_.SetLevel(channel, level);
}

void Mixer::PlayWave(const std::filesystem::path& file) {
  if (!open_) return;
  std::shared_ptr<const Wave> wave = WaveOf(file);
  if (wave == nullptr) return;
  // Playing on the one wave channel cuts off the wave still sounding there.
  voices_.Play(kWaveChannel, std::move(wave));
}

void Mixer::Beep(int hertz, int ms) {
  if (ms <= 0) return;
  if (rate_ > 0) {
    const auto backlog = static_cast<std::size_t>(rate_ * deviceChannels_) * kToneBacklogMs / 1000;
    if (tones_.Pending() > backlog) tones_.Clear();
    tones_.Push(Tone(hertz, ms, rate_, deviceChannels_));
  }
  // The tone holds everything up for its length, with or without a device to hear it on.
  SDL_Delay(static_cast<Uint32>(ms));
}

// Runs on the device's thread, after the music was mixed into the stream.
void Mixer::MixVoicesAndTones(void* mixer, Uint8* stream, int bytes) {
  auto& self = *static_cast<Mixer*>(mixer);
  const std::span<std::int16_t> samples{reinterpret_cast<std::int16_t*>(stream),
                                        static_cast<std::size_t>(bytes) / sizeof(std::int16_t)};
  self.voices_.MixInto(samples, self.deviceChannels_);
  self.tones_.MixInto(samples);
}

}  // namespace kv::sdl
