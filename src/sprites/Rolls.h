// Rolls.h -- the random draws of the enemy steps: 1-in-N rolls and the random
// vertical speed of an enemy shot, both in single precision like the game's.
#pragma once

#include "platform/platform.h"

// A whole number from 1 to n.
inline float RollOf(float n) { return static_cast<float>(IntPart(n * RandomNumber())) + 1.0f; }

// One of -1.9, -1.8, ..., 2.0 (positive is downwards).
inline float NewShotSpeedY() {
  float tenths = static_cast<float>(IntPart(40.0f * RandomNumber())) + 1.0f;
  return tenths / 10.0f - 2.0f;
}
