// blend.cpp -- the span blends behind PutImage, filled boxes and clears. They
// run over whole frames many times a second, so they work four pixels at a time
// with SSE2 (part of every x86-64 processor) and skip or copy whole runs of
// transparent or opaque pixels; other processors take the scalar loops, and
// those with AVX2 its versions (blend_avx2.cpp), chosen once at run time.
#include "common/blend.h"

#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

Color BlendPartial(Color dst, Color src) {
  uint32_t a = src >> 24;
  uint32_t b = dst >> 24;
  uint32_t w = b * (255 - a);
  uint32_t total = 255 * a + w;  // 255 * resulting alpha, never 0 here (a > 0)
  auto mix = [&](int shift) {
    uint32_t s = (src >> shift) & 0xFF;
    uint32_t d = (dst >> shift) & 0xFF;
    return (255 * a * s + w * d + total / 2) / total;
  };
  return Div255(total) << 24 | mix(16) << 16 | mix(8) << 8 | mix(0);
}

#if defined(__SSE2__)
namespace {

// Bit set for each alpha byte in a _mm_movemask_epi8 result.
constexpr int kAlphaBits = 0x8888;

inline int AlphaZeroMask(__m128i v) { return _mm_movemask_epi8(_mm_cmpeq_epi8(v, _mm_setzero_si128())) & kAlphaBits; }
inline int AlphaFullMask(__m128i v) { return _mm_movemask_epi8(_mm_cmpeq_epi8(v, _mm_set1_epi8(-1))) & kAlphaBits; }

// round(x / 255) in each 16-bit lane, for x + 128 given (at most 65153).
inline __m128i Div255Lanes(__m128i xPlus128) { return _mm_mulhi_epu16(xPlus128, _mm_set1_epi16(257)); }

// Two pixels of src (widened to 16-bit lanes) over two opaque pixels of dst.
inline __m128i MixOpaque(__m128i s, __m128i d) {
  __m128i a = _mm_shufflehi_epi16(_mm_shufflelo_epi16(s, 0xFF), 0xFF);
  __m128i ia = _mm_xor_si128(a, _mm_set1_epi16(0xFF));
  __m128i t = _mm_add_epi16(_mm_add_epi16(_mm_mullo_epi16(s, a), _mm_mullo_epi16(d, ia)), _mm_set1_epi16(128));
  return Div255Lanes(t);
}

// Four pixels of src over four pixels at dst, any alphas. Destinations that
// are each opaque or transparent (the layers nearly always are) stay in SIMD:
// the opaque mix, and the source itself where the destination is transparent.
inline void Blend4(Color* dst, __m128i s) {
  __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dst));
  __m128i alpha = _mm_set1_epi32(static_cast<int>(0xFF000000u));
  __m128i da = _mm_and_si128(d, alpha);
  __m128i clear = _mm_cmpeq_epi32(da, _mm_setzero_si128());
  __m128i full = _mm_cmpeq_epi32(da, alpha);
  if (_mm_movemask_epi8(_mm_or_si128(clear, full)) == 0xFFFF) {
    __m128i zero = _mm_setzero_si128();
    __m128i lo = MixOpaque(_mm_unpacklo_epi8(s, zero), _mm_unpacklo_epi8(d, zero));
    __m128i hi = MixOpaque(_mm_unpackhi_epi8(s, zero), _mm_unpackhi_epi8(d, zero));
    __m128i mixed = _mm_or_si128(_mm_packus_epi16(lo, hi), alpha);
    // A transparent source pixel must leave even a transparent destination.
    __m128i take = _mm_andnot_si128(_mm_cmpeq_epi32(_mm_and_si128(s, alpha), _mm_setzero_si128()), clear);
    __m128i r = _mm_or_si128(_mm_and_si128(take, s), _mm_andnot_si128(take, _mm_and_si128(mixed, full)));
    r = _mm_or_si128(r, _mm_andnot_si128(_mm_or_si128(take, full), d));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(dst), r);
    return;
  }
  alignas(16) Color sp[4];
  _mm_store_si128(reinterpret_cast<__m128i*>(sp), s);
  for (int i = 0; i < 4; ++i) dst[i] = BlendPixel(dst[i], sp[i]);
}

