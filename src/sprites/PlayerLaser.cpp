// PlayerLaser.cpp -- the player's laser shots ("Laser"): the two fire timers
// that create them and the step that moves a shot, draws its trace and scans
// the stretch its nose crossed this frame.
#include "audio/Audio.h"
#include "core/Records.h"
#include "sprites/Kinds.h"
#include "sprites/SpriteDraw.h"

namespace {

bool IsPickUp(const SpriteRecord& s) {
  return s.Kind == "Heal1" || s.Kind == "Heal5" || s.Kind == "Speed" || s.Kind == "SLasp";
}

}  // namespace

void PlayerFireTimer() {
  SpawnSprite(Player1.PosX + 15, Player1.PosY + 3, 20, 0, "Laser", 0, 0, 0, 1, 0, 1, 30, 0);
}

void TitleFireTimer() {
  SpawnSprite(10, static_cast<float>(Game.ScreenHeight - 37), 20, 0, "Laser", 0, 0, 1, 1, 0, 1, 30, 0);
}

// The nose lies 40 pixels right of PosX; the scan reads the row PosY + 11 over
// exactly the stretch the nose crossed, so consecutive scans join end to end
// and a shot costs SpeedX + 1 pixel reads a frame. The trace one row below
// blanks the boxes it crosses for shots in higher slots and for the probes.
void StepLaser() {
  SpriteRecord& s = Sprite(CurSlot);
  if (s.Frame == 0) {
    s.Frame = 1;
    if (s.SoundMode == 0) PlaySound(SoundFx(3));
  }
  if (s.PosX > (static_cast<float>(Game.ScreenWidth) - s.SpeedX) + 41) {
    s.Active = 0;
    return;
  }
  s.PosX = s.PosX + s.SpeedX;
  PutImage(s.PosX, s.PosY, LaserImage, SpriteLayer);
  float noseX = s.PosX + 40;
  float scanEnd = noseX + s.SpeedX;
  SetDestImage(CollisionLayer);
  DrawLine(noseX, s.PosY + 12, scanEnd, s.PosY + 12, RgbColor(255, 0, 0), LineKind::Line);
  SetDestImage(SpriteLayer);
  SetSourceImage(CollisionLayer);
  float lastColumn = static_cast<float>(Game.ScreenWidth - 1);
  for (ScanPos = noseX; ScanPos <= scanEnd; ScanPos = ScanPos + 1) {
    int blue = BlueComponent(ReadPixel(ScanPos, s.PosY + 11));
    if (blue == 0 || ScanPos >= lastColumn || blue >= 254) continue;
    CollisionDetector = CInt16(blue);
    SpriteRecord& target = Sprite(blue);
    if (IsPickUp(target)) continue;  // the shot flies over pick-ups
    if (!(target.Kind == "Ball1")) s.Active = 0;  // and through balls
    if (target.Health > 0) target.Health = CInt16(target.Health - 1);
    if (target.Health > 0) SpawnSprite(ScanPos, s.PosY + 11, 0, 0, "Expl1", 15, 0, 0, 2, 0, 0, 1, 0);
    break;
  }
  SetSourceImage(ScreenImage);
}
