// blend_avx2.cpp -- the span blends eight pixels at a time with AVX2, for the
// processors that have it: compiled for AVX2 here alone and chosen at run
// time, so that the program still runs on any x86-64 processor.
#include "common/blend.h"

#if defined(__GNUC__) && defined(__x86_64__)
#include <immintrin.h>

#include <cstdint>

// Only this file's own functions are compiled for AVX2: no shared inline
// copy from a header can carry AVX2 code to other callers.
#define AVX2 __attribute__((target("avx2")))

namespace {

// Bits of the alpha bytes in a _mm256_movemask_epi8 result.
constexpr unsigned kAlphaBits = 0x88888888u;

inline AVX2 unsigned ZeroAlphas(__m256i v) {
  return static_cast<unsigned>(_mm256_movemask_epi8(_mm256_cmpeq_epi8(v, _mm256_setzero_si256()))) & kAlphaBits;
}
inline AVX2 unsigned FullAlphas(__m256i v) {
  return static_cast<unsigned>(_mm256_movemask_epi8(_mm256_cmpeq_epi8(v, _mm256_set1_epi8(-1)))) & kAlphaBits;
}

inline AVX2 __m256i Load(const Color* p) { return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p)); }
inline AVX2 void Store(Color* p, __m256i v) { _mm256_storeu_si256(reinterpret_cast<__m256i*>(p), v); }

// round(x / 255) in each 16-bit lane, for x + 128 given (at most 65153).
inline AVX2 __m256i Div255Lanes(__m256i xPlus128) { return _mm256_mulhi_epu16(xPlus128, _mm256_set1_epi16(257)); }

// Pixels of src (widened to 16-bit lanes) over opaque pixels of dst.
inline AVX2 __m256i MixOpaque(__m256i s, __m256i d) {
  __m256i a = _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(s, 0xFF), 0xFF);
  __m256i ia = _mm256_xor_si256(a, _mm256_set1_epi16(0xFF));
  __m256i t = _mm256_add_epi16(_mm256_add_epi16(_mm256_mullo_epi16(s, a), _mm256_mullo_epi16(d, ia)),
                               _mm256_set1_epi16(128));
  return Div255Lanes(t);
}

// Eight pixels of src over eight at dst, any alphas; as the SSE2 version,
// destinations that are each opaque or transparent stay in SIMD.
inline AVX2 void Blend8(Color* dst, __m256i s) {
  __m256i d = Load(dst);
  __m256i alpha = _mm256_set1_epi32(static_cast<int>(0xFF000000u));
  __m256i da = _mm256_and_si256(d, alpha);
  __m256i clear = _mm256_cmpeq_epi32(da, _mm256_setzero_si256());
  __m256i full = _mm256_cmpeq_epi32(da, alpha);
  if (static_cast<unsigned>(_mm256_movemask_epi8(_mm256_or_si256(clear, full))) == 0xFFFFFFFFu) {
    __m256i zero = _mm256_setzero_si256();
    __m256i lo = MixOpaque(_mm256_unpacklo_epi8(s, zero), _mm256_unpacklo_epi8(d, zero));
    __m256i hi = MixOpaque(_mm256_unpackhi_epi8(s, zero), _mm256_unpackhi_epi8(d, zero));
    __m256i mixed = _mm256_or_si256(_mm256_packus_epi16(lo, hi), alpha);
    // A transparent source pixel must leave even a transparent destination.
    __m256i take = _mm256_andnot_si256(_mm256_cmpeq_epi32(_mm256_and_si256(s, alpha), _mm256_setzero_si256()), clear);
    __m256i r = _mm256_or_si256(_mm256_and_si256(take, s), _mm256_andnot_si256(take, _mm256_and_si256(mixed, full)));
    r = _mm256_or_si256(r, _mm256_andnot_si256(_mm256_or_si256(take, full), d));
    Store(dst, r);
    return;
  }
  alignas(32) Color sp[8];
  _mm256_store_si256(reinterpret_cast<__m256i*>(sp), s);
  for (int i = 0; i < 8; ++i) dst[i] = BlendPixel(dst[i], sp[i]);
}

inline AVX2 void Blend8Checked(Color* dst, __m256i s) {
  if (ZeroAlphas(s) == kAlphaBits) return;
  if (FullAlphas(s) == kAlphaBits) return Store(dst, s);
  Blend8(dst, s);
}

AVX2 void BlendSpanAvx2(Color* dst, const Color* src, size_t n) {
  size_t i = 0;
  // Thirty-two pixels at a time: one test skips or copies the common runs.
  for (; i + 32 <= n; i += 32) {
    __m256i s0 = Load(src + i), s1 = Load(src + i + 8), s2 = Load(src + i + 16), s3 = Load(src + i + 24);
    __m256i any = _mm256_or_si256(_mm256_or_si256(s0, s1), _mm256_or_si256(s2, s3));
    if (ZeroAlphas(any) == kAlphaBits) continue;
    __m256i all = _mm256_and_si256(_mm256_and_si256(s0, s1), _mm256_and_si256(s2, s3));
    if (FullAlphas(all) == kAlphaBits) {
      Store(dst + i, s0);
      Store(dst + i + 8, s1);
      Store(dst + i + 16, s2);
      Store(dst + i + 24, s3);
      continue;
    }
    Blend8Checked(dst + i, s0);
    Blend8Checked(dst + i + 8, s1);
    Blend8Checked(dst + i + 16, s2);
    Blend8Checked(dst + i + 24, s3);
  }
  for (; i + 8 <= n; i += 8) Blend8Checked(dst + i, Load(src + i));
  for (; i < n; ++i) dst[i] = BlendPixel(dst[i], src[i]);
}

