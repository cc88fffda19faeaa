// Straight-alpha blending by the source alpha: the exact rounding, the
// destination alpha, and the span versions agreeing with the pixel rule.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

#include "common/blend.h"

namespace {

// OVER for straight alpha in exact fractions: alpha' = a + b (1 - a), colour'
// = (s a + d b (1 - a)) / alpha', each rounded half up to a whole value.
Color Reference(Color dst, Color src) {
  int64_t a = src >> 24, b = dst >> 24;
  int64_t num = 255 * a + b * (255 - a);  // alpha' * 255 * 255
  if (num == 0) return dst;
  auto roundHalfUp = [](int64_t n, int64_t d) { return (2 * n + d) / (2 * d); };
  Color out = static_cast<Color>(roundHalfUp(num, 255)) << 24;
  for (int shift : {16, 8, 0}) {
    int64_t sc = src >> shift & 0xFF, dc = dst >> shift & 0xFF;
    out |= static_cast<Color>(roundHalfUp(sc * a * 255 + dc * b * (255 - a), num)) << shift;
  }
  return out;
}

TEST(Blend, PixelCases) {
  struct Case {
    Color dst, src, expected;
    const char* why;
  } cases[] = {
      {0xFF123456, 0x00FFFFFF, 0xFF123456, "alpha 0 leaves the pixel"},
      {0x80123456, 0xFFABCDEF, 0xFFABCDEF, "alpha 255 replaces it"},
      {0xFF000000, 0x80FFFFFF, 0xFF808080, "half over black"},
      {0xFF0000FF, 0x80FF0000, 0xFF80007F, "channels mix in proportion"},
      {0xFF000000, 0x01FFFFFF, 0xFF010101, "1/255 of white rounds to 1"},
      {0xFFFFFFFF, 0x01000000, 0xFFFEFEFE, "254.0 stays 254"},
      {0xFF000001, 0x7F000000, 0xFF000001, "128/255 of 1 rounds up"},
      {0xFF000001, 0x80000000, 0xFF000000, "127/255 of 1 rounds down"},
      {0x00000000, 0x80FF0000, 0x80FF0000, "onto transparent: the source"},
      {0x00FFFFFF, 0x40102030, 0x40102030, "transparent colour does not leak in"},
      {0x80000000, 0x80FFFFFF, 0xC0AAAAAA, "both translucent: OVER"},
  };
  for (const Case& c : cases) EXPECT_EQ(BlendPixel(c.dst, c.src), c.expected) << c.why;
}

TEST(Blend, PixelRuleMatchesExactOverForEveryAlpha) {
  const int levels[] = {0, 1, 2, 64, 127, 128, 200, 254, 255};
  for (int a = 0; a < 256; ++a)
    for (int b : {0, 1, 77, 128, 254, 255})
      for (int s : levels)
        for (int d : levels) {
          Color src = Color(a) << 24 | Color(s) << 16 | Color(255 - s) << 8 | Color(d);
          Color dst = Color(b) << 24 | Color(d) << 16 | Color(s) << 8 | Color(255 - d);
          Color want = a == 0 ? dst : Reference(dst, src);
          ASSERT_EQ(BlendPixel(dst, src), want) << std::hex << dst << " " << src;
        }
}

TEST(Blend, OpaqueDestinationStaysOpaque) {
  for (int a = 0; a < 256; ++a) EXPECT_EQ(BlendPixel(0xFF336699, Color(a) << 24 | 0xC0FFEE) >> 24, 255u) << a;
}

// Random spans for the span tests: runs of every kind and every length mod
// 32, so that the wide paths, their run tests and the tails are all taken.
struct SpanCase {
  std::vector<Color> src, dst;
  Color colour;
};

SpanCase RandomSpans(std::mt19937& rng, int trial) {
  size_t n = 1 + rng() % 140;
  SpanCase c{std::vector<Color>(n), std::vector<Color>(n), static_cast<Color>(rng())};
  int kind = trial % 5;
  for (size_t i = 0; i < n; ++i) {
    Color rgb = rng() & 0xFFFFFF;
    uint32_t a = kind == 0 ? 0 : kind == 1 ? 255 : kind == 2 ? rng() % 256 : (rng() % 3 == 0 ? rng() % 256 : 0);
    c.src[i] = a << 24 | rgb;
    uint32_t b = kind == 4 ? rng() % 256 : (trial % 3 == 0 ? 255 : rng() % 2 * 255);
    c.dst[i] = b << 24 | (rng() & 0xFFFFFF);
  }
  // Now and then a long run of one kind, as sprite pictures and layers have.
  if (trial % 7 == 0) {
    size_t from = rng() % n, to = from + rng() % (n - from + 1);
    Color a = rng() % 2 ? 0xFF000000u : 0;
    for (size_t i = from; i < to; ++i) c.src[i] = (c.src[i] & 0xFFFFFF) | a;
  }
  return c;
}

// Each routine of a set against the pixel rule.
void CheckSet(const SpanRoutines& set, const char* name) {
  std::mt19937 rng(7);
  for (int trial = 0; trial < 400; ++trial) {
    SpanCase c = RandomSpans(rng, trial);
    size_t n = c.src.size();
    std::vector<Color> want(n), got = c.dst;
    for (size_t i = 0; i < n; ++i) want[i] = BlendPixel(c.dst[i], c.src[i]);
    set.blend(got.data(), c.src.data(), n);
    ASSERT_EQ(got, want) << name << " blend, trial " << trial;

    for (size_t i = 0; i < n; ++i) want[i] = BlendPixel(c.dst[i], c.colour);
    got = c.dst;
    set.fill(got.data(), c.colour, n);
    ASSERT_EQ(got, want) << name << " fill, trial " << trial;

    // A store at an offset, so that every alignment of the start is taken,
    // touching nothing on either side.
    size_t offset = trial % 8;
    std::vector<Color> padded(n + 16, 0x12345678u), wantPadded = padded;
    std::fill_n(wantPadded.begin() + offset, n, c.colour);
    set.store(padded.data() + offset, c.colour, n);
    ASSERT_EQ(padded, wantPadded) << name << " store, trial " << trial;
  }
}

}  // namespace

