// The drawing operations give the same pixels whether a cleared row is filled
// in and an opaque box written at once or when first needed, and scaled puts
// follow their pixel rule for every size, mirror and clip.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <random>
#include <string>
#include <vector>

#include "common/blend.h"
#include "common/image_store.h"
#include "platform/headless.h"
#include "platform/platform.h"

namespace {

constexpr int W = 40, H = 50;  // three text rows of five columns, and two spare rows

const Color kPalette[] = {0x00000000, 0xFF000000, 0x80FF0000, 0xFFFFFFFF, 0x40102030, 0xFF00FF00, 0x00FFFFFF};

// The images one run draws on: three layers and a picture.
struct World {
  std::array<ImageHandle, 3> layers;
  ImageHandle picture;
};

World MakeWorld(uint32_t seed) {
  World w{};
  for (ImageHandle& h : w.layers) h = NewImage(W, H, 32);
  w.picture = NewImage(11, 7, 32);
  std::mt19937 rng(seed);
  for (Color& p : FindImage(w.picture)->pixels) {
    uint32_t a = rng() % 3 == 0 ? 0 : rng() % 2 ? 255 : rng() % 256;
    p = a << 24 | (rng() % 2 ? 0 : rng() & 0xFFFFFF);
  }
  return w;
}

// One random operation, drawn from rng; the same numbers give the same
// operation on either world. ReadPixel answers go to reads.
void Apply(std::mt19937& rng, const World& w, std::vector<Color>& reads) {
  auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<uint32_t>(n)); };
  auto colour = [&] { return kPalette[pick(7)]; };
  auto coord = [&](int size) { return pick(size + 30) - 15; };
  ImageHandle dest = w.layers[pick(3)];
  ImageHandle source = pick(4) == 0 ? w.picture : w.layers[pick(3)];
  SetDestImage(dest);
  switch (pick(9)) {
    case 0: {
      Color fg = colour(), bg = colour();
      SetColor(fg, bg);
      ClearImage();
      break;
    }
    case 1:
      SetClearColor(colour());
      break;
    case 2:
      PutImage(source, dest);
      break;
    case 3: {
      int x = coord(W), y = coord(H);
      PutImage(x, y, source, dest);
      break;
    }
    case 4: {
      int x1 = coord(W), y1 = coord(H), x2 = coord(W), y2 = coord(H);
      PutImage(x1, y1, x2, y2, source, dest);
      break;
    }
    case 5: {
      int x1 = coord(W), y1 = coord(H), x2 = coord(W), y2 = coord(H);
      // Lines along a row or a column now and then.
      int straight = pick(3);
      if (straight == 1) y2 = y1;
      if (straight == 2) x2 = x1;
      LineKind kind = static_cast<LineKind>(pick(3));
      Color c = colour();
      DrawLine(x1, y1, x2, y2, c, kind);
      break;
    }
    case 6: {
      int x = coord(W), y = coord(H), r = pick(9);
      Color c = colour(), fill = colour(), other = colour();
      DrawCircle(x, y, r, c);
      FloodFill(x, y, fill, pick(2) ? c : other);
      break;
    }
    case 7: {
      int row = 1 + pick(3), column = 1 + pick(5), length = pick(8);
      char letter = static_cast<char>('A' + pick(26));
      bool lineEnd = pick(2) == 0;
      SetTextCursor(row, column);
      PrintText(std::string(static_cast<size_t>(length), letter), lineEnd);
      break;
    }
    case 8: {
      int x = coord(W), y = coord(H);
      SetSourceImage(dest);
      reads.push_back(ReadPixel(x, y));
      break;
    }
  }
}

// The pixels of an image as they read, without writing anything.
std::vector<Color> AsRead(ImageHandle h) {
  const Image& im = *StoredImage(h);
  std::vector<Color> out;
  for (int y = 0; y < im.height; ++y)
    for (int x = 0; x < im.width; ++x) out.push_back(PixelAsRead(im, x, y));
  return out;
}

TEST(BlankRows, EveryOperationSeesTheSamePixelsAsWhenClearsAndBoxesWriteAtOnce) {
  for (uint32_t seed = 1; seed <= 12; ++seed) {
    headless::ResetPlatform();
    World lazy = MakeWorld(seed), eager = MakeWorld(seed);
    std::mt19937 rngLazy(seed), rngEager(seed);
    std::vector<Color> readsLazy, readsEager;
    for (int step = 0; step < 400; ++step) {
      Apply(rngLazy, lazy, readsLazy);
      Apply(rngEager, eager, readsEager);
      // Every row of the eager world filled in and every box written after
      // every operation.
      for (ImageHandle h : eager.layers) FindImage(h);
      for (int i = 0; i < 3; ++i) {
        ASSERT_EQ(AsRead(lazy.layers[i]), FindImage(eager.layers[i])->pixels)
            << "seed " << seed << " step " << step << " layer " << i;
      }
      ASSERT_EQ(readsLazy, readsEager) << "seed " << seed << " step " << step;
    }
    // Filling in at the end changes nothing either.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(FindImage(lazy.layers[i])->pixels, FindImage(eager.layers[i])->pixels);
  }
}