AVX2 void StoreFillAvx2(Color* dst, Color c, size_t n) {
  if (n < 8) {
    for (size_t i = 0; i < n; ++i) dst[i] = c;
    return;
  }
  __m256i v = _mm256_set1_epi32(static_cast<int>(c));
  // The first eight unaligned, then aligned stores from the next 32-byte
  // boundary, then the last eight unaligned (writing some pixels twice).
  Store(dst, v);
  Color* end = dst + n;
  auto* p = reinterpret_cast<Color*>((reinterpret_cast<uintptr_t>(dst) + 32) & ~uintptr_t{31});
  for (; p + 32 <= end; p += 32) {
    auto* q = reinterpret_cast<__m256i*>(p);
    _mm256_store_si256(q, v);
    _mm256_store_si256(q + 1, v);
    _mm256_store_si256(q + 2, v);
    _mm256_store_si256(q + 3, v);
  }
  for (; p + 8 <= end; p += 8) _mm256_store_si256(reinterpret_cast<__m256i*>(p), v);
  Store(end - 8, v);
}

AVX2 void BlendFillAvx2(Color* dst, Color c, size_t n) {
  uint32_t a = c >> 24;
  if (a == 0) return;
  if (a == 255) return StoreFillAvx2(dst, c, n);
  // Over opaque pixels: round((a * c + (255 - a) * d) / 255), with a * c + 128
  // and 255 - a the same in every lane.
  __m256i zero = _mm256_setzero_si256();
  __m256i cs = _mm256_unpacklo_epi8(_mm256_set1_epi32(static_cast<int>(c)), zero);
  __m256i sa = _mm256_add_epi16(_mm256_mullo_epi16(cs, _mm256_set1_epi16(static_cast<short>(a))),
                                _mm256_set1_epi16(128));
  __m256i ia = _mm256_set1_epi16(static_cast<short>(255 - a));
  __m256i opaque = _mm256_set1_epi32(static_cast<int>(0xFF000000u));
  size_t i = 0;
  for (; i + 8 <= n; i += 8) {
    __m256i d = Load(dst + i);
    if (FullAlphas(d) != kAlphaBits) {
      for (size_t k = i; k < i + 8; ++k) dst[k] = BlendPixel(dst[k], c);
      continue;
    }
    __m256i lo = Div255Lanes(_mm256_add_epi16(_mm256_mullo_epi16(_mm256_unpacklo_epi8(d, zero), ia), sa));
    __m256i hi = Div255Lanes(_mm256_add_epi16(_mm256_mullo_epi16(_mm256_unpackhi_epi8(d, zero), ia), sa));
    Store(dst + i, _mm256_or_si256(_mm256_packus_epi16(lo, hi), opaque));
  }
  for (; i < n; ++i) dst[i] = BlendPixel(dst[i], c);
}

inline AVX2 Color OrOfLanes(__m256i seen) {
  __m128i half = _mm_or_si128(_mm256_castsi256_si128(seen), _mm256_extracti128_si256(seen, 1));
  half = _mm_or_si128(half, _mm_shuffle_epi32(half, 0x4E));
  half = _mm_or_si128(half, _mm_shuffle_epi32(half, 0xB1));
  return static_cast<Color>(_mm_cvtsi128_si32(half));
}

AVX2 Color Expand8Avx2(Color* out, const Color* row, const int* bases, const int* lanes, size_t blocks) {
  __m256i seen = _mm256_setzero_si256();
  for (size_t b = 0; b < blocks; ++b) {
    __m256i lane = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(lanes + 8 * b));
    __m256i v = _mm256_permutevar8x32_epi32(Load(row + bases[b]), lane);
    Store(out + 8 * b, v);
    seen = _mm256_or_si256(seen, v);
  }
  return OrOfLanes(seen);
}

// Lanes 8..15 take the second eight pixels of the window.
AVX2 Color Expand16Avx2(Color* out, const Color* row, const int* bases, const int* lanes, size_t blocks) {
  __m256i seen = _mm256_setzero_si256();
  __m256i seven = _mm256_set1_epi32(7);
  for (size_t b = 0; b < blocks; ++b) {
    __m256i lane = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(lanes + 8 * b));
    const Color* window = row + bases[b];
    __m256i low = _mm256_permutevar8x32_epi32(Load(window), lane);
    __m256i high = _mm256_permutevar8x32_epi32(Load(window + 8), lane);
    __m256i v = _mm256_blendv_epi8(low, high, _mm256_cmpgt_epi32(lane, seven));
    Store(out + 8 * b, v);
    seen = _mm256_or_si256(seen, v);
  }
  return OrOfLanes(seen);
}

}  // namespace

const SpanRoutines* Avx2Spans() {
  static const SpanRoutines routines = {BlendSpanAvx2, BlendFillAvx2, StoreFillAvx2, Expand8Avx2, Expand16Avx2};
  __builtin_cpu_init();
  return __builtin_cpu_supports("avx2") ? &routines : nullptr;
}

#else

const SpanRoutines* Avx2Spans() { return nullptr; }

#endif
