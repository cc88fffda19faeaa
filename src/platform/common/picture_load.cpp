// picture_load.cpp -- LoadImage: the file read whole with a size cap, then
// decoded from memory. The decoders' own limits are not trusted: a header is
// read first and its size capped, and the formats with known decoder faults on
// bad input (GIF, HDR, PNM) and the files too short for the pixels their
// headers declare (picture_size.h) are refused before the general decoder
// sees them.
// A PNG is never handed to the general decoder: its inflate buffer grows with
// the data whatever the header's size, and valid data inflates up to about a
// thousand times (254 KiB of zeros behind a 5 x 3 header took 266 MB there).
// LodePNG's inflate is held to the exact size of the header's image data.
#include <lodepng.h>
#include <stb_image.h>

#include <cstring>
#include <new>
#include <vector>

#include "common/image_store.h"
#include "common/picture.h"
#include "common/picture_size.h"
#include "platform.h"

namespace {

bool StartsWith(const uint8_t* bytes, size_t size, const char* magic) {
  size_t n = std::strlen(magic);
  return size >= n && std::memcmp(bytes, magic, n) == 0;
}

bool IsPng(const uint8_t* bytes, size_t size) { return StartsWith(bytes, size, "\x89PNG\r\n\x1a\n"); }

// GIF, Radiance HDR and the PNM family (P1 to P7).
bool IsRefused(const uint8_t* bytes, size_t size) {
  if (StartsWith(bytes, size, "GIF8") || StartsWith(bytes, size, "#?")) return true;
  return size >= 2 && bytes[0] == 'P' && bytes[1] >= '1' && bytes[1] <= '7';
}

bool SizeAllowed(uint64_t w, uint64_t h) {
  return w >= 1 && h >= 1 && w <= kMaxImageSide && h <= kMaxImageSide && w * h <= kMaxPicturePixels;
}

// RGBA bytes into 0xAARRGGBB pixels.
void TakeRgba(const unsigned char* rgba, unsigned w, unsigned h, Image& out) {
  out.width = static_cast<int>(w);
  out.height = static_cast<int>(h);
  out.pixels.resize(size_t{w} * h);
  for (size_t i = 0; i < out.pixels.size(); ++i) {
    const unsigned char* p = rgba + 4 * i;
    out.pixels[i] = Color{p[3]} << 24 | Color{p[0]} << 16 | Color{p[1]} << 8 | p[2];
  }
}

// The exact size of a PNG's inflated image data: a filter byte and the packed
// pixels of each row, for each of the seven passes when interlaced.
uint64_t InflatedSize(uint64_t w, uint64_t h, unsigned bitsPerPixel, bool interlaced) {
  auto rows = [&](uint64_t pw, uint64_t ph) { return pw && ph ? ph * (1 + (pw * bitsPerPixel + 7) / 8) : 0; };
  if (!interlaced) return rows(w, h);
  constexpr unsigned kX[7] = {0, 4, 0, 2, 0, 1, 0}, kY[7] = {0, 0, 4, 0, 2, 0, 1};
  constexpr unsigned kDx[7] = {8, 8, 4, 4, 2, 2, 1}, kDy[7] = {8, 8, 8, 4, 4, 2, 2};
  uint64_t size = 0;
  for (int i = 0; i < 7; ++i) size += rows((w + kDx[i] - 1 - kX[i]) / kDx[i], (h + kDy[i] - 1 - kY[i]) / kDy[i]);
  return size;
}

bool DecodePng(const uint8_t* bytes, size_t size, Image& out) {
  LodePNGState state;
  lodepng_state_init(&state);
  // As lenient as other decoders are: a damaged checksum alone does not lose
  // the picture. Text chunks are never used.
  state.decoder.ignore_crc = 1;
  state.decoder.zlibsettings.ignore_adler32 = 1;
  state.decoder.read_text_chunks = 0;
  unsigned w = 0, h = 0;
  unsigned char* rgba = nullptr;
  bool ok = false;
  if (lodepng_inspect(&w, &h, &state, bytes, size) == 0 && SizeAllowed(w, h)) {
    // More data than the header's picture holds is damage: stop there.
    state.decoder.zlibsettings.max_output_size =
        InflatedSize(w, h, lodepng_get_bpp(&state.info_png.color), state.info_png.interlace_method != 0);
    state.info_raw.colortype = LCT_RGBA;
    state.info_raw.bitdepth = 8;
    if (lodepng_decode(&rgba, &w, &h, &state, bytes, size) == 0 && rgba && SizeAllowed(w, h)) {
      TakeRgba(rgba, w, h, out);
      ok = true;
    }
  }
  std::free(rgba);
  lodepng_state_cleanup(&state);
  return ok;
}

bool DecodeOther(const uint8_t* bytes, size_t size, Image& out) {
  if (IsRefused(bytes, size) || size > static_cast<size_t>(INT32_MAX) || !HoldsDeclaredPicture(bytes, size))
    return false;
  int len = static_cast<int>(size), w = 0, h = 0, comp = 0;
  // A top-down BMP's height comes out negative here.
  if (!stbi_info_from_memory(bytes, len, &w, &h, &comp) || !SizeAllowed(w, h < 0 ? -int64_t{h} : h)) return false;
  unsigned char* rgba = stbi_load_from_memory(bytes, len, &w, &h, &comp, 4);
  if (!rgba) return false;
  bool ok = SizeAllowed(w, h);
  if (ok) TakeRgba(rgba, static_cast<unsigned>(w), static_cast<unsigned>(h), out);
  stbi_image_free(rgba);
  return ok;
}

}  // namespace

bool DecodePicture(const uint8_t* bytes, size_t size, Image& out) {
  if (size == 0) return false;
  out = Image{};
  try {
    if (IsPng(bytes, size)) return DecodePng(bytes, size, out);
    return DecodeOther(bytes, size, out);
  } catch (const std::bad_alloc&) {
    return false;
  }
}

ImageHandle LoadImage(std::string_view file) {
  if (ErrorPending()) {
    EventCheck();
    return -1;
  }
  ImageHandle handle = -1;
  std::vector<uint8_t> bytes;
  Image picture;
  if (ReadWholeFile(HostPath(file), kMaxPictureFileBytes, bytes) && DecodePicture(bytes.data(), bytes.size(), picture))
    handle = AddImage(std::move(picture));
  EventCheck();
  return handle;
}