TEST(BlankRows, AClearWritesNothingUntilARowIsUsed) {
  headless::ResetPlatform();
  ImageHandle im = NewImage(W, H, 32);
  SetDestImage(im);
  ClearImage();
  EXPECT_EQ(StoredImage(im)->blankCount, H);
  DrawLine(3, 7, 9, 8, RgbaColor(1, 2, 3, 200), LineKind::FilledBox);
  EXPECT_EQ(StoredImage(im)->blankCount, H - 2);
  // A cleared transparent layer over it adds nothing and fills nothing in.
  ImageHandle clear = NewImage(W, H, 32);
  SetDestImage(clear);
  SetColor(RgbColor(255, 255, 255), 0);
  ClearImage();
  PutImage(clear, im);
  EXPECT_EQ(StoredImage(im)->blankCount, H - 2);
  EXPECT_EQ(FindImage(im)->pixels[8 * W + 5], BlendPixel(0xFF000000, RgbaColor(1, 2, 3, 200)));
  EXPECT_EQ(StoredImage(im)->blankCount, 0);
}

TEST(PendingBoxes, OpaqueBoxesAndStraightLinesWaitWhileTheImageIsOnlyReadAtPoints) {
  headless::ResetPlatform();
  ImageHandle im = NewImage(W, H, 32);
  SetDestImage(im);
  SetSourceImage(im);
  ClearImage();
  DrawLine(3, 7, 9, 8, RgbColor(1, 2, 3), LineKind::FilledBox);
  DrawLine(5, 2, 5, 30, RgbColor(4, 5, 6), LineKind::Line);
  DrawLine(-10, 8, 100, 8, RgbColor(7, 8, 9), LineKind::Line);
  DrawLine(0, 0, 3, 3, RgbColor(7, 8, 9), LineKind::FilledBox);
  const Image& stored = *StoredImage(im);
  EXPECT_EQ(stored.pendingBoxes.size(), 4u);
  EXPECT_EQ(stored.blankCount, H);
  struct Read {
    int x, y;
    Color want;
  } reads[] = {{3, 7, RgbColor(1, 2, 3)}, {5, 7, RgbColor(4, 5, 6)}, {5, 8, RgbColor(7, 8, 9)},
               {39, 8, RgbColor(7, 8, 9)}, {9, 9, 0xFF000000}, {5, 31, 0xFF000000}, {2, 2, RgbColor(7, 8, 9)}};
  for (const Read& r : reads) EXPECT_EQ(ReadPixel(r.x, r.y), r.want) << r.x << "," << r.y;
  EXPECT_EQ(stored.pendingBoxes.size(), 4u);
  // A translucent box is drawn at once, over the boxes before it.
  DrawLine(0, 0, 1, 1, RgbaColor(0, 0, 0, 128), LineKind::FilledBox);
  EXPECT_TRUE(stored.pendingBoxes.empty());
  EXPECT_EQ(ReadPixel(0, 0), BlendPixel(RgbColor(7, 8, 9), RgbaColor(0, 0, 0, 128)));
  // The next clear drops what is still pending.
  DrawLine(0, 0, 39, 49, RgbColor(9, 9, 9), LineKind::FilledBox);
  ClearImage();
  EXPECT_TRUE(stored.pendingBoxes.empty());
  EXPECT_EQ(ReadPixel(20, 20), 0xFF000000u);
}

// The scaled put's rule written out pixel by pixel.
std::vector<Color> ScaledByRule(std::vector<Color> dst, const std::vector<Color>& src, int sw, int sh, int x1, int y1,
                                int x2, int y2) {
  int left = std::min(x1, x2), top = std::min(y1, y2);
  int64_t spanX = std::max(x1, x2) - left + 1, spanY = std::max(y1, y2) - top + 1;
  for (int y = std::max(top, 0); y < std::min<int64_t>(top + spanY, H); ++y)
    for (int x = std::max(left, 0); x < std::min<int64_t>(left + spanX, W); ++x) {
      int64_t j = (2 * (x - left) + 1) * int64_t{sw} / (2 * spanX), k = (2 * (y - top) + 1) * int64_t{sh} / (2 * spanY);
      if (x2 < x1) j = sw - 1 - j;
      if (y2 < y1) k = sh - 1 - k;
      Color& d = dst[static_cast<size_t>(y) * W + x];
      d = BlendPixel(d, src[static_cast<size_t>(k) * sw + j]);
    }
  return dst;
}

TEST(ScaledPut, EverySizeMirrorAndClipFollowsThePixelRule) {
  headless::ResetPlatform();
  std::mt19937 rng(5);
  for (int trial = 0; trial < 600; ++trial) {
    int sw = 1 + static_cast<int>(rng() % 40), sh = 1 + static_cast<int>(rng() % 40);
    ImageHandle src = NewImage(sw, sh, 32), dst = NewImage(W, H, 32);
    for (Color& p : FindImage(src)->pixels) {
      uint32_t a = rng() % 3 == 0 ? 0 : rng() % 2 ? 255 : rng() % 256;
      p = a << 24 | (rng() & 0xFFFFFF);
    }
    for (Color& p : FindImage(dst)->pixels) p = (rng() % 2 ? 0xFF000000u : 0u) | (rng() & 0xFFFFFF);
    auto coord = [&](int size) { return static_cast<int>(rng() % static_cast<uint32_t>(3 * size)) - size; };
    int x1 = coord(W), y1 = coord(H), x2 = coord(W), y2 = coord(H);
    std::vector<Color> want = ScaledByRule(FindImage(dst)->pixels, FindImage(src)->pixels, sw, sh, x1, y1, x2, y2);
    PutImage(x1, y1, x2, y2, src, dst);
    ASSERT_EQ(FindImage(dst)->pixels, want) << "trial " << trial << ": " << sw << "x" << sh << " into " << x1 << ","
                                            << y1 << " " << x2 << "," << y2;
  }
}

}  // namespace