inline void Blend4Checked(Color* dst, __m128i s) {
  int zero = AlphaZeroMask(s);
  if (zero == kAlphaBits) return;
  if (AlphaFullMask(s) == kAlphaBits) {
    _mm_storeu_si128(reinterpret_cast<__m128i*>(dst), s);
    return;
  }
  Blend4(dst, s);
}

void BlendSpanSse2(Color* dst, const Color* src, size_t n) {
  auto fetch4 = [src](size_t i) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i)); };
  size_t i = 0;
  // Sixteen pixels at a time: one test skips or copies the common runs.
  for (; i + 16 <= n; i += 16) {
    __m128i s0 = fetch4(i), s1 = fetch4(i + 4), s2 = fetch4(i + 8), s3 = fetch4(i + 12);
    __m128i any = _mm_or_si128(_mm_or_si128(s0, s1), _mm_or_si128(s2, s3));
    if (AlphaZeroMask(any) == kAlphaBits) continue;
    __m128i all = _mm_and_si128(_mm_and_si128(s0, s1), _mm_and_si128(s2, s3));
    __m128i* d = reinterpret_cast<__m128i*>(dst + i);
    if (AlphaFullMask(all) == kAlphaBits) {
      _mm_storeu_si128(d, s0);
      _mm_storeu_si128(d + 1, s1);
      _mm_storeu_si128(d + 2, s2);
      _mm_storeu_si128(d + 3, s3);
      continue;
    }
    Blend4Checked(dst + i, s0);
    Blend4Checked(dst + i + 4, s1);
    Blend4Checked(dst + i + 8, s2);
    Blend4Checked(dst + i + 12, s3);
  }
  for (; i + 4 <= n; i += 4) Blend4Checked(dst + i, fetch4(i));
  for (; i < n; ++i) dst[i] = BlendPixel(dst[i], src[i]);
}

void StoreFillSse2(Color* dst, Color c, size_t n);

void BlendFillSse2(Color* dst, Color c, size_t n) {
  uint32_t a = c >> 24;
  if (a == 0) return;
  if (a == 255) return StoreFillSse2(dst, c, n);
  // Over opaque pixels: round((a * c + (255 - a) * d) / 255), with a * c + 128
  // and 255 - a the same in every lane.
  __m128i zero = _mm_setzero_si128();
  __m128i cs = _mm_unpacklo_epi8(_mm_set1_epi32(static_cast<int>(c)), zero);
  __m128i sa = _mm_add_epi16(_mm_mullo_epi16(cs, _mm_set1_epi16(static_cast<short>(a))), _mm_set1_epi16(128));
  __m128i ia = _mm_set1_epi16(static_cast<short>(255 - a));
  __m128i opaque = _mm_set1_epi32(static_cast<int>(0xFF000000u));
  auto mix4 = [&](__m128i d) {
    __m128i lo = Div255Lanes(_mm_add_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(d, zero), ia), sa));
    __m128i hi = Div255Lanes(_mm_add_epi16(_mm_mullo_epi16(_mm_unpackhi_epi8(d, zero), ia), sa));
    return _mm_or_si128(_mm_packus_epi16(lo, hi), opaque);
  };
  size_t i = 0;
  for (; i + 16 <= n; i += 16) {
    __m128i* p = reinterpret_cast<__m128i*>(dst + i);
    __m128i d0 = _mm_loadu_si128(p), d1 = _mm_loadu_si128(p + 1);
    __m128i d2 = _mm_loadu_si128(p + 2), d3 = _mm_loadu_si128(p + 3);
    __m128i all = _mm_and_si128(_mm_and_si128(d0, d1), _mm_and_si128(d2, d3));
    if (AlphaFullMask(all) != kAlphaBits) {
      for (size_t k = i; k < i + 16; ++k) dst[k] = BlendPixel(dst[k], c);
      continue;
    }
    _mm_storeu_si128(p, mix4(d0));
    _mm_storeu_si128(p + 1, mix4(d1));
    _mm_storeu_si128(p + 2, mix4(d2));
    _mm_storeu_si128(p + 3, mix4(d3));
  }
  for (; i + 4 <= n; i += 4) {
    __m128i* p = reinterpret_cast<__m128i*>(dst + i);
    __m128i d = _mm_loadu_si128(p);
    if (AlphaFullMask(d) != kAlphaBits) {
      for (size_t k = i; k < i + 4; ++k) dst[k] = BlendPixel(dst[k], c);
      continue;
    }
    _mm_storeu_si128(p, mix4(d));
  }
  for (; i < n; ++i) dst[i] = BlendPixel(dst[i], c);
}

