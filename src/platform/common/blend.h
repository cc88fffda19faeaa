// blend.h -- straight-alpha blending by the source alpha, the one rule every
// drawing operation follows, with span versions for the hot paths.
//
// With source alpha a and destination alpha b (0..255), w = b * (255 - a):
//   alpha = round((255 * a + w) / 255)
//   rgb   = round((255 * a * src + w * dst) / (255 * a + w))   (0 when both are 0)
// rounded half up. So a = 0 leaves the pixel, a = 255 replaces it, an opaque
// destination stays opaque with rgb = round((a * src + (255 - a) * dst) / 255),
// and a transparent destination takes the source as it is.
#pragma once

#include <cstddef>
#include <cstdint>

#include "image.h"

// round(x / 255) for 0 <= x <= 65025, without a division.
inline uint32_t Div255(uint32_t x) {
  x += 128;
  return (x + (x >> 8)) >> 8;
}

// The rare case: a partly transparent source over a partly transparent pixel.
Color BlendPartial(Color dst, Color src);

inline Color BlendPixel(Color dst, Color src) {
  uint32_t a = src >> 24;
  if (a == 0) return dst;
  if (a == 255) return src;
  uint32_t b = dst >> 24;
  if (b == 0) return src;
  if (b != 255) return BlendPartial(dst, src);
  uint32_t ia = 255 - a;
  uint32_t r = Div255(((src >> 16) & 0xFF) * a + ((dst >> 16) & 0xFF) * ia);
  uint32_t g = Div255(((src >> 8) & 0xFF) * a + ((dst >> 8) & 0xFF) * ia);
  uint32_t bl = Div255((src & 0xFF) * a + (dst & 0xFF) * ia);
  return 0xFF000000u | r << 16 | g << 8 | bl;
}

// dst[i] = BlendPixel(dst[i], src[i]) for n pixels; runs of transparent and
// opaque source pixels cost a test and a copy.
void BlendSpan(Color* dst, const Color* src, size_t n);
// dst[i] = BlendPixel(dst[i], row[columns[i]]) for n pixels: a scaled row.
void BlendSpanMapped(Color* dst, const Color* row, const int* columns, size_t n);
// dst[i] = BlendPixel(dst[i], c) for n pixels.
void BlendFill(Color* dst, Color c, size_t n);
// dst[i] = c for n pixels (a clear, no blending).
void StoreFill(Color* dst, Color c, size_t n);
