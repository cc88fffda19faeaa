// Boss3.cpp -- the third boss's body ("Boss3") in slot 96, five phases by its
// Frame: 1 shielded by its top and bottom parts, 2 a pause of 100 updates,
// 3 the separation of its front part, 4 refilled while the front part lives,
// 5 the last fight until it is destroyed.
#include "audio/Audio.h"
#include "core/Records.h"
#include "sprites/Moves.h"
#include "sprites/Kinds.h"
#include "sprites/Rolls.h"
#include "sprites/SpriteDraw.h"

namespace {

// Slot 96's centre and Size anchor the parts, the balls and the lasers.
void Part(std::string_view kind, float slot, float speedX, float speedY, const SpriteRecord& body) {
  const SpriteRecord& anchor = Sprite(BossSlot);
  SpawnSprite(anchor.PosX, anchor.PosY, speedX, speedY, kind, body.Size, 0, 0, 1, 0, slot, 0, HalfOf(body.Health));
}

// Before the separation the body shows its middle and its front.
void DrawWhole(const SpriteRecord& s) {
  DrawInSquare(s, Boss3Images(1));
  DrawInSquare(s, Boss3Images(4));
}

// Phases 4 and 5: a laser on 1 roll in 30 while slot 94 is free, from x (the
// beam itself hangs on slot 96's centre), then a bolt on 1 roll in 10.
void LaserAndBolt(const SpriteRecord& s, float laserX) {
  if (Sprite(BossLaserSlot).Active == 0) {
    Roll = RollOf(30);
    if (Roll == 8) SpawnSprite(laserX, Sprite(BossSlot).PosY, 0, 0, "Lase3", 20, 0, 0, 2, 1, BossLaserSlot, 2, 0);
  }
  Roll = RollOf(10);
  if (Roll == 3) {
    ShotSpeedY = NewShotSpeedY();
    SpawnSprite(s.PosX, s.PosY, -25, ShotSpeedY, "Lase4", 5, 0, 0, 1, 1, 0, 1, 0);
  }
}

// The middle alone, and a box over the right half of the square, 60 pixels
// above and below the centre.
void DrawExposed(const SpriteRecord& s) {
  DrawInSquare(s, Boss3Images(1));
  PaintCollisionBox(s.PosX, s.PosY - 60, s.PosX + static_cast<float>(s.Size), s.PosY + 60,
                    RgbColor(0, 255, s.ColB));
}

}  // namespace

// Health counts only in phase 4 (refilled below 20) and phase 5 (destroyed
// below 1), so the body cannot die before its front part; Repeats keeps the
// start health the refills restore.
void StepBoss3() {
  SpriteRecord& s = Sprite(CurSlot);
  if (s.Frame == 0) {
    MusicControl("Boss", "Swap");
    s.Frame = 1;
    s.Repeats = s.Health;
    Part("Bos3t", BossPartSlotA, 0, 0, s);
    Part("Bos3b", BossPartSlotB, 0, 0, s);
  }
  switch (s.Frame) {
    case 1:
      FollowShip(s);
      DrawWhole(s);
      if (Sprite(BossPartSlotA).Active == 0 && Sprite(BossPartSlotB).Active == 0) s.Frame = 2;
      Roll = RollOf(8);
      if (Roll == 3) {
        const SpriteRecord& anchor = Sprite(BossSlot);
        SpawnSprite(anchor.PosX, anchor.PosY, -20, 0, "Ball1", 5, 0, 0, 3, 99, 0, 1, 0);
      }
      break;
    case 2:
      DrawWhole(s);
      s.AnimCount = CInt16(s.AnimCount + 1);
      if (s.AnimCount == 100) s.Frame = 3;
      break;
    case 3:
      for (BurstStep = 1; BurstStep <= 10; BurstStep = BurstStep + 1)
        SpawnSprite(s.PosX + 20, s.PosY - 50 + 10 * BurstStep, 0, 0, "Expl1", 15, 0, 4, 2, 0, 0, 1, 0);
      DrawWhole(s);
      Part("Bos3f", BossPartSlotB, -2, 7, s);
      s.Frame = 4;
      break;
    case 4:
      LaserAndBolt(s, Sprite(BossSlot).PosX);
      if (s.Health < 20) s.Health = s.Repeats;
      FollowShip(s);
      DrawExposed(s);
      if (Sprite(BossPartSlotB).Active == 0) {
        s.Frame = 5;
        s.Health = s.Repeats;
      }
      break;
    case 5:
      // Destroyed, it still fires, moves and shows once more in this update.
      if (s.Health < 1) {
        s.Active = 0;
        MusicControl("Boss", "Stop");
        MusicControl("Intro", "Loop");
        SpawnSprite(s.PosX, s.PosY, 0, 0, "Expl3", 10, 1, 3, 3, 2, 0, 1, 0);
      }
      LaserAndBolt(s, Sprite(BossSlot).PosX - static_cast<float>(Sprite(BossSlot).Size));
      FollowShip(s);
      DrawExposed(s);
      break;
    default:
      break;
  }
}
