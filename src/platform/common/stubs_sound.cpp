// Placeholders until sound lands; removed by it.
#include "common/internal.h"
#include "platform.h"

SoundHandle OpenSound(std::string_view) { return 0; }
void PlaySound(SoundHandle) {}
void LoopSound(SoundHandle) {}
void StopSound(SoundHandle) {}
void PauseSound(SoundHandle) {}
void SetSoundVolume(SoundHandle, double) {}
void ResetSounds() {}