void StoreFillSse2(Color* dst, Color c, size_t n) {
  __m128i v = _mm_set1_epi32(static_cast<int>(c));
  size_t i = 0;
  for (; i + 16 <= n; i += 16) {
    __m128i* d = reinterpret_cast<__m128i*>(dst + i);
    _mm_storeu_si128(d, v);
    _mm_storeu_si128(d + 1, v);
    _mm_storeu_si128(d + 2, v);
    _mm_storeu_si128(d + 3, v);
  }
  for (; i < n; ++i) dst[i] = c;
}

}  // namespace

const SpanRoutines kPortableSpans = {BlendSpanSse2, BlendFillSse2, StoreFillSse2, nullptr, nullptr};

Color ExpandRow(Color* out, const Color* row, const ColumnRun* runs, size_t count) {
  Color* p = out;
  Color seen = 0;
  for (size_t k = 0; k < count; ++k) {
    Color c = row[runs[k].column];
    seen |= c;
    __m128i v = _mm_set1_epi32(static_cast<int>(c));
    // Runs are mostly a few pixels: two stores cover them without a test,
    // and the next run overwrites what they wrote past this one.
    auto* q = reinterpret_cast<__m128i*>(p);
    _mm_storeu_si128(q, v);
    _mm_storeu_si128(q + 1, v);
    for (int i = 8; i < runs[k].count; i += 4) _mm_storeu_si128(reinterpret_cast<__m128i*>(p + i), v);
    p += runs[k].count;
  }
  return seen;
}

#else

namespace {

void BlendSpanScalar(Color* dst, const Color* src, size_t n) {
  for (size_t i = 0; i < n; ++i) dst[i] = BlendPixel(dst[i], src[i]);
}

void BlendFillScalar(Color* dst, Color c, size_t n) {
  if ((c >> 24) == 0) return;
  for (size_t i = 0; i < n; ++i) dst[i] = BlendPixel(dst[i], c);
}

void StoreFillScalar(Color* dst, Color c, size_t n) {
  for (size_t i = 0; i < n; ++i) dst[i] = c;
}

}  // namespace

const SpanRoutines kPortableSpans = {BlendSpanScalar, BlendFillScalar, StoreFillScalar, nullptr, nullptr};

Color ExpandRow(Color* out, const Color* row, const ColumnRun* runs, size_t count) {
  Color seen = 0;
  for (size_t k = 0; k < count; ++k) {
    seen |= row[runs[k].column];
    for (int i = 0; i < runs[k].count; ++i) *out++ = row[runs[k].column];
  }
  return seen;
}

#endif

const SpanRoutines& ChosenSpans() {
  static const SpanRoutines* const chosen = Avx2Spans() ? Avx2Spans() : &kPortableSpans;
  return *chosen;
}

void BlendSpan(Color* dst, const Color* src, size_t n) { ChosenSpans().blend(dst, src, n); }
void BlendFill(Color* dst, Color c, size_t n) { ChosenSpans().fill(dst, c, n); }
void StoreFill(Color* dst, Color c, size_t n) { ChosenSpans().store(dst, c, n); }
