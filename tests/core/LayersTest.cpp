// The star field, the composition of the layers and the fade.
#include <gtest/gtest.h>

#include <cstdlib>

#include "GameFolder.h"
#include "core/Records.h"
#include "graphics/Graphics.h"

using namespace coretest;

namespace {

// Returns the pixel as 0xAARRGGBB. The image must exist and x and y must lie inside it.
uint32_t PixelAt(ImageHandle image, int x, int y) {
  int w = 0, h = 0;
  const uint32_t* px = headless::Pixels(image, &w, &h);
  return px[y * w + x];
}

// Puts every star on layer 0, where stars do not move. It has to follow PrepareScreen and come
// before a test places its own star.
void ClearStars() {
  for (StarRecord& s : Stars) s = StarRecord{};
}

TEST(StarField, StarsStepLeftByDepthAndWrapToTheScreenWidth) {
  struct Case {
    int16_t layer, x;
    int16_t wantX;
  };
  GameFolder folder;
  // Layers 3, 2 and 1 step by 2, 5 and 7 pixels; layers 0 and 4 stay put. Only a result below 0
  // wraps: on layer 3, x 1 gives -1 and becomes 320, while x 2 gives 0 and stays.
  for (const Case& c : {Case{3, 1, 320}, Case{3, 2, 0}, Case{3, 100, 98}, Case{2, 100, 95}, Case{1, 100, 93},
                        Case{1, 0, 320}, Case{1, 6, 320}, Case{1, 7, 0}, Case{4, 100, 100}, Case{0, 100, 100}}) {
    SCOPED_TRACE(testing::Message() << "layer " << c.layer << " x " << c.x);
    RunProgramBody([&] {
      PrepareScreen(320, 200);
      ClearStars();
      Stars(7) = StarRecord{c.x, 50, c.layer};
      DrawStarField();
    });
    EXPECT_EQ(Stars(7).X, c.wantX);
    EXPECT_EQ(Stars(7).Y, 50);
  }
}

TEST(StarField, EachStarIsAFilledDiscWhereItStoodBeforeTheMove) {
  struct Depth {
    int16_t layer;
    int radius;
    uint32_t colour;
  };
  GameFolder folder;
  for (const Depth& d : {Depth{1, 5, 0xFF969696}, Depth{2, 3, 0xFF4B4B96}, Depth{3, 2, 0xFF1E1E96}}) {
    SCOPED_TRACE(d.layer);
    RunProgramBody([&] {
      PrepareScreen(320, 200);
      ClearStars();
      Stars(1) = StarRecord{100, 60, d.layer};
      DrawStarField();
      EXPECT_EQ(DestImage(), StarLayer);
    });
    // The disc is probed at its centre and one pixel inside its radius, to the right and above.
    // For radius 5 that is x 104 and y 56, while x 107 is already background.
    EXPECT_EQ(PixelAt(StarLayer, 100, 60), d.colour);
    EXPECT_EQ(PixelAt(StarLayer, 100 + d.radius - 1, 60), d.colour);
    EXPECT_EQ(PixelAt(StarLayer, 100, 60 - d.radius + 1), d.colour);
    EXPECT_EQ(PixelAt(StarLayer, 100 + d.radius + 2, 60), 0xFF000000u);
    EXPECT_EQ(PixelAt(StarLayer, 10, 10), 0xFF000000u);
  }
}

TEST(StarField, AStarCentredOnTheRightEdgeShowsOnlyItsOutlineUntilItStepsIn) {
  GameFolder folder;
  RunProgramBody([&] {
    PrepareScreen(320, 200);
    ClearStars();
    Stars(1) = StarRecord{320, 60, 1};  // centre one pixel past the last column
    DrawStarField();
    // The outline's left part is inside; the fill starts outside and does nothing.
    EXPECT_EQ(PixelAt(StarLayer, 315, 60), 0xFF969696u);
    // This pixel is two left of the centre and inside the circle, yet black, because no fill took
    // place.
    EXPECT_EQ(PixelAt(StarLayer, 318, 60), 0xFF000000u);
    // Drawing comes before the step, so 320 - 7 = 313 is where the second call draws the star, now
    // with its centre inside and filled.
    EXPECT_EQ(Stars(1).X, 313);
    DrawStarField();
    EXPECT_EQ(PixelAt(StarLayer, 313, 60), 0xFF969696u);
    EXPECT_EQ(PixelAt(StarLayer, 316, 60), 0xFF969696u);
  });
}

TEST(ComposeFrame, LayersBlendInOrderOverBlackAndReplaceTheDisplayedImage) {
  GameFolder folder;
  RunProgramBody([&] {
    PrepareScreen(64, 48);
    SetDestImage(ScreenImage);
    // White is left on the screen beforehand; any of it showing after ComposeFrame would mean that
    // the old picture was not replaced.
    DrawLine(0, 0, 63, 47, RgbColor(255, 255, 255), LineKind::FilledBox);
    // Stars: opaque except one transparent pixel, which lets black through.
    SetDestImage(StarLayer);
    DrawLine(0, 0, 63, 47, RgbColor(10, 20, 30), LineKind::FilledBox);
    // Pixels of this colour become transparent, here the whole layer. The next box repaints
    // columns 0 to 62 as opaque, so column 63 stays clear and must come out black.
    SetClearColor(RgbColor(10, 20, 30));
    DrawLine(0, 0, 62, 47, RgbColor(10, 20, 30), LineKind::FilledBox);
    SetDestImage(SpriteLayer);
    DrawLine(5, 5, 6, 6, RgbColor(255, 0, 0), LineKind::FilledBox);
    SetDestImage(HudLayer);
    // The red and green boxes overlap only at (6, 6), where green must win because the HUD lies
    // above the sprites.
    DrawLine(6, 6, 7, 7, RgbaColor(0, 255, 0, 255), LineKind::FilledBox);
    DrawLine(20, 20, 20, 20, RgbaColor(0, 0, 200, 128), LineKind::FilledBox);
    ComposeFrame();
    EXPECT_EQ(DestImage(), ScreenImage);
  });
  EXPECT_EQ(PixelAt(ScreenImage, 0, 0), 0xFF0A141Eu);
  EXPECT_EQ(PixelAt(ScreenImage, 63, 0), 0xFF000000u);
  EXPECT_EQ(PixelAt(ScreenImage, 5, 5), 0xFFFF0000u);
  EXPECT_EQ(PixelAt(ScreenImage, 6, 6), 0xFF00FF00u);
  EXPECT_EQ(PixelAt(ScreenImage, 7, 7), 0xFF00FF00u);
  const uint32_t mixed = PixelAt(ScreenImage, 20, 20);
  EXPECT_EQ(mixed >> 24, 0xFFu);
  // Alpha 128 mixes the HUD's blue 200 with the stars' blue 30: (25600 + 3810) / 255 is 115. Green
  // has only the star part, 20 * 127 / 255, which is 9. One step of rounding is allowed either
  // way.
  EXPECT_NEAR(static_cast<int>(mixed & 0xFF), (200 * 128 + 30 * 127) / 255, 1);
  EXPECT_NEAR(static_cast<int>((mixed >> 8) & 0xFF), (20 * 127) / 255, 1);
}

TEST(FadeToBlack, LeavesEveryPixelOpaqueBlackWhateverWasThere) {
  GameFolder folder;
  RunProgramBody([&] {
    PrepareScreen(64, 48);
    SetDestImage(ScreenImage);
    DrawLine(0, 0, 31, 47, RgbColor(255, 255, 255), LineKind::FilledBox);
    // Together with the white left half this gives three kinds of ground: opaque, partly
    // transparent, and the lower right quarter as PrepareScreen left it.
    DrawLine(32, 0, 63, 23, RgbaColor(250, 10, 90, 77), LineKind::FilledBox);
    // Moves the destination away from the screen, so the check below shows that FadeToBlack
    // selects it again.
    SetDestImage(HudLayer);
    FadeToBlack();
    EXPECT_EQ(DestImage(), ScreenImage);
  });
  int w = 0, h = 0;
  const uint32_t* px = headless::Pixels(ScreenImage, &w, &h);
  // The comparison includes alpha, so a black pixel that is not fully opaque fails as well.
  for (int i = 0; i < w * h; ++i) ASSERT_EQ(px[i], 0xFF000000u) << "pixel " << i;
}

}  // namespace
