// SpriteFrame.cpp -- one frame of the sprite world: the layers, the player's
// ship, every kind's step in a fixed order, and the ship's contact probes.
// That order decides what each hit test on the collision layer can see.
#include "core/Records.h"
#include "core/Misc.h"
#include "sprites/Kinds.h"
#include "sprites/SpriteDraw.h"

// Locals of UpdateSprites that the kind steps share; zeroed as each call starts.
float CurSlot;       // slot being updated: 21 to MaxSprites, then 1 to 20
float Roll;          // the last 1-in-N roll
float ShotSpeedY;    // vertical speed of the next enemy shot
float TurnRoll;      // "Ship7" direction turn
float TeleportRoll;  // "Ship6" teleport
float BurstStep;     // third boss's column of separation explosions
float ScanPos;       // special laser sweep; player laser scan

namespace {

// Whether the step of this kind runs for the current slot, tested afresh for
// every step since an earlier step may have ended or replaced the sprite.
bool StepDue(std::string_view kind) {
  const SpriteRecord& s = Sprite(CurSlot);
  return s.Kind == kind && s.Active == 1;
}

void ResetFrameLocals() {
  CurSlot = 0;
  Roll = 0;
  ShotSpeedY = 0;
  TurnRoll = 0;
  TeleportRoll = 0;
  BurstStep = 0;
  ScanPos = 0;
}

// Keeps the ship's 64 x 19 picture on the screen, its box a pixel inside.
void ClampShip() {
  if (Player1.StageState == 0 && Player1.PosX - 2.0f < 1.0f) Player1.PosX = 3;
  if (Player1.StageState == 0 && Player1.PosX + 63.0f > static_cast<float>(Game.ScreenWidth - 1))
    Player1.PosX = static_cast<float>(Game.ScreenWidth - 64);
  if (Player1.StageState == 0 && Player1.PosY - 2.0f < 1.0f) Player1.PosY = 3;
  if (Player1.StageState == 0 && Player1.PosY + 18.0f > static_cast<float>(Game.ScreenHeight - 1))
    Player1.PosY = static_cast<float>(Game.ScreenHeight - 19);
}

void UpdatePlayerShip() {
  if (Player1.Health > 0) {
    if (Player1.Hidden == 0) {
      if (Game.PlayerUnbound == 0) ClampShip();
      PaintCollisionBox(Player1.PosX - 2.0f, Player1.PosY - 2.0f, Player1.PosX + 62.0f, Player1.PosY + 17.0f,
                        RgbColor(255, 0, 254));
      PutImage(Player1.PosX, Player1.PosY, PlayerShipImages(Player1.Frame), SpriteLayer);
    }
  } else if (Player1.Exploded == 0) {
    SpawnSprite(Player1.PosX, Player1.PosY, 0, 0, "Expl3", 10, 1, 3, 3, 2, 0, 1, 0);
    Game.SpawnLock = 1;
    Player1.Health = -1;
    Player1.Exploded = 1;
    Player1.ControlLock = 1;
    PlayerDown();
  }
}

// The kinds of the slot loop, in the order their Parts rely on.
void RunSpriteSteps() {
  if (StepDue("SLasp")) StepPickUp(SLaserImages);
  if (StepDue("Speed")) StepPickUp(SpeedImages);
  if (StepDue("Heal5")) StepPickUp(Health5Images);
  if (StepDue("Heal1")) StepPickUp(Health1Images);
  if (StepDue("Ship8")) StepShip8();
  if (StepDue("Ship7")) StepShip7();
  if (StepDue("Ship6")) StepShip6();
  if (StepDue("Ship5")) StepShip5();
  if (StepDue("Ship4")) StepShip4();
  if (StepDue("Ship3")) StepShip3();
  if (StepDue("Ship2")) StepShip2();
  if (StepDue("Ship1")) StepShip1();
  if (StepDue("Lase4")) StepLase4();
  if (StepDue("Ball1")) StepBall1();
  if (StepDue("Boss1")) StepBoss1();
  if (StepDue("Boss2")) StepBoss2();
  if (StepDue("Lase3")) StepLase3();
  if (StepDue("Bos2a") || StepDue("Bos2b")) StepBoss2Part();
  if (StepDue("Boss3")) StepBoss3();
  if (StepDue("Bos3f")) StepBos3f();
  if (StepDue("Bos3t") || StepDue("Bos3b")) StepBoss3Part();
  if (StepDue("Aste1")) StepAste1();
  if (StepDue("Expl1")) StepExpl1();
  if (StepDue("Expl2")) StepExpl2();
  if (StepDue("Expl3")) StepExpl3();
}

// One probe: read the collision layer (already the source) and act on it.
void Probe(float x, float y) {
  float touched = static_cast<float>(BlueComponent(ReadPixel(x, y)));
  PlayerTouch(touched);
}

}  // namespace

void UpdateSprites() {
  ResetFrameLocals();

  SetDestImage(CollisionLayer);
  ClearImage();
  SetDestImage(SpriteLayer);
  ClearImage();
  SetClearColor(RgbColor(0, 0, 0));

  UpdatePlayerShip();

  const float lastSlot = MaxSprites;
  for (CurSlot = 21; CurSlot <= lastSlot; CurSlot = CurSlot + 1) {
    if (Sprite(CurSlot).Active == 1) RunSpriteSteps();
  }

  for (CurSlot = 1; CurSlot <= 20; CurSlot = CurSlot + 1) {
    if (Sprite(CurSlot).Active == 1) {
      if (StepDue("SLase")) StepSLase();
      if (StepDue("Laser")) StepLaser();
      SetSourceImage(ScreenImage);
    }
  }

  // Each probe lies a pixel outside the ship's own box; a ram by one probe
  // leaves Health 0, and the others still run (a pick-up can save the ship).
  if (Player1.StageState == 0 && Player1.Health > 0) {
    SetSourceImage(CollisionLayer);
    Probe(Player1.PosX + 31.0f, Player1.PosY - 3.0f);
    Probe(Player1.PosX + 63.0f, Player1.PosY + 7.0f);
    Probe(Player1.PosX + 31.0f, Player1.PosY + 18.0f);
    SetSourceImage(ScreenImage);
  }
}

void PlayerTouch(float& TouchedSlot) {
  // Nothing, a shot slot, the ship itself (254) and the outside (255) are ignored.
  if (!(Game.TitleMode == 0 && TouchedSlot > 20 && TouchedSlot <= MaxSprites)) return;
  SpriteRecord& s = Sprite(TouchedSlot);
  // Balls hurt the ship through their own test; explosions have no box.
  if (s.Kind == "Ball1" || s.Kind.StartsWith("Expl")) return;
  if (CollectPickUp(static_cast<int>(RoundHalfEven(TouchedSlot)))) return;
  // The ram: both are done for; each reacts in its own next step.
  if (s.Active == 1) {
    s.Health = 0;
    Player1.Health = 0;
  }
}
