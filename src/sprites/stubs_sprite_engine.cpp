// Placeholders until the sprite engine's table and frame land; removed by it.
#include "sprites/Kinds.h"

// Defines the sprite table, the variables the kind steps share and the picture families, next to
// functions that neither spawn, update nor load anything, so code that uses these names links and
// runs without a sprite world.
BoundedArray<SpriteRecord, 0, 200> Sprite;
float CurSlot, Roll, ShotSpeedY, TurnRoll, TeleportRoll, BurstStep, ScanPos;

BoundedArray<ImageHandle, 0, 3> AsteroidImages;
BoundedArray<ImageHandle, 0, 4> BallImages;
ImageHandle Boss1Image;
BoundedArray<ImageHandle, 0, 3> Boss2Images;
BoundedArray<ImageHandle, 0, 4> Boss3Images;
ImageHandle LaserImage;
BoundedArray<ImageHandle, 0, 4> Health1Images;
BoundedArray<ImageHandle, 0, 4> Health5Images;
BoundedArray<ImageHandle, 0, 4> SpeedImages;
BoundedArray<ImageHandle, 0, 4> SLaserImages;
BoundedArray<ImageHandle, 0, 17> Laser2Images;
BoundedArray<ImageHandle, 0, 7> Laser3Images;
ImageHandle Laser4Image;
BoundedArray<ImageHandle, 0, 10> LightningImages;
BoundedArray<ImageHandle, 0, 8> EnemyShipImages;
BoundedArray<ImageHandle, 0, 14> Explosion1Images;
BoundedArray<ImageHandle, 0, 6> Explosion2Images;
BoundedArray<ImageHandle, 0, 10> TeleportImages;
BoundedArray<ImageHandle, 0, 3> PlayerShipImages;

void SpawnSprite(float, float, float, float, std::string_view, float, float, float, float, float, float, float,
                 float) {}
// The two finders give the values that mean a full table, 191 here and 21 for shots, whatever the
// slots hold.
float FreeSpriteSlot() { return 191; }
float FreeShotSlot() { return 21; }
void ClearSprites() {}
void UpdateSprites() {}
void PlayerTouch(float&) {}
// Assigns none of the handles above.
void LoadSpriteImages() {}
