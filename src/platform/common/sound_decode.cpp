// sound_decode.cpp -- the choice of decoder by content, and the single
// resampling pass (speexdsp, quality 0) that brings a sound to the device rate.
#include "common/sound_decode.h"

#include <speex/speex_resampler.h>

#include <algorithm>
#include <cstring>
#include <memory>

namespace {

bool IsWav(const uint8_t* d, size_t n) { return n >= 12 && !std::memcmp(d, "RIFF", 4) && !std::memcmp(d + 8, "WAVE", 4); }
bool IsOgg(const uint8_t* d, size_t n) { return n >= 4 && !std::memcmp(d, "OggS", 4); }
// An ID3v2 tag, or an MPEG audio frame sync.
bool IsMp3(const uint8_t* d, size_t n) {
  return (n >= 3 && !std::memcmp(d, "ID3", 3)) || (n >= 2 && d[0] == 0xFF && (d[1] & 0xE0) == 0xE0);
}

struct ResamplerCloser {
  void operator()(SpeexResamplerState* s) const { speex_resampler_destroy(s); }
};

// Frames handed to the resampler per call.
constexpr size_t kResampleChunk = 1 << 16;

}  // namespace

bool DecodeSound(const uint8_t* data, size_t size, DecodedSound& out) {
  if (IsWav(data, size)) return DecodeWav(data, size, out);
  if (IsOgg(data, size)) return DecodeOgg(data, size, out);
  if (IsMp3(data, size)) return DecodeMp3(data, size, out);
  out = {};
  return false;
}

bool ResampleSound(DecodedSound& sound, int rate) {
  if (sound.rate == rate || sound.Frames() == 0) return true;
  const size_t channels = sound.channels;
  const size_t inFrames = sound.Frames();
  // Rounded to the nearest frame; the bound keeps the product in 64 bits.
  if (inFrames > kMaxSoundSamples || rate <= 0) return false;
  uint64_t outFrames = (uint64_t{inFrames} * rate + sound.rate / 2) / sound.rate;
  outFrames = std::max<uint64_t>(outFrames, 1);
  if (outFrames > kMaxSoundSamples / channels) return false;

  int error = 0;
  std::unique_ptr<SpeexResamplerState, ResamplerCloser> st(
      speex_resampler_init(channels, sound.rate, rate, 0, &error));
  if (!st || error != RESAMPLER_ERR_SUCCESS) return false;
  // Output starts with the first input frame, not with the filter's delay.
  speex_resampler_skip_zeros(st.get());

  std::vector<int16_t> out(outFrames * channels);
  // Silence fed after the input, to push its last frames out of the filter.
  const std::vector<int16_t> silence(kResampleChunk * channels, 0);
  size_t inAt = 0;
  size_t outAt = 0;
  while (outAt < outFrames) {
    bool tail = inAt == inFrames;
    spx_uint32_t inLen = static_cast<spx_uint32_t>(tail ? kResampleChunk : std::min(kResampleChunk, inFrames - inAt));
    spx_uint32_t outLen = static_cast<spx_uint32_t>(std::min<uint64_t>(kResampleChunk, outFrames - outAt));
    const int16_t* in = tail ? silence.data() : sound.samples.data() + inAt * channels;
    speex_resampler_process_interleaved_int(st.get(), in, &inLen, out.data() + outAt * channels, &outLen);
    if (inLen == 0 && outLen == 0) return false;
    if (!tail) inAt += inLen;
    outAt += outLen;
  }
  sound.samples = std::move(out);
  sound.rate = rate;
  return true;
}
