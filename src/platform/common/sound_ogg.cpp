// sound_ogg.cpp -- Ogg Vorbis decoded from memory with stb_vorbis. Channels,
// rate and length come from the headers and are checked before any decoding.
#include <algorithm>
#include <climits>
#include <memory>

#define STB_VORBIS_HEADER_ONLY
#include <stb_vorbis.h>

#include "common/sound_decode.h"

namespace {

struct VorbisCloser {
  void operator()(stb_vorbis* v) const { stb_vorbis_close(v); }
};

// Frames decoded per call.
constexpr int kChunkFrames = 4096;

}  // namespace

bool DecodeOgg(const uint8_t* data, size_t size, DecodedSound& out) {
  out = {};
  if (size > INT_MAX) return false;
  int error = 0;
  std::unique_ptr<stb_vorbis, VorbisCloser> v(stb_vorbis_open_memory(data, static_cast<int>(size), &error, nullptr));
  if (!v) return false;
  stb_vorbis_info info = stb_vorbis_get_info(v.get());
  int channels = info.channels;
  if (channels < 1 || channels > 2) return false;
  if (info.sample_rate < static_cast<unsigned>(kMinSoundRate) || info.sample_rate > static_cast<unsigned>(kMaxSoundRate)) {
    return false;
  }
  size_t frames = stb_vorbis_stream_length_in_samples(v.get());
  if (frames == 0 || frames > kMaxSoundSamples / channels) return false;
  // The declared length bounds the decoding; a stream that runs short ends
  // early. The buffer grows with what is decoded, not with what is declared.
  size_t done = 0;
  while (done < frames) {
    int want = static_cast<int>(std::min<size_t>(kChunkFrames, frames - done)) * channels;
    out.samples.resize(done * channels + want);
    int got = stb_vorbis_get_samples_short_interleaved(v.get(), channels, out.samples.data() + done * channels, want);
    if (got <= 0) break;
    done += static_cast<size_t>(got);
  }
  if (done == 0) {
    out = {};
    return false;
  }
  out.samples.resize(done * channels);
  out.channels = channels;
  out.rate = static_cast<int>(info.sample_rate);
  return true;
}
