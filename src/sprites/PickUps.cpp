// PickUps.cpp -- the four pick-ups: the drop of a destroyed enemy, their drift
// and animation, and their collection by the player's ship.
#include "sprites/PickUps.h"

#include "audio/Audio.h"
#include "core/Records.h"
#include "sprites/Kinds.h"
#include "sprites/Rolls.h"
#include "sprites/SpriteDraw.h"

std::string_view PickUpKind(float roll) {
  if (roll < 5) return "Heal1";
  if (roll < 8) return "Heal5";
  if (roll < 10) return "Speed";
  if (roll < 12) return "SLasp";
  return {};
}

// Called after the destroyed sprite has freed its slot, so the pick-up may take
// that very slot; it is placed at the point the slot holds.
void DropPowerUp(float& slot) {
  float PickUpRoll = RollOf(100);
  std::string_view kind = PickUpKind(PickUpRoll);
  if (kind.empty()) return;
  SpawnSprite(Sprite(slot).PosX, Sprite(slot).PosY, -5, 0, kind, 20, 0, 0, 3, 99, 0, 1, 1);
}

void StepPickUp(BoundedArray<ImageHandle, 0, 4>& pictures) {
  SpriteRecord& s = Sprite(CurSlot);
  s.PosX = s.PosX + s.SpeedX;
  if (s.AnimCount >= s.AnimDelay) {
    s.Frame = CInt16(s.Frame + 1);
    if (s.Frame == 5) s.Frame = 1;
    s.AnimCount = 0;
  } else {
    s.AnimCount = CInt16(s.AnimCount + 1);
  }
  if (s.PosX <= 0) s.Active = 0;
  if (s.Active == 1) DrawWithHitBox(s, pictures(s.Frame));
}

// Sound first, then the effect; the pick-up goes at once, so a second probe on
// it in the same frame finds nothing to collect.
bool CollectPickUp(int slot) {
  SpriteRecord& s = Sprite(slot);
  if (s.Active != 1) return false;
  if (s.Kind == "Heal1") {
    PlaySound(SoundFx(14));
    Player1.Health = CInt16(Player1.Health + 1);
  } else if (s.Kind == "Heal5") {
    PlaySound(SoundFx(15));
    Player1.Health = CInt16(Player1.Health + 5);
  } else if (s.Kind == "Speed") {
    PlaySound(SoundFx(16));
    Player1.ShipSpeed = static_cast<float>(static_cast<double>(Player1.ShipSpeed) + 0.1);
  } else if (s.Kind == "SLasp") {
    PlaySound(SoundFx(17));
    Player1.Special = CInt16(Player1.Special + 1);
    if (Player1.Special > 5) Player1.Special = 5;
  } else {
    return false;
  }
  s.Active = 0;
  return true;
}
