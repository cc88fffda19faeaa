// The image store and drawing: NewImage's defaults, clears, the transparent
// colour, the three PutImage forms with scaling, mirroring and clipping,
// lines, boxes, circles, flood fills and ReadPixel.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "image_test_util.h"

namespace {

// Draws on small images and compares the resulting pixels, written as 0xAARRGGBB, with values
// worked out by hand. Canvas makes an image and selects it as the destination, which the drawing
// calls use without naming it; Picture builds a source and leaves the destination alone. Both set
// pixels directly, so a test's starting state does not depend on the drawing code it checks. Many
// tests draw in half-transparent white on black: one blend gives 0xFF808080, and a second blend of
// the same pixel would show as a lighter grey.
constexpr Color R = 0xFFFF0000, G = 0xFF00FF00, B = 0xFF0000FF, W = 0xFFFFFFFF, K = 0xFF000000, T = 0;

// A w x h image filled with c, made the destination.
ImageHandle Canvas(int w, int h, Color c = K) {
  ImageHandle im = NewImage(w, h, 32);
  FillWith(im, c);
  SetDestImage(im);
  return im;
}

// A source image from rows of pixels.
ImageHandle Picture(const std::vector<std::vector<Color>>& rows) {
  // The first row sets the width, so rows must not be empty and no row may be longer than the
  // first: SetPixel checks no bounds, and extra pixels would land in the next row or past the end.
  ImageHandle im = NewImage(static_cast<int>(rows[0].size()), static_cast<int>(rows.size()), 32);
  for (size_t y = 0; y < rows.size(); ++y)
    for (size_t x = 0; x < rows[y].size(); ++x) SetPixel(im, static_cast<int>(x), static_cast<int>(y), rows[y][x]);
  return im;
}

}  // namespace

TEST(Images, NewImageHandsOutHandlesFromMinusTwoWithItsDefaults) {
  ImageHandle a = NewImage(16, 32, 32), b = NewImage(3, 5, 32);
  EXPECT_EQ(a, -2);
  EXPECT_EQ(b, -3);
  EXPECT_EQ(ImageWidth(b), 3);
  EXPECT_EQ(ImageHeight(b), 5);
  for (Color p : FindImage(a)->pixels) ASSERT_EQ(p, 0u);
  Image* im = FindImage(a);
  EXPECT_EQ(im->foreground, 0xFFFFFFFFu);
  EXPECT_EQ(im->background, 0xFF000000u);
  EXPECT_EQ(im->row, 1);
  EXPECT_EQ(im->column, 1);
  // -4 would be the next handle and has not been handed out; -1 is what a failed NewImage returns,
  // so it must name no image.
  EXPECT_EQ(FindImage(-4), nullptr);
  EXPECT_EQ(FindImage(-1), nullptr);
}

TEST(Images, LegacyScreenIsMadeOnFirstUse) {
  Image* im = FindImage(kLegacyScreen);
  ASSERT_NE(im, nullptr);
  EXPECT_EQ(im->width, 640);
  EXPECT_EQ(im->height, 480);
  EXPECT_TRUE(im->legacy);
  EXPECT_EQ(FindImage(kLegacyScreen), im);
  SetDestImage(kLegacyScreen);
  // Text cells are 8 x 16 pixels: 480 / 16 gives 30 rows and 640 / 8 gives 80 columns.
  EXPECT_EQ(TextRows(), 30);
  EXPECT_EQ(TextColumns(), 80);
}

TEST(Images, ClearImagePaintsTheBackgroundAndHomesTheCursor) {
  // 32 pixels of height make two text rows, so the cursor can be moved to row 2 and seen to come
  // back. The transparent fill makes the black of the clear visible.
  ImageHandle im = Canvas(8, 32, T);
  SetTextCursor(2, 1);
  ClearImage();
  for (Color p : FindImage(im)->pixels) ASSERT_EQ(p, K);
  EXPECT_EQ(FindImage(im)->row, 1);
  // With a transparent background the clear has to overwrite: blending alpha 0 would leave the
  // black from before.
  SetColor(W, 0x00000000);
  ClearImage();
  for (Color p : FindImage(im)->pixels) ASSERT_EQ(p, 0u);
}

