// Moves.h -- moves that ships and bosses share: the bounce between the
// screen's top and bottom, and the bosses' follow of the ship.
#pragma once

#include "core/Records.h"
#include "sprites/Sprite.h"

// Direction 1 climbs and 2 descends by SpeedY; 5 pixels of margin at the top,
// none at the bottom. The turn takes effect in the next update.
inline void Bounce(SpriteRecord& s) {
  if (s.Direction == 1) {
    s.PosY = s.PosY - s.SpeedY;
    if (s.PosY < static_cast<float>(s.Size + 5)) s.Direction = 2;
  } else if (s.Direction == 2) {
    s.PosY = s.PosY + s.SpeedY;
    if (s.PosY > static_cast<float>(Game.ScreenHeight - s.Size)) s.Direction = 1;
  }
}

// A fixed 7 pixels toward the ship's top edge. The second test sees the height
// the first left, so the centre comes to rest at most 7 pixels above the edge.
inline void FollowShip(SpriteRecord& s) {
  if (s.PosY < Player1.PosY) s.PosY = s.PosY + 7;
  if (s.PosY > Player1.PosY) s.PosY = s.PosY - 7;
}

// The integer part of half a size or a health, taken downwards.
inline float HalfOf(int16_t value) { return static_cast<float>(IntPart(value / 2.0f)); }
