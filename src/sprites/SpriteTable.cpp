// SpriteTable.cpp -- the sprite table, its slot finders and SpawnSprite, the
// one way a sprite comes into being.
#include "core/Records.h"
#include "sprites/Sprite.h"

// Every sprite of the field. Slot 0 is never used; 1 to 20 hold the player's
// shots (21 when they are all busy); 21 to 190 everything else (191 when they
// are all busy); 192 to 200 stay empty. A slot keeps every field a spawn does
// not write, across ClearSprites and across games.
BoundedArray<SpriteRecord, 0, 200> Sprite;

namespace {

// The kind groups of SpawnSprite, each with its own set of fields written.
enum class SpawnGroup { None, Asteroid, PickUp, Ball, Boss, Ship, Explosion, Laser, SpecialLaser, BossLaser, Bolt };

// No kind of the game matches two groups, so the first match is the only one.
SpawnGroup GroupOf(std::string_view kind) {
  std::string_view family = LeftText(kind, 4);
  if (kind == "Aste1") return SpawnGroup::Asteroid;
  if (kind == "Heal1" || kind == "Heal5" || kind == "Speed" || kind == "SLasp") return SpawnGroup::PickUp;
  if (kind == "Ball1") return SpawnGroup::Ball;
  if (family == "Boss" || kind == "Bos2a" || kind == "Bos2b" || kind == "Bos3t" || kind == "Bos3b" ||
      kind == "Bos3f")
    return SpawnGroup::Boss;
  if (family == "Ship") return SpawnGroup::Ship;
  if (family == "Expl") return SpawnGroup::Explosion;
  if (kind == "Laser") return SpawnGroup::Laser;
  if (kind == "SLase") return SpawnGroup::SpecialLaser;
  if (kind == "Lase3") return SpawnGroup::BossLaser;
  if (kind == "Lase4") return SpawnGroup::Bolt;
  return SpawnGroup::None;
}

}  // namespace