TEST(Images, SetClearColorTakesAlphaOnlyFromExactRgbMatches) {
  ImageHandle im = Canvas(6, 1);
  // The match ignores the alpha of the pixel, so the half-transparent 0x80102030 is cleared too.
  // The third and fourth pixels differ by 1 in blue and in red, and must stay.
  const Color before[] = {0xFF102030, 0x80102030, 0xFF102031, 0xFF112030, 0x00102030, 0xFF000000};
  for (int x = 0; x < 6; ++x) SetPixel(im, x, 0, before[x]);
  SetClearColor(0xFF102030);
  std::vector<Color> want = {0x00102030, 0x00102030, 0xFF102031, 0xFF112030, 0x00102030, 0xFF000000};
  EXPECT_EQ(RowOf(im, 0), want);
  // Applied once: the colour drawn afterwards stays opaque.
  DrawLine(0, 0, 0, 0, 0xFF102030, LineKind::Line);
  EXPECT_EQ(PixelAt(im, 0, 0), 0xFF102030u);
}

TEST(Images, SetClearColorOnANamedImageLeavesTheDestination) {
  ImageHandle dest = Canvas(2, 1);
  ImageHandle other = NewImage(1, 1, 32);
  SetPixel(other, 0, 0, K);
  SetClearColor(RgbColor(0, 0, 0), other);
  EXPECT_EQ(PixelAt(other, 0, 0), 0u);
  EXPECT_EQ(PixelAt(dest, 0, 0), K);
}

TEST(Images, SetClearColorCoversWholeWideImages) {
  // Odd width so that the wide pass and its tail both run.
  ImageHandle im = Canvas(37, 3, 0xFF0A0B0C);
  SetPixel(im, 36, 2, W);
  // The colour is given without alpha and still matches the opaque pixels, since red, green and
  // blue alone are compared.
  SetClearColor(0x0A0B0C);
  Image* p = FindImage(im);
  for (size_t i = 0; i + 1 < p->pixels.size(); ++i) ASSERT_EQ(p->pixels[i], 0x000A0B0Cu) << i;
  EXPECT_EQ(p->pixels.back(), W);
}

TEST(PutImageTest, WholeOverWholeBlendsPixelForPixel) {
  ImageHandle dst = Canvas(2, 1, 0xFF000000);
  ImageHandle src = Picture({{0x80FFFFFF, 0x00FFFFFF}});
  PutImage(src, dst);
  // Half-transparent white over black gives 255 * 128 / 255 = 128, or 0x80, in each channel. The
  // second pixel has alpha 0, so its white never shows.
  EXPECT_EQ(RowOf(dst, 0), (std::vector<Color>{0xFF808080, K}));
}

TEST(PutImageTest, WholeOverWholeStretchesOtherSizes) {
  ImageHandle dst = Canvas(4, 2, K);
  ImageHandle src = Picture({{R, G}});
  PutImage(src, dst);
  EXPECT_EQ(RowOf(dst, 0), (std::vector<Color>{R, R, G, G}));
  EXPECT_EQ(RowOf(dst, 1), (std::vector<Color>{R, R, G, G}));
}

// Negative points cut off the start of the picture: at (-1, -1) its last pixel, W, lands at (0,
// 0). The points at 1e12 do not fit in a 32-bit int and must still draw nothing.
TEST(PutImageTest, AtAPointClipsAtEveryEdge) {
  // The 2 x 2 picture R G / B W put at a point on a 3 x 3 black canvas.
  struct Case {
    double x, y;
    std::vector<std::vector<Color>> want;
  } cases[] = {
      {0, 0, {{R, G, K}, {B, W, K}, {K, K, K}}},
      {-1, -1, {{W, K, K}, {K, K, K}, {K, K, K}}},
      {2, 2, {{K, K, K}, {K, K, K}, {K, K, R}}},
      {2, -1, {{K, K, B}, {K, K, K}, {K, K, K}}},
      {-1, 2, {{K, K, K}, {K, K, K}, {G, K, K}}},
      {0.5, 1.5, {{K, K, K}, {K, K, K}, {R, G, K}}},  // ties go to even: (0, 2)
      {3, 0, {{K, K, K}, {K, K, K}, {K, K, K}}},
      {-2, 0, {{K, K, K}, {K, K, K}, {K, K, K}}},
      {1e12, -1e12, {{K, K, K}, {K, K, K}, {K, K, K}}},
  };
  ImageHandle src = Picture({{R, G}, {B, W}});
  for (const Case& c : cases) {
    ImageHandle dst = Canvas(3, 3);
    PutImage(c.x, c.y, src, dst);
    for (int y = 0; y < 3; ++y) EXPECT_EQ(RowOf(dst, y), c.want[y]) << c.x << "," << c.y << " row " << y;
  }
}

