// EnemyShots.cpp -- the enemies' bolt ("Lase4") and ball ("Ball1"): flight,
// the one-pixel hit test on the player's box, the spark and the edges.
#include "audio/Audio.h"
#include "core/Records.h"
#include "sprites/Kinds.h"
#include "sprites/SpriteDraw.h"

namespace {

// Reads the pixel the shot reaches next, one left of its square on its centre
// row. Only the player's box (254) is a hit; the shot then ends and leaves a
// spark that plays the ship-hit sound. True on a hit.
bool HitsPlayer(SpriteRecord& s, int damage, bool floorAtZero) {
  CollisionDetector = CInt16(ReadCollisionBlue(s.PosX - static_cast<float>(s.Size + 1), s.PosY));
  if (CollisionDetector != 254) return false;
  Player1.Health = CInt16(Player1.Health - damage);
  if (floorAtZero && Player1.Health < 0) Player1.Health = 0;
  s.Active = 0;
  SpawnSprite(s.PosX, s.PosY, 0, 0, "Expl1", 15, 0, 2, 2, 0, 0, 1, 0);
  return true;
}

}  // namespace

// The bolt's box is painted with blue 0: the spawn sets no colour for a bolt,
// and a box carrying the slot number would make every bolt a shield against
// the player's laser and a ram that destroys the ship on contact.
void StepLase4() {
  SpriteRecord& s = Sprite(CurSlot);
  if (s.Frame == 0) {
    if (s.SoundMode == 0) PlaySound(SoundFx(12));
    s.Frame = 1;
  }
  s.PosX = s.PosX + s.SpeedX;
  s.PosY = s.PosY + s.SpeedY;
  bool ended = false;
  if (s.PosX <= 0) {
    s.Active = 0;
    ended = true;
  }
  if (HitsPlayer(s, 2, true)) ended = true;
  if (ended) return;
  DrawInSquare(s, Laser4Image);
  PaintHitBox(s, RgbColor(255, 255, 0));
}

void StepBall1() {
  SpriteRecord& s = Sprite(CurSlot);
  if (s.Frame == 0) {
    if (s.SoundMode == 0) PlaySound(SoundFx(4));
    s.Frame = 1;
  }
  s.PosY = s.PosY + s.SpeedY;
  s.PosX = s.PosX + s.SpeedX;
  bool ended = false;
  if (s.PosX <= 0) {
    s.Active = 0;
    ended = true;
  }
  if (s.PosY <= 0 || s.PosY >= static_cast<float>(Game.ScreenHeight)) {
    s.Active = 0;
    ended = true;
  }
  s.Frame = CInt16(s.Frame + 1);
  if (s.Frame == 5) s.Frame = 1;
  if (HitsPlayer(s, 1, false)) ended = true;
  if (ended) return;
  DrawWithHitBox(s, BallImages(s.Frame));
}
