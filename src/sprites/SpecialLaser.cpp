// SpecialLaser.cpp -- the player's special laser ("SLase") in a shot slot: it
// charges in front of the ship, sweeps 50 damage once over every sprite whose
// centre lies in its band right of the ship, discharges, and then gives the
// controls and the next special laser back. It paints no hit box.
#include "audio/Audio.h"
#include "core/Records.h"
#include "sprites/Kinds.h"
#include "sprites/SpriteDraw.h"

namespace {

// Beam and emitter pictures of the phases 4 to 11, by Frame - 4.
struct BeamPhase {
  int beam, emitter;
};
constexpr BeamPhase kBeamPhases[] = {{14, 13}, {12, 11}, {12, 11}, {10, 9}, {8, 7}, {6, 5}, {4, 3}, {2, 1}};

// From 10 pixels right of the emitter's left edge to the screen's right edge.
void DrawBeam(const SpriteRecord& s, ImageHandle picture) {
  float size = s.Size;
  PutImage(s.PosX + 10 - size, s.PosY - size, Game.ScreenWidth, s.PosY + size, picture, SpriteLayer);
}

// The centre decides, not the picture: a sprite is hit when its centre lies
// strictly inside the band and strictly right of the ship's left edge. Each
// sprite reacts to the damage in its own next step.
void Sweep(const SpriteRecord& beam) {
  const float top = beam.PosY - static_cast<float>(beam.Size);
  const float bottom = beam.PosY + static_cast<float>(beam.Size);
  for (ScanPos = 21; ScanPos <= MaxSprites; ScanPos = ScanPos + 1) {
    SpriteRecord& target = Sprite(ScanPos);
    if (target.Active == 1 && target.PosY > top && target.PosY < bottom && target.PosX > Player1.PosX)
      target.Health = CInt16(target.Health - 50);
  }
}

}  // namespace

// Frame: 1 to 3 charge, 4 to 11 beam (the sweep in 6, which moves itself on
// to 7), 12 to 14 discharge; each phase lasts AnimDelay + 1 updates.
void StepSLase() {
  SpriteRecord& s = Sprite(CurSlot);
  if (s.Frame == 0) {
    Player1.ControlLock = 1;
    s.Frame = 1;
    if (s.SoundMode == 0) PlaySound(SoundFx(7));
  }
  if (s.Frame == 1) DrawInSquare(s, Laser2Images(17));
  if (s.Frame == 2) DrawInSquare(s, Laser2Images(16));
  if (s.Frame == 3) DrawInSquare(s, Laser2Images(15));
  if (s.Frame >= 4 && s.Frame <= 11) {
    const BeamPhase& p = kBeamPhases[s.Frame - 4];
    DrawBeam(s, Laser2Images(p.beam));
    DrawInSquare(s, Laser2Images(p.emitter));
    if (s.Frame == 6) {
      if (s.SoundMode == 0) PlaySound(SoundFx(8));
      Sweep(s);
      s.Frame = 7;
    }
  } else if (s.Frame == 12) {
    DrawInSquare(s, Laser2Images(15));
  } else if (s.Frame == 13) {
    DrawInSquare(s, Laser2Images(16));
  } else if (s.Frame == 14) {
    DrawInSquare(s, Laser2Images(17));
    // Whatever locked the controls meanwhile, the end of the beam frees them.
    s.Active = 0;
    Player1.ControlLock = 0;
    SpecialActive = 0;
  }
  if (s.AnimCount == s.AnimDelay) {
    s.AnimCount = 0;
    s.Frame = CInt16(s.Frame + 1);
  } else {
    s.AnimCount = CInt16(s.AnimCount + 1);
  }
}
