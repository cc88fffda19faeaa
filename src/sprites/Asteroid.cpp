// Asteroid.cpp -- the asteroid ("Aste1"): drifts left tumbling through three
// pictures, never fires, and breaks up with a possible pick-up when hit.
#include "core/Records.h"
#include "sprites/Kinds.h"
#include "sprites/SpriteDraw.h"

void StepAste1() {
  SpriteRecord& s = Sprite(CurSlot);
  if (s.Frame == 0) s.Frame = 1;
  bool ended = false;
  // Tested before the move, strictly: an asteroid at x 0 is drawn once more at -3.
  if (s.PosX < 0) {
    s.Active = 0;
    ended = true;
  } else {
    s.PosX = s.PosX + s.SpeedX;
    if (s.AnimCount >= s.AnimDelay) {
      s.Frame = CInt16(s.Frame + 1);
      if (s.Frame == 4) s.Frame = 1;
      s.AnimCount = 0;
    } else {
      s.AnimCount = CInt16(s.AnimCount + 1);
    }
  }
  if (s.Health < 1) {
    s.Active = 0;
    DropPowerUp(CurSlot);
    SpawnSprite(s.PosX, s.PosY, 0, 0, "Expl1", 15, 1, 0, 2, 0, 0, 1, 0);
    ended = true;
  }
  if (ended) return;
  DrawWithHitBox(s, AsteroidImages(s.Frame));
}
