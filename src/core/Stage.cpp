// Stage.cpp -- the stage scripts: loading a stage, its music field, and the
// stage tick that reads one field a second and spawns its lanes.
//
// A script is a music file name, then lane fields of eleven characters (lane 1
// the lowest) and the keywords "wait", "end" and "gameover". A keyword acts on
// the tick after the one that read it.
#include <string>

#include "audio/Audio.h"
#include "core/Records.h"
#include "core/Misc.h"
#include "graphics/Graphics.h"
#include "sprites/Sprite.h"

namespace {

// One spawn code of a lane field and the sprite it puts on the field. Enemies
// enter at the right edge in their lane; a boss takes its fixed place and slot.
struct SpawnCode {
  char code;
  const char* kind;
  bool inLane;       // at the lane's height, else at half the screen's height
  float fromRight;   // PosX = ScreenWidth - fromRight
  float speedX, speedY, size, endMode, repeats, slotMode, animDelay, health;
};

constexpr SpawnCode kSpawnCodes[] = {
    {'1', "Aste1", true, 0, -3, 0, 20, 3, 99, 0, 5, 1},
    {'2', "Ship1", true, 0, -3, 0, 20, 1, 0, 0, 0, 1},
    {'3', "Ship2", true, 0, -3, 0, 20, 1, 0, 0, 0, 1},
    {'4', "Ship3", true, 0, -30, 5, 20, 1, 0, 0, 0, 1},
    {'5', "Ship4", true, 0, -5, 7, 20, 1, 0, 0, 0, 2},
    {'6', "Ship5", true, 0, -5, 7, 20, 1, 0, 0, 0, 2},
    {'7', "Ship6", true, 0, -5, 7, 20, 1, 0, 0, 0, 2},
    {'8', "Ship7", true, 0, -5, 7, 20, 1, 0, 0, 0, 3},
    {'9', "Ship8", true, 0, -5, 7, 20, 1, 0, 0, 0, 3},
    {'!', "Boss1", false, 100, 0, 7, 100, 1, 0, 98, 0, 100},
    {'@', "Boss2", false, 100, 0, 7, 100, 1, 0, 96, 0, 100},
    {'#', "Boss3", false, 175, 0, 7, 150, 1, 0, 96, 0, 100},
};

// The spawns of SpawnData, lane by lane and code by code in the table's order.
void SpawnLanes() {
  const float LaneHeight = IntPart(Game.ScreenHeight / 11.0f);
  for (float Lane = 1; Lane <= 11; ++Lane) {
    const char c = Player1.SpawnData.bytes[static_cast<int>(Lane) - 1];
    const float laneY = Game.ScreenHeight - Lane * LaneHeight;
    for (const SpawnCode& s : kSpawnCodes) {
      if (c != s.code) continue;
      const float x = Game.ScreenWidth - s.fromRight;
      const float y = s.inLane ? laneY : IntPart(Game.ScreenHeight / 2.0f);
      SpawnSprite(x, y, s.speedX, s.speedY, s.kind, s.size, 0, 0, s.endMode, s.repeats, s.slotMode, s.animDelay,
                  s.health);
    }
  }
}

}  // namespace

void LoadStage() {
  ShowGetReady();
  CloseFile(StageFile);
  if (Player1.Stage >= 1 && Player1.Stage <= 6) {
    OpenFile("Stages\\" + std::to_string(Player1.Stage) + ".txt", FileMode::Input, StageFile);
  }
  StartStageMusic();
  Delay(5);
  FadeToBlack();
  SetTimerState(SpawnTimer, TimerState::On);
}

void StartStageMusic() {
  ByteString MusicFileName;
  ReadFieldString(StageFile, MusicFileName);
  if (Game.LevelMusicLoaded == 0) {
    MusicControl("Music\\" + MusicFileName, "Insert");
    MusicControl("Intro", "Stop");
    Game.LevelMusicLoaded = 1;
  } else {
    MusicControl("Level", "Stop");
    MusicControl("Boss", "Stop");
  }
  MusicControl("Level", "Play");
}

void StageTick() {
  if (Player1.SpawnData == "wait       ") {
    Player1.Wait = CInt16(EnemiesRemain());
  } else if (Player1.SpawnData == "end        ") {
    if (Game.DesignerMode == 1) GameOver();
    Player1.StageState = 1;
  } else if (Player1.SpawnData == "gameover   ") {
    Player1.GameFinished = 1;
    GameOver();
  }
  if (Player1.Wait == 0 && Player1.StageState == 0) {
    ByteString field;
    ReadFieldString(StageFile, field);
    Player1.SpawnData = field;
    SpawnLanes();
  }
}

float EnemiesRemain() {
  // A shot that found all twenty shot slots busy sits in slot 21, where no
  // update ever moves it; it must not hold the script for ever.
  SpriteRecord& overflowShot = Sprite(21);
  if (overflowShot.Active == 1 && overflowShot.Kind == "Laser") overflowShot.Active = 0;
  for (int slot = 21; slot <= MaxSprites; ++slot) {
    if (Sprite(slot).Active == 1) return 1;
  }
  return 0;
}
