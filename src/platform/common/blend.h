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
// dst[i] = BlendPixel(dst[i], c) for n pixels.
void BlendFill(Color* dst, Color c, size_t n);
// dst[i] = c for n pixels (a clear, no blending).
void StoreFill(Color* dst, Color c, size_t n);

// One scaled row: run k repeats row[runs[k].column] runs[k].count times into
// out, one after the other; out has room for 8 pixels past the row's end.
// Returns the bitwise or of the pixels (its alpha byte is 0 when all are).
struct ColumnRun {
  int column;
  int count;
};
Color ExpandRow(Color* out, const Color* row, const ColumnRun* runs, size_t count);

// The span routines of one instruction set. The three above take the fastest
// set this processor runs; the tests compare the sets.
struct SpanRoutines {
  void (*blend)(Color* dst, const Color* src, size_t n);
  void (*fill)(Color* dst, Color c, size_t n);
  void (*store)(Color* dst, Color c, size_t n);
  // A scaled row eight pixels at a time: block k is row[bases[k] + lanes[8k + i]]
  // for i = 0..7, with every lane 0..7 (expand16: 0..15); out has room for
  // the whole blocks. Returns the bitwise or of the pixels. nullptr in a set
  // without them.
  Color (*expand8)(Color* out, const Color* row, const int* bases, const int* lanes, size_t blocks);
  Color (*expand16)(Color* out, const Color* row, const int* bases, const int* lanes, size_t blocks);
};
// The set the three routines above take.
const SpanRoutines& ChosenSpans();
// SSE2 on x86-64, scalar loops elsewhere: runs everywhere.
extern const SpanRoutines kPortableSpans;
// AVX2, eight pixels at a time; nullptr when the processor or build lacks it.
const SpanRoutines* Avx2Spans();
