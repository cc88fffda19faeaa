// Bosses.cpp -- the first boss ("Boss1"), which bounces and fires balls, and
// the second boss ("Boss2"), shielded by its two parts until both are gone and
// then following the ship and firing the boss laser. Each swaps the music to
// the boss track on its first update and back when it dies.
#include "audio/Audio.h"
#include "core/Records.h"
#include "sprites/Moves.h"
#include "sprites/Kinds.h"
#include "sprites/Rolls.h"
#include "sprites/SpriteDraw.h"

namespace {

// The big explosion of the first and second boss, down and right of its centre.
void BigExplosion(const SpriteRecord& boss) {
  SpawnSprite(boss.PosX + 50, boss.PosY + 50, 0, 0, "Expl2", 20, 20, 0, 2, 1, BossExplosionSlot, 2, 0);
}

// The boss laser from the left edge of the second boss's square; the beam
// itself is drawn from slot 96's centre, whatever position it is given.
void SecondBossLaser() {
  const SpriteRecord& boss = Sprite(BossSlot);
  SpawnSprite(boss.PosX - static_cast<float>(boss.Size), boss.PosY, 0, 0, "Lase3", 20, 0, 0, 2, 1, BossLaserSlot, 2,
              0);
}

void SecondBossPart(std::string_view kind, float slot, const SpriteRecord& boss) {
  const SpriteRecord& anchor = Sprite(BossSlot);
  SpawnSprite(anchor.PosX, anchor.PosY, 0, 0, kind, boss.Size, 0, 0, 1, 0, slot, 0, HalfOf(boss.Health));
}

}  // namespace

// The first boss lives in slot 98 and fires from there. A dying boss still
// moves and may fire once more; only its drawing is skipped.
void StepBoss1() {
  SpriteRecord& s = Sprite(CurSlot);
  if (s.Frame == 0) {
    MusicControl("Boss", "Swap");
    s.Frame = 1;
    s.Direction = 1;
  }
  bool died = false;
  if (s.Health < 1) {
    s.Active = 0;
    BigExplosion(Sprite(BossPartSlotB));
    MusicControl("Level", "Swap");
    died = true;
  }
  Bounce(s);
  Roll = RollOf(8);
  if (Roll == 3) {
    ShotSpeedY = NewShotSpeedY();
    const SpriteRecord& boss = Sprite(BossPartSlotB);
    SpawnSprite(boss.PosX, boss.PosY, -7, ShotSpeedY, "Ball1", 5, 0, 0, 3, 99, 0, 1, 0);
  }
  if (!died) DrawWithHitBox(s, Boss1Image);
}

// Frame 1 shielded: no hit box and no death test, so damage taken meanwhile
// (the special laser needs no box) counts from the first exposed update on.
// Frame 2 exposed: a box of full width and half height.
void StepBoss2() {
  SpriteRecord& s = Sprite(CurSlot);
  if (s.Frame == 0) {
    MusicControl("Boss", "Swap");
    s.Frame = 1;
    s.Direction = 1;
    SecondBossPart("Bos2a", BossPartSlotA, s);
    SecondBossPart("Bos2b", BossPartSlotB, s);
  }
  if (s.Frame == 1) {
    Bounce(s);
    // Only the two slots' flags count: whatever holds them keeps the shield up.
    if (Sprite(BossPartSlotA).Active == 0 && Sprite(BossPartSlotB).Active == 0) {
      s.Frame = 2;
      SecondBossLaser();
    }
    DrawInSquare(s, Boss2Images(1));
  } else if (s.Frame == 2) {
    bool died = false;
    if (s.Health < 1) {
      s.Active = 0;
      MusicControl("Level", "Swap");
      BigExplosion(Sprite(BossSlot));
      died = true;
    }
    FollowShip(s);
    if (Sprite(BossLaserSlot).Active == 0) {
      Roll = RollOf(30);
      if (Roll == 8) SecondBossLaser();
    }
    if (!died) {
      DrawInSquare(s, Boss2Images(1));
      float size = s.Size;
      float half = HalfOf(s.Size);
      PaintCollisionBox(s.PosX - size, s.PosY - half, s.PosX + size, s.PosY + half, RgbColor(0, 0, 96));
    }
  }
}
