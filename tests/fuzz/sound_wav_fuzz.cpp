// sound_wav_fuzz.cpp -- our WAV reader on arbitrary bytes, and the resampler
// on whatever rate and length it accepts.
#include "common/sound_decode.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  DecodedSound sound;
  if (DecodeWav(data, size, sound)) ResampleSound(sound, 44100);
  return 0;
}
