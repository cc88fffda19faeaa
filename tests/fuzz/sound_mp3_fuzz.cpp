// sound_mp3_fuzz.cpp -- MP3 decoding from memory on arbitrary bytes.
#include "common/sound_decode.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  DecodedSound sound;
  DecodeMp3(data, size, sound);
  return 0;
}
