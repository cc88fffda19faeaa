// Straight-alpha blending by the source alpha: the exact rounding, the
// destination alpha, and the span versions agreeing with the pixel rule.
#include <gtest/gtest.h>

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

}  // namespace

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

TEST(Blend, SpansAgreeWithThePixelRule) {
  // Runs of every kind and every length mod 16, so that the wide paths, their
  // run tests and the tails are all taken.
  std::mt19937 rng(7);
  for (int trial = 0; trial < 200; ++trial) {
    size_t n = 1 + rng() % 70;
    std::vector<Color> src(n), dst(n);
    int kind = trial % 5;
    for (size_t i = 0; i < n; ++i) {
      Color rgb = rng() & 0xFFFFFF;
      uint32_t a = kind == 0 ? 0 : kind == 1 ? 255 : kind == 2 ? rng() % 256 : (rng() % 3 == 0 ? rng() % 256 : 0);
      src[i] = a << 24 | rgb;
      uint32_t b = kind == 4 ? rng() % 256 : (trial % 3 == 0 ? 255 : rng() % 2 * 255);
      dst[i] = b << 24 | (rng() & 0xFFFFFF);
    }
    std::vector<Color> want(n);
    for (size_t i = 0; i < n; ++i) want[i] = BlendPixel(dst[i], src[i]);
    std::vector<Color> got = dst;
    BlendSpan(got.data(), src.data(), n);
    ASSERT_EQ(got, want) << "trial " << trial;

    // The scaled-row form: the same rule through a column map.
    std::vector<int> columns(n);
    for (size_t i = 0; i < n; ++i) columns[i] = static_cast<int>(rng() % n);
    for (size_t i = 0; i < n; ++i) want[i] = BlendPixel(dst[i], src[columns[i]]);
    got = dst;
    BlendSpanMapped(got.data(), src.data(), columns.data(), n);
    ASSERT_EQ(got, want) << "mapped trial " << trial;

    Color c = static_cast<Color>(rng());
    for (size_t i = 0; i < n; ++i) want[i] = BlendPixel(dst[i], c);
    got = dst;
    BlendFill(got.data(), c, n);
    ASSERT_EQ(got, want) << "fill trial " << trial;
  }
}
