// wav_builder.h -- RIFF WAVE files made in code for the sound tests, well
// formed or damaged on purpose.
#pragma once

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace wav {

using Bytes = std::vector<uint8_t>;

inline void Put16(Bytes& b, uint32_t v) {
  b.push_back(v & 0xFF);
  b.push_back((v >> 8) & 0xFF);
}
inline void Put32(Bytes& b, uint32_t v) {
  Put16(b, v & 0xFFFF);
  Put16(b, v >> 16);
}

// A chunk with its declared size (the real body size unless given) and its
// pad byte when the body is odd.
inline Bytes Chunk(const std::string& id, const Bytes& body, int64_t declared = -1) {
  Bytes b(id.begin(), id.end());
  Put32(b, declared < 0 ? static_cast<uint32_t>(body.size()) : static_cast<uint32_t>(declared));
  b.insert(b.end(), body.begin(), body.end());
  if (body.size() & 1) b.push_back(0);
  return b;
}

inline Bytes Fmt(int channels, int bits, int rate, int tag = 1) {
  Bytes b;
  Put16(b, tag);
  Put16(b, channels);
  Put32(b, rate);
  Put32(b, static_cast<uint32_t>(int64_t{rate} * channels * bits / 8));
  Put16(b, channels * bits / 8);
  Put16(b, bits);
  return b;
}

// Sample bytes: 16-bit values as they are, 8-bit as unsigned (value / 256 + 128).
inline Bytes Samples(const std::vector<int16_t>& values, int bits) {
  Bytes b;
  for (int16_t v : values) {
    if (bits == 8) {
      b.push_back(static_cast<uint8_t>(v / 256 + 128));
    } else {
      Put16(b, static_cast<uint16_t>(v));
    }
  }
  return b;
}

// "RIFF" size "WAVE" and the chunks; riffSize defaults to the true one.
inline Bytes Riff(const std::vector<Bytes>& chunks, int64_t riffSize = -1) {
  Bytes body = {'W', 'A', 'V', 'E'};
  for (const Bytes& c : chunks) body.insert(body.end(), c.begin(), c.end());
  Bytes b = {'R', 'I', 'F', 'F'};
  Put32(b, riffSize < 0 ? static_cast<uint32_t>(body.size()) : static_cast<uint32_t>(riffSize));
  b.insert(b.end(), body.begin(), body.end());
  return b;
}

// A plain PCM file.
inline Bytes Pcm(int channels, int bits, int rate, const std::vector<int16_t>& values) {
  return Riff({Chunk("fmt ", Fmt(channels, bits, rate)), Chunk("data", Samples(values, bits))});
}

// A sine tone of frames frames, every channel the same.
inline std::vector<int16_t> Tone(size_t frames, int channels, double hz, int rate) {
  std::vector<int16_t> v;
  for (size_t i = 0; i < frames; ++i) {
    double s = 12000 * std::sin(2 * 3.14159265358979 * hz * i / rate);
    for (int c = 0; c < channels; ++c) v.push_back(static_cast<int16_t>(s));
  }
  return v;
}

}  // namespace wav
