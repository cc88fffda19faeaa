// Audio.h -- the sound effects and the music commands.
#pragma once

#include <string_view>

#include "platform/platform.h"

// Effects 1 to 19; 0 stays 0. An element is 0 when its file failed to load.
extern BoundedArray<SoundHandle, 0, 19> SoundFx;
extern SoundHandle IntroMusic;
extern SoundHandle BossMusic;
extern SoundHandle LevelMusic;  // the current stage's track; 0 until the first "Insert"

void LoadSounds();
void LoadMusic();
// The one way to start, stop and swap music, by track name and action.
void MusicControl(std::string_view Track, std::string_view Action);
