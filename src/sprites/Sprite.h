// Sprite.h -- the sprite table, spawning, the per-frame update of every kind,
// hit detection, pick-ups, the fire timers and the sprite pictures.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/platform.h"

// One sprite. PosX and PosY are its centre, except for the player's shot
// ("Laser"), whose position is its picture's top-left corner.
struct SpriteRecord {
  int16_t Frame;        // picture or phase number
  int16_t AnimDelay;    // frames between two pictures
  int16_t AnimCount;    // frames waited since the last change
  FixedString<5> Kind;  // kind code, e.g. "Ship1"
  int16_t Size;         // half extent of the drawn square
  int16_t SizeStep;     // growth per frame (explosions)
  int16_t Active;       // 1 in use, 0 free
  int16_t EndMode;
  int16_t Repeats;
  int16_t RepeatCount;
  float PosX;
  float PosY;
  float SpeedX;         // pixels per frame
  float SpeedY;
  int16_t SoundMode;
  int16_t ColR;         // hit-box colour; ColB is the slot's own number
  int16_t ColG;
  int16_t ColB;
  int16_t Health;       // below 1 the sprite dies in its own step
  int16_t Direction;    // 1 up, 2 down for the bouncing kinds; kind-specific otherwise
};

// Slot 0 unused; 1 to 20 the player's shots; 21 to 190 everything else;
// 191 overflow; 192 to 200 stay empty.
extern BoundedArray<SpriteRecord, 0, 200> Sprite;

constexpr int BossLaserSlot = 94;
constexpr int BossSlot = 96;
constexpr int BossPartSlotA = 97;
constexpr int BossPartSlotB = 98;
constexpr int BossExplosionSlot = 99;

// The one way to create a sprite. SlotMode 0 a free sprite slot, 1 a free
// shot slot, any other value that slot number.
void SpawnSprite(float PosX, float PosY, float SpeedX, float SpeedY, std::string_view Kind, float Size,
                 float SizeStep, float SoundMode, float EndMode, float Repeats, float SlotMode, float AnimDelay,
                 float Health);
// Lowest free slot 21 to 190, or 191.
float FreeSpriteSlot();
// Lowest free slot 1 to 20, or 21.
float FreeShotSlot();
// Frees slots 1 to 200; every other field stays.
void ClearSprites();

// One frame of the sprite world.
void UpdateSprites();
// The ship's contact rules for a probe's blue value.
void PlayerTouch(float& TouchedSlot);
// The pick-up roll of a destroyed sprite in that slot.
void DropPowerUp(float& slot);

// FireTimer's handler: a laser from the ship.
void PlayerFireTimer();
// TitleTimer's handler: the title demo's laser.
void TitleFireTimer();

// Loads the 106 sprite pictures once at start-up.
void LoadSpriteImages();

// The picture families; element 0 is never loaded and holds 0.
extern BoundedArray<ImageHandle, 0, 3> AsteroidImages;
extern BoundedArray<ImageHandle, 0, 4> BallImages;
extern ImageHandle Boss1Image;
extern BoundedArray<ImageHandle, 0, 3> Boss2Images;
extern BoundedArray<ImageHandle, 0, 4> Boss3Images;
extern ImageHandle LaserImage;
extern BoundedArray<ImageHandle, 0, 4> Health1Images;
extern BoundedArray<ImageHandle, 0, 4> Health5Images;
extern BoundedArray<ImageHandle, 0, 4> SpeedImages;
extern BoundedArray<ImageHandle, 0, 4> SLaserImages;
extern BoundedArray<ImageHandle, 0, 17> Laser2Images;
extern BoundedArray<ImageHandle, 0, 7> Laser3Images;
extern ImageHandle Laser4Image;
extern BoundedArray<ImageHandle, 0, 10> LightningImages;
extern BoundedArray<ImageHandle, 0, 8> EnemyShipImages;
extern BoundedArray<ImageHandle, 0, 14> Explosion1Images;
extern BoundedArray<ImageHandle, 0, 6> Explosion2Images;
extern BoundedArray<ImageHandle, 0, 10> TeleportImages;
extern BoundedArray<ImageHandle, 0, 3> PlayerShipImages;
