// sound.h -- sounds decoded whole at load and played by handle.
#pragma once

#include <cstdint>
#include <string_view>

// A positive number of a loaded sound; 0 names none, and every operation on 0
// does nothing.
using SoundHandle = int32_t;

// A WAV, MP3 or Ogg Vorbis file, chosen by content; 0 on any failure, without an error.
SoundHandle OpenSound(std::string_view file);
// Once from the start: restarts a playing sound, resumes a paused one.
void PlaySound(SoundHandle h);
// Plays over and over.
void LoopSound(SoundHandle h);
void StopSound(SoundHandle h);
// Pauses, only while playing.
void PauseSound(SoundHandle h);
// Volume 0 to 1.
void SetSoundVolume(SoundHandle h, double volume);
// Frees a loaded sound; its handle names nothing until a later OpenSound reuses it.
void CloseSound(SoundHandle h);
