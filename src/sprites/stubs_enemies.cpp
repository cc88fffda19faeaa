// Placeholders until the enemy kinds, pick-ups and the player's laser land; removed by them.
#include "sprites/Kinds.h"

void StepPickUp(BoundedArray<ImageHandle, 0, 4>&) {}
void StepShip8() {}
void StepShip7() {}
void StepShip6() {}
void StepShip5() {}
void StepShip4() {}
void StepShip3() {}
void StepShip2() {}
void StepShip1() {}
void StepLase4() {}
void StepBall1() {}
void StepAste1() {}
void StepExpl1() {}
void StepExpl2() {}
void StepExpl3() {}
void StepLaser() {}
bool CollectPickUp(int) { return false; }
void DropPowerUp(float&) {}
void PlayerFireTimer() {}
void TitleFireTimer() {}