TEST(Blend, SpansAgreeWithThePixelRule) {
  CheckSet(kPortableSpans, "portable");
  if (const SpanRoutines* avx2 = Avx2Spans()) CheckSet(*avx2, "AVX2");
}

TEST(Blend, ChosenSpansAreTheWidestSetAndAgree) {
  const SpanRoutines* avx2 = Avx2Spans();
  std::mt19937 rng(11);
  for (int trial = 0; trial < 200; ++trial) {
    SpanCase c = RandomSpans(rng, trial);
    size_t n = c.src.size();
    std::vector<Color> portable = c.dst, chosen = c.dst;
    kPortableSpans.blend(portable.data(), c.src.data(), n);
    BlendSpan(chosen.data(), c.src.data(), n);
    ASSERT_EQ(chosen, portable) << "trial " << trial;
    if (avx2) {
      std::vector<Color> wide = c.dst;
      avx2->blend(wide.data(), c.src.data(), n);
      ASSERT_EQ(wide, portable) << "trial " << trial;
    }
  }
}

TEST(Blend, ExpandedRowRepeatsEachColumnItsCount) {
  const Color row[] = {0x00000001, 0xFF000002, 0x80000003, 0x00000004};
  struct Case {
    std::vector<ColumnRun> runs;
    std::vector<Color> want;
    Color seen;
  } cases[] = {
      {{{0, 1}, {1, 5}, {2, 2}}, {1, 0xFF000002, 0xFF000002, 0xFF000002, 0xFF000002, 0xFF000002, 0x80000003, 0x80000003},
       0xFF000003},
      {{{3, 1}, {2, 1}, {1, 1}, {0, 1}}, {4, 0x80000003, 0xFF000002, 1}, 0xFF000007},
      {{{0, 9}}, std::vector<Color>(9, 1), 1},
      {{{3, 2}, {0, 1}}, {4, 4, 1}, 5},
  };
  for (const Case& c : cases) {
    std::vector<Color> out(c.want.size() + 8, 0xDEADBEEF);
    EXPECT_EQ(ExpandRow(out.data(), row, c.runs.data(), c.runs.size()), c.seen);
    out.resize(c.want.size());
    EXPECT_EQ(out, c.want);
  }
}
