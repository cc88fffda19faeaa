// BossLaser.cpp -- the boss laser ("Lase3") in slot 94: it charges, fires for
// seven updates, in which it destroys a ship whose top edge lies in its band,
// and fades. It is drawn from slot 96's centre on every update, mirrored from
// there to the left edge, and it paints no hit box.
#include "audio/Audio.h"
#include "core/Records.h"
#include "sprites/Kinds.h"

namespace {

// From the anchor's x to the screen's left edge; the corners run right to
// left, so the picture is mirrored.
void DrawBand(ImageHandle picture, float halfHeight) {
  const SpriteRecord& anchor = Sprite(BossSlot);
  PutImage(anchor.PosX, anchor.PosY - halfHeight, 0, anchor.PosY + halfHeight, picture, SpriteLayer);
}

}  // namespace

// Frame: 1 to 7 charging, 8 to 14 firing, 15 the discharge, then 27 down to 21
// fading and 20 the end; the cycle runs on when the boss dies, at the last
// centre slot 96 holds.
void StepLase3() {
  SpriteRecord& s = Sprite(CurSlot);
  if (s.Frame == 0) {
    if (s.SoundMode == 0) PlaySound(SoundFx(9));
    s.Frame = 1;
  }
  const float size = s.Size;
  if (s.Frame >= 1 && s.Frame <= 7) {
    DrawBand(Laser3Images(s.Frame), size);
    if (s.AnimCount >= s.AnimDelay) {
      s.Frame = CInt16(s.Frame + 1);
      s.AnimCount = 0;
    } else {
      s.AnimCount = CInt16(s.AnimCount + 1);
    }
  } else if (s.Frame >= 8 && s.Frame <= 14) {
    // Only the ship's top edge counts, wherever the ship is across the screen.
    const float anchorY = Sprite(BossSlot).PosY;
    if (Player1.PosY > anchorY - size && Player1.PosY < anchorY + size && Player1.Health > 0) Player1.Health = 0;
    DrawBand(Laser3Images(7), size);
    DrawBand(LightningImages(s.Frame - 7), 50);
    s.Frame = CInt16(s.Frame + 1);
  } else if (s.Frame == 15) {
    s.Frame = 27;
    if (s.SoundMode == 0) PlaySound(SoundFx(10));
  } else if (s.Frame >= 21 && s.Frame <= 27) {
    DrawBand(Laser3Images(s.Frame - 20), size);
    s.Frame = CInt16(s.Frame - 1);
  } else if (s.Frame == 20) {
    s.Active = 0;
  }
}
