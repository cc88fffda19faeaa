// Ships.cpp -- the eight enemy ship kinds: their moves, volleys, left edge,
// death and drawing, one step per kind in the order the slot loop runs them.
#include "audio/Audio.h"
#include "core/Records.h"
#include "sprites/Kinds.h"
#include "sprites/Moves.h"
#include "sprites/Rolls.h"
#include "sprites/SpriteDraw.h"

namespace {

// The bolts and balls start at the ship's centre x, at the given height.
void FireBolt(const SpriteRecord& s, float y, float speedY) {
  SpawnSprite(s.PosX, y, -25, speedY, "Lase4", 5, 0, 0, 1, 1, 0, 1, 0);
}
void FireBall(const SpriteRecord& s, float y, float speedX, float speedY) {
  SpawnSprite(s.PosX, y, speedX, speedY, "Ball1", 5, 0, 0, 3, 99, 0, 1, 0);
}
float TopEdge(const SpriteRecord& s) { return s.PosY - static_cast<float>(s.Size); }
float BottomEdge(const SpriteRecord& s) { return s.PosY + static_cast<float>(s.Size); }

void Move(SpriteRecord& s) { s.PosX = s.PosX + s.SpeedX; }

// The second test sees the height the first one left, so a ship that
// overshoots is taken back in the same frame and comes to rest at or just
// above the player's top edge.
void Follow(SpriteRecord& s) {
  if (s.PosY < Player1.PosY) s.PosY = s.PosY + s.SpeedY;
  if (s.PosY > Player1.PosY) s.PosY = s.PosY - s.SpeedY;
}

// Left edge, then death whatever the edge did; true when either ended the
// ship. The pick-up may take the freed slot: it holds the same point, so the
// explosion still lands on the ship's last position.
bool EdgeAndDeath(SpriteRecord& s) {
  bool ended = false;
  if (s.PosX <= 0) {
    s.Active = 0;
    ended = true;
  }
  if (s.Health < 1) {
    s.Active = 0;
    DropPowerUp(CurSlot);
    SpawnSprite(s.PosX, s.PosY, 0, 0, "Expl1", 20, 1, 0, 2, 0, 0, 1, 0);
    ended = true;
  }
  return ended;
}

void DrawShip(const SpriteRecord& s, int kind) {
  DrawWithHitBox(s, EnemyShipImages(kind));
}

}  // namespace

void StepShip8() {
  SpriteRecord& s = Sprite(CurSlot);
  Move(s);
  Follow(s);
  Roll = RollOf(10);
  if (Roll == 3) {
    ShotSpeedY = NewShotSpeedY();
    FireBolt(s, TopEdge(s), ShotSpeedY);
    ShotSpeedY = NewShotSpeedY();
    FireBolt(s, BottomEdge(s), ShotSpeedY);
  }
  if (!EdgeAndDeath(s)) DrawShip(s, 8);
}

void StepShip7() {
  SpriteRecord& s = Sprite(CurSlot);
  Move(s);
  Bounce(s);
  TurnRoll = RollOf(25);
  if (TurnRoll == 5) {
    if (s.Direction == 1) {
      s.Direction = 2;
    } else if (s.Direction == 2) {
      s.Direction = 1;
    }
  }
  Roll = RollOf(10);
  if (Roll == 3) FireBolt(s, TopEdge(s), 0);
  Roll = RollOf(10);
  if (Roll == 3) FireBolt(s, BottomEdge(s), 0);
  if (!EdgeAndDeath(s)) DrawShip(s, 7);
}

// Frame is the state: 1 flying, 2 fading out, 3 the jump to the player's
// height, 4 fading in; Repeats the teleport picture shown. Only while flying
// does the ship fire, have a hit box and meet the edge or its death.
void StepShip6() {
  SpriteRecord& s = Sprite(CurSlot);
  Move(s);
  if (s.Frame == 1) {
    TeleportRoll = RollOf(25);
    if (TeleportRoll == 5) {
      PlaySound(SoundFx(11));
      s.Frame = 2;
      s.Repeats = 1;
    }
    Roll = RollOf(6);
    if (Roll == 3) FireBall(s, TopEdge(s), -15, 0);
    Roll = RollOf(10);
    if (Roll == 3) FireBall(s, BottomEdge(s), -15, 0);
    if (EdgeAndDeath(s)) return;
  }
  switch (s.Frame) {
    case 1:
      DrawShip(s, 6);
      break;
    case 2:
      DrawInSquare(s, TeleportImages(s.Repeats));
      s.Repeats = CInt16(s.Repeats + 1);
      if (s.Repeats == 11) s.Frame = 3;
      break;
    case 3:
      s.Repeats = 10;
      s.PosY = Player1.PosY;
      s.Frame = 4;
      PlaySound(SoundFx(11));
      break;
    case 4:
      DrawInSquare(s, TeleportImages(s.Repeats));
      s.Repeats = CInt16(s.Repeats - 1);
      if (s.Repeats == 0) s.Frame = 1;
      break;
  }
}

void StepShip5() {
  SpriteRecord& s = Sprite(CurSlot);
  Move(s);
  Follow(s);
  Roll = RollOf(10);
  if (Roll == 3) FireBall(s, TopEdge(s), -15, 0);
  Roll = RollOf(10);
  if (Roll == 3) FireBall(s, BottomEdge(s), -15, 0);
  if (!EdgeAndDeath(s)) DrawShip(s, 5);
}

void StepShip4() {
  SpriteRecord& s = Sprite(CurSlot);
  Move(s);
  Bounce(s);
  Roll = RollOf(10);
  if (Roll == 3) {
    ShotSpeedY = NewShotSpeedY();
    FireBall(s, TopEdge(s), -12, ShotSpeedY);
  }
  Roll = RollOf(10);
  if (Roll == 3) {
    ShotSpeedY = NewShotSpeedY();
    FireBall(s, BottomEdge(s), -12, ShotSpeedY);
  }
  if (!EdgeAndDeath(s)) DrawShip(s, 4);
}

void StepShip3() {
  SpriteRecord& s = Sprite(CurSlot);
  Move(s);
  Follow(s);
  if (!EdgeAndDeath(s)) DrawShip(s, 3);
}

// "Ship2" and "Ship1" roll after their edge and death steps, so a ship that
// has just been removed or destroyed can still fire from its last position.
void StepShip2() {
  SpriteRecord& s = Sprite(CurSlot);
  Move(s);
  bool ended = EdgeAndDeath(s);
  Roll = RollOf(20);
  if (Roll == 3) FireBall(s, s.PosY, -20, 0);
  if (!ended) DrawShip(s, 2);
}

void StepShip1() {
  SpriteRecord& s = Sprite(CurSlot);
  Move(s);
  bool ended = EdgeAndDeath(s);
  Roll = RollOf(20);
  if (Roll == 3) {
    ShotSpeedY = NewShotSpeedY();
    FireBall(s, s.PosY, -7, ShotSpeedY);
  }
  if (!ended) DrawShip(s, 1);
}
