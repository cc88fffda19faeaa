// Placeholders until the screens and the error screen land; removed by them.
// GameOver runs the end screen's bare steps for a new game, so that play can
// be tested before the real end screen exists.
#include "audio/Audio.h"
#include "core/Main.h"
#include "core/Misc.h"
#include "errors/Error.h"
#include "graphics/Graphics.h"
#include "platform/platform.h"
#include "sprites/Sprite.h"

void TitleScreen() {}
void GameOver() {
  SetTimerState(SpawnTimer, TimerState::Off);
  SetTimerState(FireTimer, TimerState::Off);
  SetTimerState(RespawnTimer, TimerState::Off);
  ClearSprites();
  CloseFile(StageFile);
  MusicControl("Level", "Stop");
  MusicControl("Boss", "Stop");
  ResetPlayer();
  Player1.Lives = 3;
  Game.LevelMusicLoaded = 0;
  Game.SpawnLock = 0;
  TitleScreen();
  SetupTimers();
  ClearSprites();
  MusicControl("Intro", "Stop");
  LoadStage();
  SetTimerState(SpawnTimer, TimerState::On);
  Game.TitleMode = 0;
  throw NewGame{};
}
void ShowCredits() { ExitProgram(); }
void ErrorDump() { ExitProgram(); }
void PrintErrorHelp(float&) {}
