/*
 * Plays the window's sounds and logs each one into the tick record. PlaySfx maps effect numbers to
 * the players opened by LoadSounds and by the mission start, cycling four voices for each kind of
 * explosion. ApplyVolumes turns the two volume settings into player volumes. Playwav and PlayMusic
 * play files named by the game's script.
 */
#include "shooter/frontend/sound.h"

namespace kv::shooter {

static void Record(Shooter& g, int n) {
  TickRecord& t = g.tick;
  // Once the record's array is full, later effects in the same tick go unrecorded but are still
  // played.
  if (t.sfxCount < static_cast<int>(t.sfx.size())) t.sfx[static_cast<std::size_t>(t.sfxCount++)] = Wrap16(n);
}

static void NextExplosionVoice(Shooter& g) {
  g.st.ExplosionVoice = Wrap16(g.st.ExplosionVoice + 1);
  // The voice cycles 0, 1, 2, 3, 0, so consecutive explosions of one kind use different players.
  if (g.st.ExplosionVoice > 3) g.st.ExplosionVoice = 0;
}

void PlaySfx(Shooter& g, int n) {
  // Recording comes before the mute check, so the record lists effects even while muted.
  Record(g, n);
  if (g.settings.muted && g.settings.muted()) return;
  SoundPlayers& p = g.sound;
  switch (n) {
    case 1: p.MP1->Play(); break;
    case 2: break;  // the spare channel has no file: nothing to hear
    case 3: p.MP3->Play(); break;
    // Effect 4 stops player MP2, which effect 99 starts.
    case 4: p.MP2->Stop(); break;
    case 5:
      p.MP5->Open(g.ProgramFile("\\sound\\warning.wav"));
      p.MP5->Play();
      break;
    case 6:
      p.MP5->Open(g.ProgramFile("\\sound\\startup.wav"));
      p.MP5->Play();
      break;
    case 7: p.MP4->Play(); break;
    case 99: p.MP2->Play(); break;
    case 100:
      NextExplosionVoice(g);
      // Effect 100 uses voices 0 to 3 and effect 101 uses voices 4 to 7, as opened at mission
      // start.
      p.MPS[static_cast<std::size_t>(g.st.ExplosionVoice)]->Play();
      break;
    case 101:
      NextExplosionVoice(g);
      p.MPS[static_cast<std::size_t>(4 + g.st.ExplosionVoice)]->Play();
      break;
    // Any other number only advances the explosion voice.
    default: NextExplosionVoice(g); break;
  }
}

void LoadSounds(Shooter& g) {
  g.sound.MP1->Open(g.ProgramFile("\\sound\\menu.wav"));
  g.sound.MP3->Open(g.ProgramFile("\\sound\\config.wav"));
  g.sound.MP4->Open(g.ProgramFile("\\sound\\powerup.wav"));
  ApplyVolumes(g);
  PreloadSounds(g);
}

// Every sound the window may play later is decoded (or its music opened) now, while the window
// loads, so that no frame tick waits for a file.
void PreloadSounds(Shooter& g) {
  for (const std::string_view effect : {"\\sound\\warning.wav", "\\sound\\startup.wav", "\\sound\\splode.wav",
                                        "\\sound\\bplode.wav"}) {
    g.platform.PreloadSound(g.ProgramFile(effect));
  }
  g.platform.PreloadSound(g.ProgramFile(g.def.specialWav));
  for (const ScriptEvent& e : g.def.script) {
    if (e.op == Op::Wave) g.platform.PreloadSound(g.ProgramFile(e.text));
    if (e.op == Op::Music) g.platform.PreloadSound(g.settings.programDir / e.text);
  }
  for (const Ending* ending : {&g.def.ending, &g.def.endingWithoutSecondWeapon}) {
    for (const EndingLine& line : *ending) {
      if (!line.music.empty()) g.platform.PreloadSound(g.settings.programDir / line.music);
    }
  }
}

// A setting of 100 gives 0, 50 gives -1550 and 0 gives -3100.
int PlayerVolume(int setting) { return static_cast<int>(RoundHalfEven((1.0 - setting / 100.0) * -3100.0)); }

void ApplyVolumes(Shooter& g) {
  const int effects = PlayerVolume(g.st.Volumes[0]);
  const int second = PlayerVolume(g.st.Volumes[1]);
  g.sound.MP1->SetVolume(effects);
  g.sound.MP3->SetVolume(effects);
  // The effects volume goes to MP1, MP3 and every explosion voice; the other volume goes to MP2
  // and MP5.
  for (auto& mp : g.sound.MPS) mp->SetVolume(effects);
  g.sound.MP2->SetVolume(second);
  g.sound.MP5->SetVolume(second);
}

static std::string_view BareName(std::string_view path) {
  const auto cut = path.find_last_of("\\/");
  // "sound\\a.wav" becomes "a.wav", and a path with no separator is kept whole.
  return cut == std::string_view::npos ? path : path.substr(cut + 1);
}

void Playwav(Shooter& g, std::string_view designPath) {
  TickRecord& t = g.tick;
  if (t.wavCount < static_cast<int>(t.wav.size())) t.wav[static_cast<std::size_t>(t.wavCount++)] = BareName(designPath);
  g.platform.PlayWave(g.ProgramFile(designPath));
}

// Music files are named without a folder; they lie in the program folder.
void PlayMusic(Shooter& g, std::string_view name) {
  TickRecord& t = g.tick;
  if (t.musicCount < static_cast<int>(t.music.size())) t.music[static_cast<std::size_t>(t.musicCount++)] = name;
  g.Text1.assign(name);
  // An empty name opens an empty path and shows an error instead of playing.
  g.sound.MediaPlayer1->Open(g.Text1.empty() ? std::filesystem::path() : g.settings.programDir / g.Text1);
  if (!g.Text1.empty()) {
    g.sound.MediaPlayer1->Play();
  } else {
    g.platform.MessageBox("No file to play", "Error");
  }
}

}  // namespace kv::shooter
