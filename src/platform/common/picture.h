// picture.h -- decoding a picture file's bytes into an image, apart from the
// file reading so that tests and the fuzz target can feed bytes directly.
#pragma once

#include <cstddef>
#include <cstdint>

#include "common/internal.h"

// Largest picture file read, and largest picture decoded (pixels); bigger
// ones fail like any broken file.
constexpr size_t kMaxPictureFileBytes = size_t{64} << 20;
constexpr uint64_t kMaxPicturePixels = uint64_t{1} << 24;

// PNG (by its signature) with LodePNG only, the other formats stb_image reads
// with stb_image; never GIF, HDR or PNM. False on any failure.
bool DecodePicture(const uint8_t* bytes, size_t size, Image& out);