// Both corners count, so 0 to 4 is 5 columns. Column i of n takes source column floor((i + 0.5) *
// 3 / n): for n = 5 that is 0, 0, 1, 2, 2, or R R G B B. The scale comes from the whole rectangle
// before clipping: -3 to 2 is R R G G B B, of which the last three show.
TEST(PutImageTest, ScaledIncludesBothCornersAndMirrors) {
  // 3 x 1 source R G B into rectangles of one row on a 6 x 1 canvas.
  struct Case {
    double x1, x2;
    std::vector<Color> want;
  } cases[] = {
      {0, 2, {R, G, B, K, K, K}},       // natural size: corners 0 and 2 included
      {2, 0, {B, G, R, K, K, K}},       // right to left: mirrored
      {0, 5, {R, R, G, G, B, B}},       // doubled
      {0, 4, {R, R, G, B, B, K}},       // 5 from 3: nearest pixel centres
      {5, 1, {K, B, B, G, R, R}},       // 5 from 3, mirrored
      {1, 1, {K, G, K, K, K, K}},       // one pixel: the middle one
      {0, 1, {R, B, K, K, K, K}},       // 2 from 3
      {-3, 2, {G, B, B, K, K, K}},      // clipped on the left
      {3, 8, {K, K, K, R, R, G}},       // clipped on the right
      {8, 3, {K, K, K, B, B, G}},       // clipped and mirrored
  };
  ImageHandle src = Picture({{R, G, B}});
  for (const Case& c : cases) {
    ImageHandle dst = Canvas(6, 1);
    PutImage(c.x1, 0, c.x2, 0, src, dst);
    EXPECT_EQ(RowOf(dst, 0), c.want) << c.x1 << "-" << c.x2;
  }
}

TEST(PutImageTest, ScaledMirrorsVerticallyWhenCornersRunBottomToTop) {
  ImageHandle src = Picture({{R}, {G}});
  ImageHandle dst = Canvas(1, 4);
  // The first corner takes the top of the source even when it lies lower, so R fills rows 3 and 2,
  // and G rows 1 and 0.
  PutImage(0, 3, 0, 0, src, dst);
  EXPECT_EQ(PixelAt(dst, 0, 0), G);
  EXPECT_EQ(PixelAt(dst, 0, 1), G);
  EXPECT_EQ(PixelAt(dst, 0, 2), R);
  EXPECT_EQ(PixelAt(dst, 0, 3), R);
}

TEST(PutImageTest, ScaledBlendsAndSkipsTransparentPixels) {
  ImageHandle src = Picture({{T, 0x80FFFFFF}});
  ImageHandle dst = Canvas(4, 1, K);
  PutImage(0, 0, 3, 0, src, dst);
  EXPECT_EQ(RowOf(dst, 0), (std::vector<Color>{K, K, 0xFF808080, 0xFF808080}));
}

TEST(PutImageTest, ScaledOntoItselfReadsTheOriginal) {
  ImageHandle im = Canvas(4, 1, K);
  SetPixel(im, 0, 0, R);
  SetPixel(im, 1, 0, G);
  PutImage(1, 0, 2, 0, im, im);  // 4 pixels into 2: columns 1 and 3 of the original
  EXPECT_EQ(RowOf(im, 0), (std::vector<Color>{R, G, K, K}));
}

