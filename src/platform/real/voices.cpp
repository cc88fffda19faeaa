// voices.cpp -- the sound device: OpenAL Soft's default device, one source per
// mono voice and two for stereo (the channels placed slightly left and right),
// each over a static buffer of the whole sound. Without a working device the
// game runs silently: voices exist but play nothing and report Stopped.
#include <AL/al.h>
#include <AL/alc.h>

#include <vector>

#include "backend.h"
#include "real.h"

namespace {

// A voice: one or two sources, each with its buffer; no sources when silent.
struct Voice {
  bool used = false;
  int count = 0;
  ALuint sources[2] = {};
  ALuint buffers[2] = {};
};

// Opened before the program thread starts and closed after it ends; in
// between only the program thread uses them.
ALCdevice* gDevice = nullptr;
ALCcontext* gContext = nullptr;
int gRate = 44100;            // the device's mixing rate
std::vector<Voice> gVoices;   // voice n is gVoices[n - 1]

Voice* Find(int voice) {
  if (voice < 1 || voice > static_cast<int>(gVoices.size())) return nullptr;
  Voice* v = &gVoices[voice - 1];
  return v->count > 0 ? v : nullptr;
}

// A source over one mono buffer at x across the listener; false on any AL error.
bool MakeSource(const std::vector<int16_t>& samples, float x, ALuint& source, ALuint& buffer) {
  alGetError();
  alGenBuffers(1, &buffer);
  if (alGetError() != AL_NO_ERROR) return false;
  alBufferData(buffer, AL_FORMAT_MONO16, samples.data(), static_cast<ALsizei>(samples.size() * sizeof(int16_t)),
               gRate);
  alGenSources(1, &source);
  if (alGetError() != AL_NO_ERROR) {
    alDeleteBuffers(1, &buffer);
    return false;
  }
  alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
  alSource3f(source, AL_POSITION, x, 0.0f, 0.0f);
  alSourcef(source, AL_ROLLOFF_FACTOR, 0.0f);
  alSourcei(source, AL_BUFFER, static_cast<ALint>(buffer));
  if (alGetError() != AL_NO_ERROR) {
    alDeleteSources(1, &source);
    alDeleteBuffers(1, &buffer);
    return false;
  }
  return true;
}

}  // namespace

namespace real {

void OpenSoundDevice() {
  gDevice = alcOpenDevice(nullptr);
  if (!gDevice) return;
  gContext = alcCreateContext(gDevice, nullptr);
  if (!gContext || !alcMakeContextCurrent(gContext)) {
    if (gContext) alcDestroyContext(gContext);
    alcCloseDevice(gDevice);
    gContext = nullptr;
    gDevice = nullptr;
    return;
  }
  ALCint rate = 0;
  alcGetIntegerv(gDevice, ALC_FREQUENCY, 1, &rate);
  if (rate > 0) gRate = rate;
}

void CloseSoundDevice() {
  if (!gDevice) return;
  for (Voice& v : gVoices) {
    if (v.count == 0) continue;
    alSourceStopv(v.count, v.sources);
    alDeleteSources(v.count, v.sources);
    alDeleteBuffers(v.count, v.buffers);
  }
  gVoices.clear();
  alcMakeContextCurrent(nullptr);
  alcDestroyContext(gContext);
  alcCloseDevice(gDevice);
  gContext = nullptr;
  gDevice = nullptr;
}

}  // namespace real

namespace backend {

int DeviceRate() { return gRate; }

int CreateVoice(const int16_t* samples, size_t frames, int channels) {
  if (channels != 1 && channels != 2) return 0;
  Voice voice;
  if (gDevice && frames > 0) {
    // Stereo plays as two mono sources, left at -0.3 and right at +0.3.
    for (int c = 0; c < channels; ++c) {
      std::vector<int16_t> mono(frames);
      for (size_t i = 0; i < frames; ++i) mono[i] = samples[i * channels + c];
      float x = channels == 1 ? 0.0f : c == 0 ? -0.3f : 0.3f;
      if (!MakeSource(mono, x, voice.sources[c], voice.buffers[c])) {
        if (c == 1) {
          alDeleteSources(1, &voice.sources[0]);
          alDeleteBuffers(1, &voice.buffers[0]);
        }
        return 0;
      }
    }
    voice.count = channels;
  }
  // A released voice's number is handed out again. A silent voice (count 0)
  // is kept as used so that it still names a sound.
  voice.used = true;
  for (size_t i = 0; i < gVoices.size(); ++i) {
    if (!gVoices[i].used) {
      gVoices[i] = voice;
      return static_cast<int>(i + 1);
    }
  }
  gVoices.push_back(voice);
  return static_cast<int>(gVoices.size());
}

void ReleaseVoice(int voice) {
  if (voice < 1 || voice > static_cast<int>(gVoices.size())) return;
  Voice& v = gVoices[voice - 1];
  if (v.count > 0) {
    alSourceStopv(v.count, v.sources);
    alDeleteSources(v.count, v.sources);
    alDeleteBuffers(v.count, v.buffers);
  }
  v = Voice{};
}

void VoiceStart(int voice, bool loop) {
  Voice* v = Find(voice);
  if (!v) return;
  alSourceStopv(v->count, v->sources);
  for (int c = 0; c < v->count; ++c) alSourcei(v->sources[c], AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
  alSourceRewindv(v->count, v->sources);
  // Both channels start in the same call, so they stay in step.
  alSourcePlayv(v->count, v->sources);
}

void VoiceResume(int voice) {
  Voice* v = Find(voice);
  if (v && VoiceStateOf(voice) == VoiceState::Paused) alSourcePlayv(v->count, v->sources);
}

void VoicePause(int voice) {
  Voice* v = Find(voice);
  if (v) alSourcePausev(v->count, v->sources);
}

void VoiceStop(int voice) {
  Voice* v = Find(voice);
  if (v) alSourceStopv(v->count, v->sources);
}

void VoiceGain(int voice, float gain) {
  Voice* v = Find(voice);
  if (!v) return;
  for (int c = 0; c < v->count; ++c) alSourcef(v->sources[c], AL_GAIN, gain < 0 ? 0.0f : gain);
}

VoiceState VoiceStateOf(int voice) {
  Voice* v = Find(voice);
  if (!v) return VoiceState::Stopped;
  ALint state = AL_STOPPED;
  alGetSourcei(v->sources[0], AL_SOURCE_STATE, &state);
  if (state == AL_PLAYING) return VoiceState::Playing;
  if (state == AL_PAUSED) return VoiceState::Paused;
  return VoiceState::Stopped;
}

// The real back end keeps no log of sound calls.
void NoteSoundCall(std::string_view, int32_t, double) {}

}  // namespace backend
