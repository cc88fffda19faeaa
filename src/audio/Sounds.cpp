// Sounds.cpp -- the sound-effect table, the three music tracks, and
// MusicControl, the one way the game starts, stops and swaps music.
#include "audio/Audio.h"

#include <iterator>
#include <string>
#include <vector>

BoundedArray<SoundHandle, 0, 19> SoundFx;
SoundHandle IntroMusic;
SoundHandle BossMusic;
SoundHandle LevelMusic;

namespace {

// The effects by index, 1 to 19.
constexpr const char* kEffectFiles[] = {
    "Sounds\\SmallExplosion.wav", "Sounds\\BigExplosion.wav", "Sounds\\Laser.wav",   "Sounds\\Ball1.wav",
    "Sounds\\ShipHit.wav",        "Sounds\\PlayerDeath.wav",  "Sounds\\Charge.wav",  "Sounds\\Blast.wav",
    "Sounds\\Laser3Charge.wav",   "Sounds\\Laser3.wav",       "Sounds\\Teleport.wav", "Sounds\\Laser4.wav",
    "Sounds\\Boss3sep.wav",       "Sounds\\Heal1.wav",        "Sounds\\Heal5.wav",   "Sounds\\Speed.wav",
    "Sounds\\SLaser.wav",         "Sounds\\Start.wav",        "Sounds\\Gameover.wav",
};
static_assert(std::size(kEffectFiles) == 19);

// Level tracks opened so far, by the path "Insert" was given. The platform
// cannot free a sound, so a track named again is reused instead of decoded
// anew: the tracks held stay as many as the stage scripts name, however many
// stages and games are played.
struct OpenedTrack {
  std::string path;
  SoundHandle handle;
};
std::vector<OpenedTrack> gLevelTracks;

SoundHandle OpenLevelTrack(std::string_view path) {
  for (const OpenedTrack& t : gLevelTracks)
    if (StringsEqual(t.path, path)) return t.handle;
  const SoundHandle h = OpenSound(path);
  // A failed open is tried again next time: the file may appear later.
  if (h != 0) gLevelTracks.push_back({std::string(path), h});
  return h;
}

}  // namespace

void LoadSounds() {
  for (int i = 1; i <= 19; ++i) SoundFx(i) = OpenSound(kEffectFiles[i - 1]);
}

void LoadMusic() {
  IntroMusic = OpenSound("Music\\Intro.mp3");
  BossMusic = OpenSound("Music\\Boss.mp3");
  SetSoundVolume(BossMusic, 0.5);
}

// Five separate tests; every one that matches is carried out.
void MusicControl(std::string_view Track, std::string_view Action) {
  if (StringsEqual(Track, "Intro")) {
    if (StringsEqual(Action, "Loop")) {
      LoopSound(IntroMusic);
    } else if (StringsEqual(Action, "Stop")) {
      StopSound(IntroMusic);
    }
  }
  if (StringsEqual(Track, "Level")) {
    if (StringsEqual(Action, "Play")) PlaySound(LevelMusic);
    if (StringsEqual(Action, "Stop")) StopSound(LevelMusic);
  }
  if (StringsEqual(Action, "Swap")) {
    if (StringsEqual(Track, "Boss")) {
      PauseSound(LevelMusic);
      PlaySound(BossMusic);
    } else {
      StopSound(BossMusic);
      PlaySound(LevelMusic);
    }
  }
  if (StringsEqual(Track, "Boss") && StringsEqual(Action, "Stop")) StopSound(BossMusic);
  if (StringsEqual(Action, "Insert")) {
    LevelMusic = OpenLevelTrack(Track);
    SetSoundVolume(LevelMusic, 0.5);
  }
}
