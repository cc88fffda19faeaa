// sound_decode.h -- sound files decoded whole from memory to interleaved signed
// 16-bit samples, and the one resampling pass to the device's rate. Shared by
// sound.cpp, the tests and the fuzz targets.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

struct DecodedSound {
  std::vector<int16_t> samples;  // interleaved, channels * frames values
  int channels = 0;              // 1 or 2
  int rate = 0;                  // frames per second
  size_t Frames() const { return channels ? samples.size() / channels : 0; }
};

// Largest sound file read (any kind).
constexpr size_t kMaxSoundFileBytes = size_t{64} << 20;
// Largest decoded sound, before and after resampling, in 16-bit values: about
// 12 minutes of stereo at 44.1 kHz, 128 MiB.
constexpr size_t kMaxSoundSamples = size_t{64} << 20;
// Rates outside this range are refused as corrupt.
constexpr int kMinSoundRate = 1000;
constexpr int kMaxSoundRate = 384000;

// Each decoder gives false, leaving out empty, on anything it cannot take:
// a malformed or truncated file, no samples, too long, or not 1 or 2 channels.
bool DecodeWav(const uint8_t* data, size_t size, DecodedSound& out);
bool DecodeMp3(const uint8_t* data, size_t size, DecodedSound& out);
bool DecodeOgg(const uint8_t* data, size_t size, DecodedSound& out);
// Chooses the decoder by the file's first bytes, never by its name.
bool DecodeSound(const uint8_t* data, size_t size, DecodedSound& out);

// Converts sound to rate (quality 0); false when the result would be too long.
bool ResampleSound(DecodedSound& sound, int rate);