// SpawnSprite calls no platform operation, and handlers run only at the end of
// one (the event check), so a spawn is one step for them: no handler can take
// the chosen slot or see the record half written. Keep it that way.
void SpawnSprite(float PosX, float PosY, float SpeedX, float SpeedY, std::string_view Kind, float Size,
                 float SizeStep, float SoundMode, float EndMode, float Repeats, float SlotMode, float AnimDelay,
                 float Health) {
  // From the ship's death to the respawn only explosions come into being.
  if (Game.SpawnLock != 0 && LeftText(Kind, 4) != "Expl") return;

  float NewSlot = 0;
  if (SlotMode == 0) {
    NewSlot = FreeSpriteSlot();
  } else if (SlotMode == 1) {
    NewSlot = FreeShotSlot();
  } else {
    NewSlot = SlotMode;
  }

  SpawnGroup group = GroupOf(Kind);
  if (group == SpawnGroup::None) return;
  // Copied first: callers may pass this very slot's Kind field.
  FixedString<5> kind(Kind);
  // A slot outside the table raises error 9 here, at the first field written.
  SpriteRecord& s = Sprite(NewSlot);
  int16_t slot = CInt16(NewSlot);

  switch (group) {
    case SpawnGroup::Asteroid:
      s.Frame = 0;
      s.AnimDelay = CInt16(AnimDelay);
      s.AnimCount = 0;
      s.Kind = kind;
      s.Size = CInt16(Size);
      s.SizeStep = CInt16(SizeStep);
      s.Active = 1;
      s.EndMode = CInt16(EndMode);
      s.Repeats = CInt16(Repeats);
      s.RepeatCount = 0;
      s.PosX = PosX;
      s.PosY = PosY;
      s.SpeedX = SpeedX;
      s.SpeedY = SpeedY;
      s.ColR = 255;
      s.ColG = 255;
      s.ColB = slot;
      s.Health = CInt16(Health);
      break;
    case SpawnGroup::PickUp:
      s.Frame = 1;
      s.AnimDelay = CInt16(AnimDelay);
      s.AnimCount = 0;
      s.Kind = kind;
      s.Size = CInt16(Size);
      s.Active = 1;
      s.PosX = PosX;
      s.PosY = PosY;
      s.SpeedX = SpeedX;
      s.SpeedY = SpeedY;
      s.SoundMode = CInt16(SoundMode);
      s.ColR = 255;
      s.ColG = 255;
      s.ColB = slot;
      break;
    case SpawnGroup::Ball:
      s.Frame = 0;
      s.AnimDelay = CInt16(AnimDelay);
      s.AnimCount = 0;
      s.Kind = kind;
      s.Size = CInt16(Size);
      s.Active = 1;
      s.PosX = PosX;
      s.PosY = PosY;
      s.SpeedX = SpeedX;
      s.SpeedY = SpeedY;
      s.SoundMode = CInt16(SoundMode);
      s.ColR = 255;
      s.ColG = 255;
      s.ColB = slot;
      s.Health = CInt16(Health);
      break;
    case SpawnGroup::Boss:
      s.Frame = 0;
      s.AnimDelay = CInt16(AnimDelay);
      s.AnimCount = 0;
      s.Kind = kind;
      s.Size = CInt16(Size);
      s.SizeStep = CInt16(SizeStep);
      s.Active = 1;
      s.EndMode = CInt16(EndMode);
      s.Repeats = CInt16(Repeats);
      s.RepeatCount = 0;
      s.PosX = PosX;
      s.PosY = PosY;
      s.SpeedX = SpeedX;
      s.SpeedY = SpeedY;
      s.ColR = 1;
      s.ColG = 1;
      s.ColB = slot;
      s.Health = CInt16(Health);
      s.Direction = 1;
      break;
    case SpawnGroup::Ship:
      s.Frame = 1;
      s.Kind = kind;
      s.Size = CInt16(Size);
      s.Active = 1;
      s.Repeats = 0;
      s.PosX = PosX;
      s.PosY = PosY;
      s.SpeedX = SpeedX;
      s.SpeedY = SpeedY;
      s.ColR = 50;
      s.ColG = 50;
      s.ColB = slot;
      s.Health = CInt16(Health);
      s.Direction = 1;
      break;
    case SpawnGroup::Explosion:
      s.Frame = 0;
      s.AnimDelay = CInt16(AnimDelay);
      s.AnimCount = 0;
      s.Kind = kind;
      s.Size = CInt16(Size);
      s.SizeStep = CInt16(SizeStep);
      s.Active = 1;
      s.EndMode = CInt16(EndMode);
      s.Repeats = CInt16(Repeats);
      s.RepeatCount = 0;
      s.PosX = PosX;
      s.PosY = PosY;
      s.SpeedX = SpeedX;
      s.SpeedY = SpeedY;
      s.SoundMode = CInt16(SoundMode);
      break;
    case SpawnGroup::Laser:
      s.Frame = 0;
      s.AnimDelay = CInt16(AnimDelay);
      s.AnimCount = 0;
      s.Kind = "Laser";
      s.Active = 1;
      s.PosX = PosX;
      s.PosY = PosY;
      s.SpeedX = SpeedX;
      s.SoundMode = CInt16(SoundMode);
      break;
    case SpawnGroup::SpecialLaser:
      s.Frame = 0;
      s.AnimDelay = CInt16(AnimDelay);
      s.AnimCount = 0;
      s.Kind = kind;
      s.Size = CInt16(Size);
      s.Active = 1;
      s.PosX = PosX;
      s.PosY = PosY;
      s.SoundMode = CInt16(SoundMode);
      s.Direction = 0;
      break;
    case SpawnGroup::BossLaser:
      s.Frame = 0;
      s.AnimDelay = CInt16(AnimDelay);
      s.AnimCount = 0;
      s.Kind = kind;
      s.Size = CInt16(Size);
      s.Active = 1;
      s.PosX = PosX;
      s.PosY = PosY;
      s.SoundMode = CInt16(SoundMode);
      break;
    case SpawnGroup::Bolt:
      s.Frame = 0;
      s.AnimDelay = CInt16(AnimDelay);
      s.AnimCount = 0;
      s.Kind = kind;
      s.Size = CInt16(Size);
      s.Active = 1;
      s.PosX = PosX;
      s.PosY = PosY;
      s.SpeedX = SpeedX;
      s.SpeedY = SpeedY;
      s.SoundMode = CInt16(SoundMode);
      break;
    case SpawnGroup::None:
      break;
  }
}

float FreeSpriteSlot() {
  // The loop variable runs one past the end when every slot is busy: 191.
  const float last = MaxSprites - 10;
  float slot = 21;
  for (; slot <= last; slot = slot + 1) {
    if (Sprite(slot).Active == 0) return slot;
  }
  return slot;
}

float FreeShotSlot() {
  for (float slot = 1; slot <= 20; slot = slot + 1) {
    if (Sprite(slot).Active == 0) return slot;
  }
  return 21;
}

void ClearSprites() {
  for (float slot = 1; slot <= MaxSprites; slot = slot + 1) Sprite(slot).Active = 0;
}
