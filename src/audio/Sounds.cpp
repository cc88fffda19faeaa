// Sounds.cpp -- the sound-effect table, the three music tracks, and
// MusicControl, the one way the game starts, stops and swaps music.
#include "audio/Audio.h"

#include <iterator>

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
    // The track this one replaces has been stopped by the caller; freeing it
    // keeps what is held to one level track however many stages are played.
    CloseSound(LevelMusic);
    LevelMusic = OpenSound(Track);
    SetSoundVolume(LevelMusic, 0.5);
  }
}
