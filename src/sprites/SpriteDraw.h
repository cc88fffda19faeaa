// SpriteDraw.h -- small drawing and collision-layer helpers that the kind
// steps share, so that each step reads as its own rules and nothing more.
#pragma once

#include "sprites/Sprite.h"

// The square a sprite covers, (PosX - Size, PosY - Size) to (PosX + Size,
// PosY + Size), computed in single precision.
struct SpriteSquare {
  float x1, y1, x2, y2;
};
SpriteSquare SquareOf(const SpriteRecord& s);

// The whole picture scaled into the sprite's square on SpriteLayer.
void DrawInSquare(const SpriteRecord& s, ImageHandle picture);
// A filled box on CollisionLayer; SpriteLayer is the destination again after.
void PaintCollisionBox(float x1, float y1, float x2, float y2, Color c);
// The sprite's square as its hit box in colour c.
void PaintHitBox(const SpriteRecord& s, Color c);
// Picture into the square, then the hit box in the record's (ColR, ColG, ColB).
void DrawWithHitBox(const SpriteRecord& s, ImageHandle picture);
// Blue component of CollisionLayer at a point (255 outside the image);
// ScreenImage is the source again after.
int ReadCollisionBlue(float x, float y);