// In the line from (0, 0) to (3, 1), y grows by a third per column: 0, 0.33, 0.67, 1 round to 0,
// 0, 1, 1. The last case runs two billion pixels, of which four are on the canvas.
TEST(Drawing, LinesIncludeBothEnds) {
  struct Case {
    double x1, y1, x2, y2;
    std::vector<std::pair<int, int>> pixels;
  } cases[] = {
      {0, 0, 3, 0, {{0, 0}, {1, 0}, {2, 0}, {3, 0}}},
      {3, 3, 0, 0, {{0, 0}, {1, 1}, {2, 2}, {3, 3}}},
      {1, 2, 1, 2, {{1, 2}}},
      {0, 0, 3, 1, {{0, 0}, {1, 0}, {2, 1}, {3, 1}}},
      {-2, 1, 1, 1, {{0, 1}, {1, 1}}},
      {2, -1e9, 2, 1e9, {{2, 0}, {2, 1}, {2, 2}, {2, 3}}},
  };
  for (const Case& c : cases) {
    ImageHandle im = Canvas(4, 4);
    DrawLine(c.x1, c.y1, c.x2, c.y2, W, LineKind::Line);
    std::vector<std::pair<int, int>> got;
    for (int y = 0; y < 4; ++y)
      for (int x = 0; x < 4; ++x)
        if (PixelAt(im, x, y) == W) got.emplace_back(x, y);
    std::sort(got.begin(), got.end(), [](auto a, auto b) { return a.second != b.second ? a.second < b.second : a.first < b.first; });
    auto want = c.pixels;
    // Both lists are put in row order, so a case may list its pixels in the order that reads best.
    std::sort(want.begin(), want.end(), [](auto a, auto b) { return a.second != b.second ? a.second < b.second : a.first < b.first; });
    EXPECT_EQ(got, want) << c.x1 << "," << c.y1 << " " << c.x2 << "," << c.y2;
  }
}

TEST(Drawing, BoxOutlineBlendsEachPixelOnce) {
  ImageHandle im = Canvas(5, 4);
  // A corner drawn by both of its sides would be blended twice and come out lighter than this.
  const Color half = 0x80FFFFFF, once = 0xFF808080;
  DrawLine(3, 2, 0, 0, half, LineKind::Box);  // corners in any order
  std::vector<std::vector<Color>> want = {
      {once, once, once, once, K}, {once, K, K, once, K}, {once, once, once, once, K}, {K, K, K, K, K}};
  for (int y = 0; y < 4; ++y) EXPECT_EQ(RowOf(im, y), want[y]) << y;
}

TEST(Drawing, FilledBoxIsClippedAndBlended) {
  ImageHandle im = Canvas(3, 2);
  DrawLine(-5, -5, 1, 0, 0x80FFFFFF, LineKind::FilledBox);
  EXPECT_EQ(RowOf(im, 0), (std::vector<Color>{0xFF808080, 0xFF808080, K}));
  EXPECT_EQ(RowOf(im, 1), (std::vector<Color>{K, K, K}));
  DrawLine(0, 0, 2, 1, R, LineKind::FilledBox);
  for (Color p : FindImage(im)->pixels) EXPECT_EQ(p, R);
}

TEST(Drawing, FadeBoxesEndInOpaqueBlack) {
  ImageHandle im = Canvas(37, 5, 0xFF8040C0);
  SetPixel(im, 3, 3, W);
  // The last box has alpha 255 and must replace whatever the first 254 left, with no channel off
  // by one.
  for (int i = 1; i <= 255; ++i) DrawLine(0, 0, 36, 4, RgbaColor(0, 0, 0, i), LineKind::FilledBox);
  for (Color p : FindImage(im)->pixels) ASSERT_EQ(p, K);
}

TEST(Drawing, CircleOutlineIsSymmetricAndEachPixelIsBlendedOnce) {
  ImageHandle im = Canvas(11, 11);
  DrawCircle(5, 5, 4, 0x80FFFFFF);
  int count = 0;
  for (int y = 0; y < 11; ++y)
    for (int x = 0; x < 11; ++x) {
      Color p = PixelAt(im, x, y);
      ASSERT_TRUE(p == K || p == 0xFF808080) << x << "," << y;
      // The mirror in x and the swap of x and y together cover all eight octants; 10 - x is the
      // mirror because the centre is at 5.
      EXPECT_EQ(p, PixelAt(im, 10 - x, y));
      EXPECT_EQ(p, PixelAt(im, y, x));
      count += p != K;
    }
  EXPECT_EQ(PixelAt(im, 5, 1), 0xFF808080u);
  EXPECT_EQ(PixelAt(im, 9, 5), 0xFF808080u);
  EXPECT_EQ(PixelAt(im, 5, 5), K);
  // Guards against an outline of a few stray points, which could pass the symmetry checks.
  EXPECT_GT(count, 16);
}

TEST(Drawing, CircleOfRadiusZeroIsOnePixelAndNegativeIsNothing) {
  ImageHandle im = Canvas(3, 3);
  DrawCircle(1, 1, 0, W);
  DrawCircle(0, 0, -1, W);
  int count = 0;
  for (Color p : FindImage(im)->pixels) count += p == W;
  EXPECT_EQ(count, 1);
  EXPECT_EQ(PixelAt(im, 1, 1), W);
}

