// Kinds.h -- the kind steps that UpdateSprites runs for Sprite(CurSlot), and
// the frame locals they share.
#pragma once

#include "sprites/Sprite.h"

// Locals of UpdateSprites, zero at the start of every call.
extern float CurSlot;       // slot being updated
extern float Roll;          // 1-in-N rolls, drawn right before the test that reads them
extern float ShotSpeedY;    // random vertical speed of the next enemy shot
extern float TurnRoll;      // "Ship7" direction turn
extern float TeleportRoll;  // "Ship6" teleport
extern float BurstStep;     // third boss's column of separation explosions
extern float ScanPos;       // special laser sweep; player laser scan

// Slot loop, in frame order.
void StepPickUp(BoundedArray<ImageHandle, 0, 4>& pictures);  // "SLasp", "Speed", "Heal5", "Heal1"
void StepShip8();
void StepShip7();
void StepShip6();
void StepShip5();
void StepShip4();
void StepShip3();
void StepShip2();
void StepShip1();
void StepLase4();
void StepBall1();
void StepBoss1();
void StepBoss2();
void StepLase3();
void StepBoss2Part();  // "Bos2a" or "Bos2b"
void StepBoss3();
void StepBos3f();
void StepBoss3Part();  // "Bos3t" or "Bos3b"
void StepAste1();
void StepExpl1();
void StepExpl2();
void StepExpl3();
// Shot loop.
void StepSLase();
void StepLaser();

// The collection branch of PlayerTouch: true when the touched slot held an
// active pick-up, which is then collected.
bool CollectPickUp(int slot);
