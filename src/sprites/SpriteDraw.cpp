// SpriteDraw.cpp -- the drawing and collision-layer helpers of the kind steps.
#include "sprites/SpriteDraw.h"

#include "core/Records.h"

// Turns a sprite's centre and half extent into one square that serves both as its picture's place
// on SpriteLayer and as its filled box on CollisionLayer, where the blue value can be read back.
SpriteSquare SquareOf(const SpriteRecord& s) {
  float size = s.Size;
  return {s.PosX - size, s.PosY - size, s.PosX + size, s.PosY + size};
}

void DrawInSquare(const SpriteRecord& s, ImageHandle picture) {
  SpriteSquare q = SquareOf(s);
  PutImage(q.x1, q.y1, q.x2, q.y2, picture, SpriteLayer);
}

void PaintCollisionBox(float x1, float y1, float x2, float y2, Color c) {
  // DrawLine is given no image and paints on the current destination, unlike PutImage, which is
  // passed its layer.
  SetDestImage(CollisionLayer);
  DrawLine(x1, y1, x2, y2, c, LineKind::FilledBox);
  SetDestImage(SpriteLayer);
}

void PaintHitBox(const SpriteRecord& s, Color c) {
  SpriteSquare q = SquareOf(s);
  PaintCollisionBox(q.x1, q.y1, q.x2, q.y2, c);
}

void DrawWithHitBox(const SpriteRecord& s, ImageHandle picture) {
  DrawInSquare(s, picture);
  PaintHitBox(s, RgbColor(s.ColR, s.ColG, s.ColB));
}

int ReadCollisionBlue(float x, float y) {
  SetSourceImage(CollisionLayer);
  int blue = BlueComponent(ReadPixel(x, y));
  SetSourceImage(ScreenImage);
  return blue;
}