TEST(Drawing, StarFillFillsTheDiscInsideItsOutline) {
  ImageHandle im = Canvas(20, 20);
  Color c = RgbColor(150, 150, 150);
  DrawCircle(10, 10, 5, c);
  // The fill and border colours are the same, so the outline just drawn is what holds the fill in.
  FloodFill(10, 10, c, c);
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 20; ++x) {
      int d2 = (x - 10) * (x - 10) + (y - 10) * (y - 10);
      // Distances are squared: up to 4 from the centre must be filled, and from 7 on must be
      // untouched. The ring between is left unchecked, since the exact outline depends on
      // rounding.
      if (d2 <= 16) {
        EXPECT_EQ(PixelAt(im, x, y), c) << x << "," << y;
      } else if (d2 >= 49) {
        EXPECT_EQ(PixelAt(im, x, y), K) << x << "," << y;
      }
    }
}

TEST(Drawing, FloodFillStopsAtTheBorderColourOnly) {
  ImageHandle im = Canvas(6, 3);
  // A border column at x = 3; a pixel of the fill colour inside the region.
  for (int y = 0; y < 3; ++y) SetPixel(im, 3, y, W);
  SetPixel(im, 1, 1, R);
  FloodFill(0, 0, R, W);
  for (int y = 0; y < 3; ++y) {
    // The fill passes the pixel that already had its colour and stops at the white column, so
    // columns 4 and 5 stay black.
    EXPECT_EQ(RowOf(im, y), (std::vector<Color>{R, R, R, W, K, K})) << y;
  }
}

TEST(Drawing, FloodFillFromOutsideOrOnTheBorderDoesNothing) {
  ImageHandle im = Canvas(4, 4);
  SetPixel(im, 1, 1, W);
  FloodFill(-1, 0, R, W);
  FloodFill(4, 0, R, W);
  FloodFill(1, 1, R, W);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x) EXPECT_NE(PixelAt(im, x, y), R);
}

TEST(Drawing, FloodFillWithTranslucentColourTouchesEachPixelOnce) {
  ImageHandle im = Canvas(5, 5);
  // A filled pixel turns 0xFF808080, which is neither the fill colour nor the border, so colour
  // alone cannot tell the fill where it has been.
  FloodFill(2, 2, 0x80FFFFFF, W);
  for (Color p : FindImage(im)->pixels) ASSERT_EQ(p, 0xFF808080u);
}

TEST(Drawing, ReadPixelReadsTheSourceAndAnswersMinusOneOutside) {
  ImageHandle src = Picture({{R, G}, {B, W}});
  Canvas(2, 2);  // the destination is another image
  SetSourceImage(src);
  struct Case {
    double x, y;
    // The answer outside is -1 as an unsigned 32-bit value, 0xFFFFFFFF, the same as opaque white;
    // the result alone does not tell the two apart. Coordinates round half to even first, so 0.5
    // reads column 0, and -0.6 becomes -1, which is outside.
    Color want;
  } cases[] = {
      {0, 0, R}, {1, 0, G}, {0, 1, B}, {1, 1, W}, {0.5, 0.5, R}, {1.4, 0.5, G},
      {1.5, 0.4, 0xFFFFFFFF},  // 1.5 rounds to 2: outside
      {-1, 0, 0xFFFFFFFF}, {2, 0, 0xFFFFFFFF}, {0, 2, 0xFFFFFFFF}, {-0.6, 0, 0xFFFFFFFF}, {1e300, 0, 0xFFFFFFFF},
  };
  for (const Case& c : cases) EXPECT_EQ(ReadPixel(c.x, c.y), c.want) << c.x << "," << c.y;
}

TEST(Drawing, LegacyScreenColoursArePaletteIndexes) {
  SetDestImage(kLegacyScreen);
  SetSourceImage(kLegacyScreen);
  DrawLine(0, 0, 0, 0, 4, LineKind::Line);
  // The legacy screen stores full 32-bit colours: index 4 is turned into its palette colour when
  // drawn, and ReadPixel turns it back into 4.
  EXPECT_EQ(PixelAt(kLegacyScreen, 0, 0), 0xFFAA0000u);
  EXPECT_EQ(ReadPixel(0, 0), 4u);
  EXPECT_EQ(ReadPixel(1, 0), 0u);
}
