// Boss3Parts.cpp -- the third boss's parts: the front part ("Bos3f"), which
// drifts off the body, then bounces and fires bolts, and the top ("Bos3t") and
// bottom ("Bos3b") parts, which sit on the body, shield it and fire balls.
#include "core/Records.h"
#include "sprites/Moves.h"
#include "sprites/Kinds.h"
#include "sprites/Rolls.h"
#include "sprites/SpriteDraw.h"

namespace {

void DeathBurst(const SpriteRecord& s) { SpawnSprite(s.PosX, s.PosY, 0, 0, "Expl3", 10, 1, 3, 3, 2, 0, 1, 0); }

}  // namespace

// Frame 0: 50 updates of drift, 2 pixels left each, without firing; Frame 1:
// the bounce and a bolt on 1 roll in 10. Even in the update of its death it
// moves, may fire and is drawn and boxed once more. Its box, small and mostly
// left of the centre, lets most of the picture be passed through.
void StepBos3f() {
  SpriteRecord& s = Sprite(CurSlot);
  if (s.Health < 1) {
    s.Active = 0;
    DeathBurst(s);
  }
  if (s.Frame == 0) {
    s.PosX = s.PosX + s.SpeedX;
    s.AnimCount = CInt16(s.AnimCount + 1);
    if (s.AnimCount == 50) s.Frame = 1;
  } else if (s.Frame == 1) {
    Bounce(s);
    Roll = RollOf(10);
    if (Roll == 3) {
      ShotSpeedY = NewShotSpeedY();
      SpawnSprite(s.PosX, s.PosY, -25, ShotSpeedY, "Lase4", 5, 0, 0, 1, 1, 0, 1, 0);
    }
  }
  DrawInSquare(s, Boss3Images(4));
  PaintCollisionBox(s.PosX - 60, s.PosY - 30, s.PosX + 30, s.PosY + 30, RgbColor(255, 0, s.ColB));
}

// The two boxes together cover the body's square and both hold the centre
// row, which the bottom part, painted later, owns while it lives. A dying part
// still follows and may fire, but is neither drawn nor boxed.
void StepBoss3Part() {
  SpriteRecord& s = Sprite(CurSlot);
  // The burst may take the freed slot: the ball's side and offset are the part's.
  const bool top = s.Kind == "Bos3t";
  const float offset = HalfOf(s.Size);
  bool died = false;
  if (s.Health < 1) {
    s.Active = 0;
    DeathBurst(s);
    died = true;
  }
  const SpriteRecord& body = Sprite(BossSlot);
  s.PosX = body.PosX;
  s.PosY = body.PosY;
  Roll = RollOf(8);
  if (Roll == 3) {
    float y = top ? body.PosY - offset : body.PosY + offset;
    SpawnSprite(body.PosX, y, -20, 0, "Ball1", 5, 0, 0, 3, 99, 0, 1, 0);
  }
  if (died) return;
  SpriteSquare q = SquareOf(s);
  if (top) {
    DrawInSquare(s, Boss3Images(2));
    PaintCollisionBox(q.x1, q.y1, q.x2, s.PosY, RgbColor(255, 0, s.ColB));
  } else {
    DrawInSquare(s, Boss3Images(3));
    PaintCollisionBox(q.x1, s.PosY, q.x2, q.y2, RgbColor(0, 255, s.ColB));
  }
}
