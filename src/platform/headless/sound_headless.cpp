// sound_headless.cpp -- the headless sound device: voices that are never heard
// but whose state follows the virtual clock, and a log of every sound call.
#include <vector>

#include "backend.h"
#include "common/internal.h"
#include "headless.h"
#include "headless/headless_parts.h"

namespace {

// Voices are numbered slots holding a length, a state, a gain and times; the samples themselves
// are ignored. No timer moves them: starting stores the current time, and the end of a voice
// played once is worked out when its state is asked for or it is paused. The sound queries in
// headless find their slot through SoundVoice, while the call log is filled separately by
// NoteSoundCall.
constexpr int kHeadlessRate = 44100;

struct Voice {
  bool used = false;
  size_t frames = 0;
  int channels = 0;
  backend::VoiceState state = backend::VoiceState::Stopped;
  bool loop = false;
  double startMs = 0;     // virtual time of frame 0 while playing
  double positionMs = 0;  // where a paused voice stands
  float gain = 1;
};

// Voice v is gVoices[v - 1].
std::vector<Voice> gVoices;
// Every public sound call, in order.
std::vector<headless::SoundCall> gSoundCalls;

Voice* FindVoice(int voice) {
  // Numbers start at 1, so the 0 that CreateVoice returns on failure finds nothing.
  if (voice < 1 || static_cast<size_t>(voice) > gVoices.size()) return nullptr;
  Voice* v = &gVoices[voice - 1];
  return v->used ? v : nullptr;
}

// Length depends on frames alone, not channels: 22050 frames last 500 ms.
double LengthMs(const Voice& v) { return v.frames * 1000.0 / kHeadlessRate; }

// A voice played once is over when its length has passed.
void Update(Voice& v) {
  // The exact end counts as over; a looping voice never ends by itself.
  if (v.state == backend::VoiceState::Playing && !v.loop && backend::NowMs() - v.startMs >= LengthMs(v)) {
    v.state = backend::VoiceState::Stopped;
  }
}

}  // namespace

namespace backend {

int DeviceRate() { return kHeadlessRate; }

int CreateVoice(const int16_t*, size_t frames, int channels) {
  if (frames == 0 || channels < 1 || channels > 2) return 0;
  const Voice made{.used = true, .frames = frames, .channels = channels};
  // The lowest free slot is reused: with voices 1 to 3 and 2 released, the next one is 2 again.
  for (size_t i = 0; i < gVoices.size(); ++i) {
    if (!gVoices[i].used) {
      gVoices[i] = made;
      return static_cast<int>(i + 1);
    }
  }
  gVoices.push_back(made);
  return static_cast<int>(gVoices.size());
}

void ReleaseVoice(int voice) {
  // The slot is emptied, not erased, so the numbers of later voices stay valid.
  if (Voice* v = FindVoice(voice)) *v = Voice{};
}

void VoiceStart(int voice, bool loop) {
  if (Voice* v = FindVoice(voice)) {
    v->state = VoiceState::Playing;
    v->loop = loop;
    // Starting a voice that plays or is paused begins again at frame 0.
    v->startMs = NowMs();
  }
}

void VoiceResume(int voice) {
  Voice* v = FindVoice(voice);
  if (v && v->state == VoiceState::Paused) {
    v->state = VoiceState::Playing;
    // Moves the start back by the time already played: paused at 300 ms and resumed at 1000, it
    // counts from 700.
    v->startMs = NowMs() - v->positionMs;
  }
}

void VoicePause(int voice) {
  Voice* v = FindVoice(voice);
  if (!v) return;
  // Without this, a voice that has already run out would become paused and could be resumed.
  Update(*v);
  if (v->state == VoiceState::Playing) {
    v->state = VoiceState::Paused;
    v->positionMs = NowMs() - v->startMs;
  }
}

void VoiceStop(int voice) {
  if (Voice* v = FindVoice(voice)) {
    // Unlike a pause, this cannot be resumed: VoiceResume acts on paused voices only.
    v->state = VoiceState::Stopped;
    v->positionMs = 0;
  }
}

void VoiceGain(int voice, float gain) {
  if (Voice* v = FindVoice(voice)) v->gain = gain;
}

VoiceState VoiceStateOf(int voice) {
  Voice* v = FindVoice(voice);
  if (!v) return VoiceState::Stopped;
  Update(*v);
  return v->state;
}

void NoteSoundCall(std::string_view op, int32_t handle, double value) {
  gSoundCalls.push_back({std::string(op), handle, value, NowMs()});
}

}  // namespace backend

namespace headless {

const std::vector<SoundCall>& SoundCalls() { return gSoundCalls; }
void ClearSoundCalls() { gSoundCalls.clear(); }

void ResetVoices() {
  gVoices.clear();
  gSoundCalls.clear();
}

size_t SoundFrames(int32_t handle) {
  const Voice* v = FindVoice(SoundVoice(handle));
  return v ? v->frames : 0;
}

int SoundChannels(int32_t handle) {
  const Voice* v = FindVoice(SoundVoice(handle));
  return v ? v->channels : 0;
}

SoundState SoundStateOf(int32_t handle) {
  // Asks VoiceStateOf instead of reading the slot, so a voice past its end reports Stopped.
  switch (backend::VoiceStateOf(SoundVoice(handle))) {
    case backend::VoiceState::Playing: return SoundState::Playing;
    case backend::VoiceState::Paused: return SoundState::Paused;
    case backend::VoiceState::Stopped: break;
  }
  return SoundState::Stopped;
}

float SoundVolume(int32_t handle) {
  const Voice* v = FindVoice(SoundVoice(handle));
  return v ? v->gain : 1;
}

}  // namespace headless
