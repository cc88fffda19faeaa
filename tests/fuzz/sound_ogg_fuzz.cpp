// sound_ogg_fuzz.cpp -- Ogg Vorbis decoding from memory on arbitrary bytes.
#include "common/sound_decode.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  DecodedSound sound;
  DecodeOgg(data, size, sound);
  return 0;
}
