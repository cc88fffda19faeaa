// TitleScreen.cpp -- the title over its running demonstration: the ship at the
// bottom left shoots at a parked enemy ship every 2 seconds until Enter starts
// the game (the ship flies out to the right) or Esc leaves for the credits.
#include <string>

#include "audio/Audio.h"
#include "core/Records.h"
#include "graphics/Graphics.h"
#include "graphics/ScreenText.h"
#include "sprites/Sprite.h"

namespace {

// The name centred on 160 columns; on a 1280-pixel screen a red bar across.
const std::string kTitleLine = std::string(68, ' ') + "Duskvoyager" + std::string(81, ' ');

// Printed again on every pass at the same cells of HudLayer; the frame drawn
// in between leaves ScreenImage as the destination, so HudLayer is chosen anew.
void PrintTitleTexts() {
  SetDestImage(HudLayer);
  SetTextCursor(1, 1);
  SetColor(RgbColor(255, 255, 255), RgbColor(255, 0, 0));
  PrintItems({kTitleLine});
  PrintItems({""});
  SetColor(RgbColor(255, 255, 255), RgbColor(0, 0, 0));
  PrintItems({Game.Version});
  SetTextCursor(11, 1);
  SetColor(RgbColor(255, 0, 0));
  PrintItems({"PRESS ENTER TO START, ESC TO QUIT"});
  SetColor(RgbColor(255, 255, 255));
}

void DrawDemoFrame() {
  DrawStarField();
  UpdateSprites();
  ComposeFrame();
}

// Keys are not read here: the ship leaves at 50 pixels a frame, and the pass
// that crosses the limit is not drawn.
void FlyOut() {
  for (;;) {
    FrameLimit(30);
    Player1.PosX = Player1.PosX + 50;
    if (Player1.PosX > Game.ScreenWidth + 100) return;
    DrawDemoFrame();
  }
}

}  // namespace

void TitleScreen() {
  MusicControl("Intro", "Loop");
  Game.PlayerUnbound = 1;
  Player1.Frame = 1;
  Game.TitleMode = 1;
  const float savedX = Player1.PosX;
  const float savedY = Player1.PosY;
  Player1.PosX = 10;
  Player1.PosY = static_cast<float>(Game.ScreenHeight - 40);
  SetTimerState(TitleTimer, TimerState::On);
  // The target follows the ship's height and takes 20 of the demonstration's shots.
  SpawnSprite(Game.ScreenWidth - 20, Game.ScreenHeight - 30, 0, 0, "Ship3", 20, 0, 1, 1, 0, 0, 0, 20);
  FrameLimit(60);
  SetDestImage(HudLayer);

  for (;;) {
    FrameLimit(30);
    PrintTitleTexts();
    // Esc before Enter: with both held the credits win.
    if (KeyDown(kKeyEsc) != 0) ShowCredits();
    DrawDemoFrame();
    if (KeyDown(kKeyEnter) != 0) break;
  }

  PlaySound(SoundFx(18));
  ClearSprites();
  SetTimerState(TitleTimer, TimerState::Off);
  FlyOut();
  Player1.PosX = savedX;
  Player1.PosY = savedY;
  Game.MuteExplosions = 0;
  Game.PlayerUnbound = 0;
  FadeToBlack();
  // TitleMode stays 1: the caller clears it once the stage is loaded.
}
