// Layers.cpp -- the layers of a frame: the star field, the composition of
// stars, sprites and HUD onto the displayed image, and the fade to black.
#include "core/Records.h"
#include "graphics/Graphics.h"

namespace {

// One depth of the star field.
struct StarDepth {
  int16_t layer;
  double radius;
  int r, g, b;
  int16_t step;  // pixels left per frame
};

constexpr StarDepth kDepths[] = {
    {3, 2, 30, 30, 150, 2},
    {2, 3, 75, 75, 150, 5},
    {1, 5, 150, 150, 150, 7},
};

}  // namespace

void DrawStarField() {
  SetDestImage(StarLayer);
  ClearImage();
  for (int i = 1; i <= 45; ++i) {
    StarRecord& star = Stars(i);
    for (const StarDepth& depth : kDepths) {
      if (star.Layer != depth.layer) continue;
      const Color c = RgbColor(depth.r, depth.g, depth.b);
      DrawCircle(star.X, star.Y, depth.radius, c);
      FloodFill(star.X, star.Y, c, c);
      // Drawn where it stood: the move shows on the next frame.
      star.X = CInt16(star.X - depth.step);
      if (star.X < 0) star.X = Game.ScreenWidth;
      break;
    }
  }
}

void ComposeFrame() {
  SetDestImage(ComposeBuffer);
  ClearImage();
  SetDestImage(ScreenImage);
  PutImage(StarLayer, ComposeBuffer);
  PutImage(SpriteLayer, ComposeBuffer);
  PutImage(HudLayer, ComposeBuffer);
  // The buffer is opaque: one copy replaces the displayed frame whole.
  PutImage(ComposeBuffer, ScreenImage);
}

void FadeToBlack() {
  SetDestImage(ScreenImage);
  for (int alpha = 1; alpha <= 255; ++alpha) {
    DrawLine(0, 0, Game.ScreenWidth - 1, Game.ScreenHeight - 1, RgbaColor(0, 0, 0, alpha), LineKind::FilledBox);
  }
}
