// Player.cpp -- the player's life cycle: start values, the ship's death, and
// the respawn five seconds later that restarts the stage from its script.
#include "core/Records.h"
#include "core/Misc.h"
#include "graphics/Graphics.h"
#include "sprites/Sprite.h"

void ResetPlayer() {
  Player1.PosX = 25;
  Player1.PosY = IntPart(Game.ScreenHeight / 2.0f);
  Player1.Health = 5;
  Player1.ShipSpeed = 0.8f;
  Player1.Special = 0;
  Player1.ControlLock = 0;
  Player1.SpawnData = "";
  Player1.Hidden = 0;
  Player1.Wait = 0;
  Player1.GameFinished = 0;
  Player1.Exploded = 0;
}

void PlayerDown() {
  SetTimerState(SpawnTimer, TimerState::Off);
  SetTimerState(FireTimer, TimerState::Off);
  SetTimerState(RespawnTimer, TimerState::On);
}

void Respawn() {
  SetTimerState(RespawnTimer, TimerState::Off);
  Player1.Lives = CInt16(Player1.Lives - 1);
  if (Player1.Lives == -1) GameOver();
  FadeToBlack();
  SetDestImage(SpriteLayer);
  ClearImage();
  SetDestImage(ScreenImage);
  SeekFile(StageFile, 1);
  ClearSprites();
  // The beam, if one ran, went with the sprites; its charge is free again.
  SpecialActive = 0;
  ShowGetReady();
  StartStageMusic();
  ResetPlayer();
  Game.SpawnLock = 0;
  // The script's second field is skipped: the first tick after a respawn
  // reads the third.
  ByteString DroppedField;
  ReadFieldString(StageFile, DroppedField);
  Delay(6);
  FadeToBlack();
  SetTimerState(SpawnTimer, TimerState::On);
}
