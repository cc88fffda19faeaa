// Boss2Parts.cpp -- the second boss's upper ("Bos2a") and lower ("Bos2b")
// parts: they sit on slot 96's centre, cover its square with their two hit
// boxes, fire balls, and burst when destroyed.
#include "core/Records.h"
#include "sprites/Moves.h"
#include "sprites/Kinds.h"
#include "sprites/Rolls.h"
#include "sprites/SpriteDraw.h"

// The lower part's box is painted later in the frame (slot 98 after 97), so it
// owns the centre row. A dying part still follows and may fire; its burst lands
// on where it was in the previous frame.
void StepBoss2Part() {
  SpriteRecord& s = Sprite(CurSlot);
  // The burst may take the freed slot: the ball's side and offset are the part's.
  const bool upper = s.Kind == "Bos2a";
  const float offset = HalfOf(s.Size);
  bool died = false;
  if (s.Health < 1) {
    s.Active = 0;
    SpawnSprite(s.PosX, s.PosY, 0, 0, "Expl3", 10, 1, 3, 3, 2, 0, 1, 0);
    died = true;
  }
  const SpriteRecord& boss = Sprite(BossSlot);
  s.PosX = boss.PosX;
  s.PosY = boss.PosY;
  Roll = RollOf(8);
  if (Roll == 3) {
    ShotSpeedY = NewShotSpeedY();
    float y = upper ? boss.PosY - offset : boss.PosY + offset;
    SpawnSprite(boss.PosX, y, -7, ShotSpeedY, "Ball1", 5, 0, 0, 3, 99, 0, 1, 0);
  }
  if (died) return;
  SpriteSquare q = SquareOf(s);
  if (upper) {
    DrawInSquare(s, Boss2Images(2));
    PaintCollisionBox(q.x1, q.y1, q.x2, s.PosY, RgbColor(255, 0, s.ColB));
  } else {
    DrawInSquare(s, Boss2Images(3));
    PaintCollisionBox(q.x1, s.PosY, q.x2, q.y2, RgbColor(0, 255, s.ColB));
  }
}
