// KindSteps.h -- what the enemy, shot, explosion and pick-up steps share: the
// 1-in-N rolls, the enemies' random shot speed, and drawing a sprite into its
// square with its hit box.
#pragma once

#include "core/Main.h"
#include "sprites/Kinds.h"

// A whole number from 1 to n, in single precision like every roll of the game.
inline float RollOf(float n) { return static_cast<float>(IntPart(n * RandomNumber())) + 1.0f; }

// One of -1.9, -1.8, ..., 2.0 (positive is downwards).
inline float NewShotSpeedY() {
  float tenths = static_cast<float>(IntPart(40.0f * RandomNumber())) + 1.0f;
  return tenths / 10.0f - 2.0f;
}

// The whole picture scaled into the sprite's square on SpriteLayer.
inline void DrawInSquare(ImageHandle picture, const SpriteRecord& s) {
  float size = s.Size;
  PutImage(s.PosX - size, s.PosY - size, s.PosX + size, s.PosY + size, picture, SpriteLayer);
}

// The square filled on CollisionLayer in the sprite's own colour; SpriteLayer
// is the destination again afterwards.
inline void PaintHitBox(const SpriteRecord& s, Color colour) {
  float size = s.Size;
  SetDestImage(CollisionLayer);
  DrawLine(s.PosX - size, s.PosY - size, s.PosX + size, s.PosY + size, colour, LineKind::FilledBox);
  SetDestImage(SpriteLayer);
}
inline void PaintHitBox(const SpriteRecord& s) { PaintHitBox(s, RgbColor(s.ColR, s.ColG, s.ColB)); }
