/*
 * Writes every sound file the program ships: a table pairs each asset path with a function that
 * makes its samples, and WriteSounds walks that table in order, stopping at the first file that
 * fails. A sound is made only when its turn comes, inside WriteOne, so its samples live just while
 * that one file is written. The path's extension picks the format: .mp3 files are encoded at a
 * fixed bitrate, every other path is written as WAV.
 */
#include "tools/artgen/sound_files.h"

#include <cstdio>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "assets/asset_files.h"
#include "tools/artgen/audio_writers.h"
#include "tools/artgen/music.h"
#include "tools/artgen/sound_effects.h"
#include "tools/artgen/voices.h"

namespace kv::artgen {
namespace {

namespace fs = std::filesystem;

// One file to write: its path relative to the program folder and the function that makes its
// samples, which runs only when the file is written.
struct SoundFile {
  std::string_view path;
  std::function<Samples()> make;
};

// Bitrate in kilobits per second passed to WriteMp3 for every .mp3 file; WAV files take none.
constexpr int kMusicKbps = 64;

bool WriteOne(const fs::path& programDir, const SoundFile& f) {
  const fs::path path = programDir / f.path;
  std::error_code ec;
  // The error code keeps create_directories from throwing; a folder that cannot be made is left
  // for the write below to report.
  fs::create_directories(path.parent_path(), ec);
  const Samples samples = f.make();
  // Only the extension decides, e.g. a music path ending in .mp3 goes to WriteMp3 and an effect
  // path ending in .wav to WriteWav.
  const bool mp3 = path.extension() == ".mp3";
  const auto written = mp3 ? WriteMp3(path, samples, kMusicKbps) : WriteWav(path, samples);
  if (written.ok()) return true;
  std::fprintf(stderr, "kv_artgen: %s\n", written.error().c_str());
  // The writer's own message goes to stderr; the caller only learns that this file failed.
  return false;
}

// Every spoken line in the table below goes through RadioLine with its speaker.
Samples Line(const Speaker& who, std::string_view text) { return RadioLine(who, text); }

// Each path is taken from the asset tables by position, so an entry must keep the index its sound
// has there; the three Explosion entries differ only by their arguments.
std::vector<SoundFile> AllSounds() {
  using assets::kEffectSounds, assets::kVoiceSounds, assets::kSubSounds, assets::kMusic;
  return {
      {kEffectSounds[0], MenuBlip},
      {kEffectSounds[1], ConfigChirp},
      {kEffectSounds[2], PowerUpSparkle},
      {kEffectSounds[3], WarningSiren},
      {kEffectSounds[4], StartupWhine},
      {kEffectSounds[5], [] { return Explosion(0.9f, 0.2f, 501); }},
      {kEffectSounds[6], [] { return Explosion(2.4f, 1.0f, 502); }},
      {kVoiceSounds[0], [] { return Line(kHeadquarters, "Captain Korvane here. All systems ready."); }},
      {kVoiceSounds[1], SpecialZap},
      {kVoiceSounds[2], [] { return Line(kHeadquarters, "Act one."); }},
      {kVoiceSounds[3], [] { return Line(kHeadquarters, "Act two."); }},
      {kVoiceSounds[4], [] { return Line(kHeadquarters, "Act three."); }},
      {kVoiceSounds[5], [] { return Line(kHeadquarters, "Act four."); }},
      {kVoiceSounds[6], [] { return Line(kHeadquarters, "Final act."); }},
      {kVoiceSounds[7], [] { return Line(kVillain, "You shall die!"); }},
      {kVoiceSounds[8], [] { return Line(kVillain, "You will die, Korvane!"); }},
      {kVoiceSounds[9], [] { return Line(kRival, "Let us finish this, once and for all."); }},
      {kVoiceSounds[10], [] { return Line(kVillain, "Behold my creation!"); }},
      {kSubSounds[0], [] { return Explosion(1.2f, 0.8f, 601); }},
      {kSubSounds[1], MetalHit},
      {kSubSounds[2], SonarHorn},
      {kSubSounds[3], BossLaunch},
      {kMusic[0], IntroTune},
      {kMusic[1], ThemeTune},
      {kMusic[2], ActionTune},
      {kMusic[3], BattleTune},
      {kMusic[4], PianoTune},
  };
}

}  // namespace

// Files before a failing one stay written and later ones are not attempted; the failure is already
// reported on stderr.
bool WriteSounds(const fs::path& programDir) {
  for (const SoundFile& f : AllSounds()) {
    if (!WriteOne(programDir, f)) return false;
  }
  return true;
}

}  // namespace kv::artgen
