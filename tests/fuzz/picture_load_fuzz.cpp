// picture_load_fuzz.cpp -- the picture decoding path on arbitrary bytes: the
// signature sniffing, LodePNG with its header cap, and the general decoder
// for the other formats behind the check of each format's pixel data. A decoded
// picture must be within the caps and hold exactly width x height pixels.
#include <cstddef>
#include <cstdint>

#include "common/image_store.h"
#include "common/picture.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Image picture;
  if (!DecodePicture(data, size, picture)) return 0;
  if (picture.width < 1 || picture.height < 1 || picture.width > kMaxImageSide || picture.height > kMaxImageSide)
    __builtin_trap();
  if (static_cast<uint64_t>(picture.width) * picture.height > kMaxPicturePixels) __builtin_trap();
  if (picture.pixels.size() != static_cast<size_t>(picture.width) * picture.height) __builtin_trap();
  return 0;
}
