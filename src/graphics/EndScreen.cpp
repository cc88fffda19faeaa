// EndScreen.cpp -- the end of a game: "Game over!" (or the thanks after the
// last stage) for five seconds, then the title screen and the next game, which
// the main module starts in place of the finished one.
#include <string>

#include "audio/Audio.h"
#include "core/Records.h"
#include "core/Misc.h"
#include "graphics/Graphics.h"
#include "graphics/ScreenText.h"
#include "sprites/Sprite.h"

void GameOver() {
  SetTimerState(SpawnTimer, TimerState::Off);
  SetTimerState(FireTimer, TimerState::Off);
  // A lost ship may still wait for its respawn; it must not run inside the
  // end screen on a closed script.
  SetTimerState(RespawnTimer, TimerState::Off);
  SetDestImage(HudLayer);
  ClearImage();
  SetClearColor(RgbColor(0, 0, 0), HudLayer);
  ClearSprites();
  CloseFile(StageFile);
  FadeToBlack();
  MusicControl("Level", "Stop");
  MusicControl("Boss", "Stop");

  SetDestImage(ScreenImage);
  ClearImage();
  SetTextCursor(12, 1);
  if (Player1.GameFinished == 1) {
    PrintItems({std::string(69, ' ') + "Thank you for playing!"});
  } else {
    PrintItems({std::string(74, ' ') + "Game over!"});
  }
  PlaySound(SoundFx(19));
  Delay(5);
  FadeToBlack();

  ResetPlayer();
  Player1.Lives = 3;
  Game.PlayerUnbound = 1;
  Game.LevelMusicLoaded = 0;
  Game.SpawnLock = 0;
  TitleScreen();
  SetupTimers();
  ClearSprites();
  MusicControl("Intro", "Stop");
  // The same stage again: Stage is never reset.
  LoadStage();
  SetTimerState(SpawnTimer, TimerState::On);
  Game.TitleMode = 0;
  // The main module runs the new game's loop; the finished game's loop and
  // any timer handler that came here are left for good.
  throw NewGame{};
}
