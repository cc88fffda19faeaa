// sound.cpp -- the sound handle table and the public sound calls. Each sound
// is decoded and resampled whole at load and handed to one back-end voice.
#include <algorithm>
#include <cmath>
#include <vector>

#include "backend.h"
#include "common/internal.h"
#include "common/sound_decode.h"
#include "platform.h"

namespace {

// Voice of each loaded sound: handle h is gVoices[h - 1], 0 for a closed one.
// A closed handle's place is taken by the next sound opened, so the table
// stays as large as the most sounds open at once.
std::vector<int> gVoices;

SoundHandle LoadSound(std::string_view file) {
  std::vector<uint8_t> bytes;
  if (!ReadWholeFile(HostPath(file), kMaxSoundFileBytes, bytes)) return 0;
  DecodedSound sound;
  if (!DecodeSound(bytes.data(), bytes.size(), sound)) return 0;
  bytes = {};
  if (!ResampleSound(sound, backend::DeviceRate())) return 0;
  int voice = backend::CreateVoice(sound.samples.data(), sound.Frames(), sound.channels);
  if (voice == 0) return 0;
  auto free = std::find(gVoices.begin(), gVoices.end(), 0);
  if (free != gVoices.end()) {
    *free = voice;
    return static_cast<SoundHandle>(free - gVoices.begin() + 1);
  }
  gVoices.push_back(voice);
  return static_cast<SoundHandle>(gVoices.size());
}

}  // namespace

int SoundVoice(int32_t handle) {
  if (handle < 1 || static_cast<size_t>(handle) > gVoices.size()) return 0;
  return gVoices[handle - 1];
}

SoundHandle OpenSound(std::string_view file) {
  if (ErrorPending()) {
    EventCheck();
    return 0;
  }
  SoundHandle h = LoadSound(file);
  EventCheck();
  return h;
}

void PlaySound(SoundHandle h) {
  if (ErrorPending()) return EventCheck();
  backend::NoteSoundCall("PlaySound", h, 0);
  if (int voice = SoundVoice(h)) {
    if (backend::VoiceStateOf(voice) == backend::VoiceState::Paused) {
      backend::VoiceResume(voice);
    } else {
      backend::VoiceStart(voice, false);
    }
  }
  EventCheck();
}

void LoopSound(SoundHandle h) {
  if (ErrorPending()) return EventCheck();
  backend::NoteSoundCall("LoopSound", h, 0);
  if (int voice = SoundVoice(h)) backend::VoiceStart(voice, true);
  EventCheck();
}

void StopSound(SoundHandle h) {
  if (ErrorPending()) return EventCheck();
  backend::NoteSoundCall("StopSound", h, 0);
  if (int voice = SoundVoice(h)) backend::VoiceStop(voice);
  EventCheck();
}

void PauseSound(SoundHandle h) {
  if (ErrorPending()) return EventCheck();
  backend::NoteSoundCall("PauseSound", h, 0);
  int voice = SoundVoice(h);
  if (voice && backend::VoiceStateOf(voice) == backend::VoiceState::Playing) backend::VoicePause(voice);
  EventCheck();
}

void SetSoundVolume(SoundHandle h, double volume) {
  if (ErrorPending()) return EventCheck();
  backend::NoteSoundCall("SetSoundVolume", h, volume);
  if (int voice = SoundVoice(h)) {
    // Clamped; a volume that is not a number is silence.
    double v = std::isnan(volume) ? 0.0 : std::clamp(volume, 0.0, 1.0);
    backend::VoiceGain(voice, static_cast<float>(v));
  }
  EventCheck();
}

void CloseSound(SoundHandle h) {
  if (ErrorPending()) return EventCheck();
  backend::NoteSoundCall("CloseSound", h, 0);
  if (int voice = SoundVoice(h)) {
    backend::ReleaseVoice(voice);
    gVoices[h - 1] = 0;
  }
  EventCheck();
}

void ResetSounds() {
  for (int voice : gVoices)
    if (voice) backend::ReleaseVoice(voice);
  gVoices.clear();
}
