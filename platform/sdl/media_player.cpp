/*
 * Plays one file at a time for a player. Open chooses between a shared decoded wave, played on the
 * player's own channel, and the mixer's single music stream, which this player claims by passing
 * itself as owner. Play, Stop and the device side of SetVolume do nothing when the mixer handed
 * out channel -1.
 */
#include "platform/sdl/media_player.h"

#include "platform/sdl/volume.h"

namespace kv::sdl {

SdlMediaPlayer::SdlMediaPlayer(std::shared_ptr<Mixer> mixer)
    : mixer_(std::move(mixer)), channel_(mixer_->AcquireChannel()) {
  SetVolume(0);
}

SdlMediaPlayer::~SdlMediaPlayer() {
  // The channel must let go of the sound before the sound is freed.
  Stop();
  mixer_->ReleaseChannel(channel_);
}

bool SdlMediaPlayer::Open(const std::filesystem::path& file) {
  Stop();
  wave_.reset();
  music_.reset();
  file_ = file;
  if (Mixer::IsMusic(file)) {
    music_ = mixer_->Music(file);
    return music_ != nullptr;
  }
  wave_ = mixer_->WaveOf(file);
  return wave_ != nullptr;
}

void SdlMediaPlayer::Play() {
  if (channel_ < 0) return;
  if (music_ != nullptr) {
    // SetVolume reaches the music stream only while this player owns it, so the level is given
    // again whenever it takes the stream.
    mixer_->PlayMusic(music_.get(), this, MixVolume(volume_));
  } else if (wave_ != nullptr) {
    mixer_->Play(channel_, wave_);
  }
}

void SdlMediaPlayer::Stop() {
  if (channel_ < 0) return;
  mixer_->Halt(channel_);
  mixer_->StopMusic(this);
}

void SdlMediaPlayer::SetVolume(int hundredthsOfDb) {
  volume_ = hundredthsOfDb;
  if (channel_ < 0) return;
  mixer_->SetLevel(channel_, MixVolume(hundredthsOfDb));
  mixer_->SetMusicVolume(this, MixVolume(hundredthsOfDb));
}

}  // namespace kv::sdl
