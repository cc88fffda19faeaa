// fresh_start.cpp -- the platform and the game's globals back to program start.
#include "fresh_start.h"

#include "audio/Audio.h"
#include "core/Records.h"
#include "platform/headless.h"
#include "sprites/Kinds.h"
#include "sprites/Sprite.h"

namespace {

// Every value type of the game starts zero, so a default-built one is its start.
template <class T>
void Zero(T& value) {
  // T is deduced from the argument, so the blank value has the global's own type and the caller
  // names only the variable.
  value = T{};
}

void ZeroSharedRecords() {
  Zero(Game);
  Zero(Player1);
  Zero(Stars);
  Zero(MaxSprites);
  Zero(ClipRect);
  Zero(ClipExtraW);
  Zero(ClipExtraH);
  Zero(SpecialActive);
  Zero(CollisionDetector);
  // The list holds addresses because a braced list of the handles themselves would hold copies,
  // and zeroing those would leave the globals as they were. Its entries must share one type.
  for (ImageHandle* layer : {&HudLayer, &ScreenImage, &SpriteLayer, &StarLayer, &ComposeBuffer, &CollisionLayer})
    Zero(*layer);
  for (int* timer : {&SpawnTimer, &RespawnTimer, &FireTimer, &TitleTimer}) Zero(*timer);
}

void ZeroSprites() {
  Zero(Sprite);
  for (float* local : {&CurSlot, &Roll, &ShotSpeedY, &TurnRoll, &TeleportRoll, &BurstStep, &ScanPos}) Zero(*local);
  Zero(AsteroidImages);
  Zero(BallImages);
  Zero(Boss1Image);
  Zero(Boss2Images);
  Zero(Boss3Images);
  Zero(LaserImage);
  Zero(Health1Images);
  Zero(Health5Images);
  Zero(SpeedImages);
  Zero(SLaserImages);
  Zero(Laser2Images);
  Zero(Laser3Images);
  Zero(Laser4Image);
  Zero(LightningImages);
  Zero(EnemyShipImages);
  Zero(Explosion1Images);
  Zero(Explosion2Images);
  Zero(TeleportImages);
  Zero(PlayerShipImages);
}

void ZeroSounds() {
  Zero(SoundFx);
  Zero(IntroMusic);
  Zero(BossMusic);
  Zero(LevelMusic);
}

}  // namespace

void FreshStart() {
  headless::ResetPlatform();
  headless::SetWorkingFolder("");
  // The globals come after the platform reset: by now the platform has dropped its images and
  // sounds, so handles still held here refer to nothing and only need overwriting.
  ZeroSharedRecords();
  ZeroSprites();
  ZeroSounds();
}
