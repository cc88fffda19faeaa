// sound_wav.cpp -- our own RIFF WAVE reader for PCM, 8 or 16 bit, mono or
// stereo. Every length in the file is checked against the bytes actually there.
// Sizes that a streaming recorder leaves (0 or 0xFFFFFFFF) and files cut short
// read to the end of the file, as common players read them.
#include <cstring>

#include "common/sound_decode.h"

namespace {

uint16_t Le16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }
uint32_t Le32(const uint8_t* p) { return p[0] | p[1] << 8 | p[2] << 16 | static_cast<uint32_t>(p[3]) << 24; }

constexpr uint16_t kFormatPcm = 1;
constexpr uint16_t kFormatExtensible = 0xFFFE;
// The rest of the PCM sub-format GUID after its leading 16-bit format code.
constexpr uint8_t kPcmGuidTail[14] = {0x00, 0x00, 0x00, 0x00, 0x10, 0x00, 0x80,
                                      0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71};

struct WavFormat {
  int channels = 0;
  int rate = 0;
  int bits = 0;
};

bool ReadFormat(const uint8_t* p, uint32_t size, WavFormat& f) {
  if (size < 16) return false;
  uint16_t tag = Le16(p);
  if (tag == kFormatExtensible) {
    if (size < 40 || Le16(p + 24) != kFormatPcm || std::memcmp(p + 26, kPcmGuidTail, 14) != 0) return false;
  } else if (tag != kFormatPcm) {
    return false;
  }
  f.channels = Le16(p + 2);
  uint32_t rate = Le32(p + 4);
  uint16_t blockAlign = Le16(p + 12);
  f.bits = Le16(p + 14);
  if (f.channels < 1 || f.channels > 2 || (f.bits != 8 && f.bits != 16)) return false;
  if (blockAlign != f.channels * f.bits / 8) return false;
  if (rate < static_cast<uint32_t>(kMinSoundRate) || rate > static_cast<uint32_t>(kMaxSoundRate)) return false;
  f.rate = static_cast<int>(rate);
  return true;
}

bool ReadSamples(const uint8_t* p, uint64_t size, const WavFormat& f, DecodedSound& out) {
  size_t bytesPerValue = f.bits / 8;
  uint64_t values = size / (bytesPerValue * f.channels) * f.channels;  // whole frames only
  if (values == 0 || values > kMaxSoundSamples) return false;
  out.samples.resize(values);
  for (uint64_t i = 0; i < values; ++i) {
    out.samples[i] = f.bits == 8 ? static_cast<int16_t>((p[i] - 128) * 256)
                                 : static_cast<int16_t>(Le16(p + 2 * i));
  }
  out.channels = f.channels;
  out.rate = f.rate;
  return true;
}

// A declared size that cannot be the true one: unknown to a streaming writer
// (0 or 0xFFFFFFFF) or beyond the bytes there.
bool SizeToTheEnd(uint32_t declared, uint64_t room) {
  return declared == 0 || declared == 0xFFFFFFFF || declared > room;
}

}  // namespace

bool DecodeWav(const uint8_t* data, size_t size, DecodedSound& out) {
  out = {};
  if (size < 12 || std::memcmp(data, "RIFF", 4) != 0 || std::memcmp(data + 8, "WAVE", 4) != 0) return false;
  // Chunks may only use what the RIFF header claims and the file holds.
  uint32_t riffSize = Le32(data + 4);
  uint64_t end = SizeToTheEnd(riffSize, size - 8) ? size : uint64_t{riffSize} + 8;
  WavFormat format;
  bool haveFormat = false;
  uint64_t at = 12;
  while (at + 8 <= end) {
    const uint8_t* chunk = data + at;
    uint32_t chunkSize = Le32(chunk + 4);
    uint64_t room = end - at - 8;
    if (std::memcmp(chunk, "data", 4) == 0) {
      if (!haveFormat) return false;
      // Cut short or never sized: what is there, in whole frames.
      if (ReadSamples(chunk + 8, SizeToTheEnd(chunkSize, room) ? room : chunkSize, format, out)) return true;
      out = {};
      return false;
    }
    if (chunkSize > room) return false;
    if (std::memcmp(chunk, "fmt ", 4) == 0) {
      if (!ReadFormat(chunk + 8, chunkSize, format)) return false;
      haveFormat = true;
    }
    // Odd-sized chunks are followed by one pad byte.
    at += 8 + uint64_t{chunkSize} + (chunkSize & 1);
  }
  return false;
}
