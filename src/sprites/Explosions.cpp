// Explosions.cpp -- the small explosion ("Expl1"), a boss's big explosion
// ("Expl2") and the burst ("Expl3") that turns into eight small ones. None of
// them paints a hit box.
#include "audio/Audio.h"
#include "core/Records.h"
#include "sprites/Kinds.h"
#include "sprites/SpriteDraw.h"

namespace {

// The start sound of a small explosion; 1 and any other value are silent.
void PlayExplosionSound(int soundMode) {
  switch (soundMode) {
    case 0: PlaySound(SoundFx(1)); break;   // small explosion
    case 2: PlaySound(SoundFx(5)); break;   // an enemy shot's hit on the ship
    case 3: PlaySound(SoundFx(6)); break;   // a death burst
    case 4: PlaySound(SoundFx(13)); break;  // the third boss's separation
    default: break;
  }
}

}  // namespace

// The start update shows picture 1 and does not count, so every picture stays
// AnimDelay + 1 frames. Position and size change only at picture changes, and
// a repetition restarts at picture 1 so that the sound plays once.
void StepExpl1() {
  SpriteRecord& s = Sprite(CurSlot);
  if (s.Frame == 0 && Game.MuteExplosions == 0) {
    PlayExplosionSound(s.SoundMode);
    s.Frame = 1;
  } else if (s.AnimCount == s.AnimDelay) {
    s.AnimCount = 0;
    s.Frame = CInt16(s.Frame + 1);
    s.PosX = s.PosX + s.SpeedX;
    s.PosY = s.PosY + s.SpeedY;
    s.Size = CInt16(s.Size + s.SizeStep);
    if (s.Frame == 15 && s.EndMode == 2) {
      s.Active = 0;
    } else if (s.Frame == 15 && s.EndMode == 3) {
      if (s.RepeatCount != s.Repeats) {
        s.Frame = 1;
        s.RepeatCount = CInt16(s.RepeatCount + 1);
      } else {
        s.Active = 0;
      }
    }
  } else {
    s.AnimCount = CInt16(s.AnimCount + 1);
  }
  // A muted explosion that has not reached its first picture has nothing to show.
  if (s.Active == 1 && s.Frame != 0) DrawInSquare(s, Explosion1Images(s.Frame));
}

// Five growing pictures; freed at the change to the sixth, which is never shown.
void StepExpl2() {
  SpriteRecord& s = Sprite(CurSlot);
  if (s.Frame == 0) {
    if (s.SoundMode == 0) PlaySound(SoundFx(2));
    SpawnSprite(s.PosX, s.PosY, 0, 0, "Expl3", 10, 1, 1, 3, 2, 0, 1, 0);
    s.Frame = 1;
  } else if (s.AnimCount == s.AnimDelay) {
    s.AnimCount = 0;
    s.Frame = CInt16(s.Frame + 1);
    s.Size = CInt16(s.Size + s.SizeStep);
    if (s.Frame == 6) s.Active = 0;
  } else {
    s.AnimCount = CInt16(s.AnimCount + 1);
  }
  if (s.Active == 1) DrawInSquare(s, Explosion2Images(s.Frame));
}

// The burst frees its slot first, so the first fragment may take it; each
// later call reads the same position, size and timing back from the slot.
void StepExpl3() {
  SpriteRecord& s = Sprite(CurSlot);
  s.Active = 0;
  struct Fragment {
    float speedX, speedY;
  };
  static constexpr Fragment kFragments[8] = {{7, 0}, {0, 7}, {-7, 0}, {0, -7}, {-5, -5}, {5, -5}, {-5, 5}, {5, 5}};
  float soundMode = s.SoundMode;  // only the fragment flying right can sound
  for (const Fragment& f : kFragments) {
    SpawnSprite(s.PosX, s.PosY, f.speedX, f.speedY, "Expl1", s.Size, s.SizeStep, soundMode, s.EndMode, s.Repeats, 0,
                s.AnimDelay, 0);
    soundMode = 1;
  }
}
