// Main.cpp -- the main module: start-up, the error
// handler's entry and the frame loop of play. Errors raised in this file show
// as the main module's on the error screen.
#include "core/Main.h"

#include <string>

#include "audio/Audio.h"
#include "core/Config.h"
#include "core/Misc.h"
#include "core/Records.h"
#include "errors/Error.h"
#include "graphics/Graphics.h"
#include "sprites/Sprite.h"

namespace {

// One printed line: the text is moved to a new line first when it would cross
// the right edge, as every printed item is.
void PrintLine(std::string_view text) {
  FitTextOnLine(text);
  PrintText(text, true);
}

// The fifteen stars of one depth layer, each at a random point of the screen.
void FillStarLayer(int layer) {
  for (int j = 1; j <= 15; ++j) {
    StarRecord& star = Stars(j + 15 * (layer - 1));
    star.X = CInt16(IntPart(RandomNumber() * static_cast<float>(Game.ScreenWidth)) + 1);
    star.Y = CInt16(IntPart(RandomNumber() * static_cast<float>(Game.ScreenHeight)) + 1);
    star.Layer = static_cast<int16_t>(layer);
  }
}

// The fly-out after "end", then the change to the next stage one pass later.
void StageEndStep() {
  if (Player1.StageState == 1) {
    SetTimerState(FireTimer, TimerState::Off);
    SetTimerState(SpawnTimer, TimerState::Off);
    Player1.ControlLock = 1;
    Player1.PosX = Player1.PosX + 50;
    if (Player1.PosX > Game.ScreenWidth + 50) Player1.StageState = 2;
  } else if (Player1.StageState == 2) {
    FadeToBlack();
    ClearSprites();
    // A beam cleared before its last phase would otherwise keep the special
    // laser blocked for the rest of the run.
    SpecialActive = 0;
    Player1.StageState = 0;
    Player1.PosX = 25;
    Player1.PosY = IntPart(Game.ScreenHeight / 2.0f);
    Player1.SpawnData = "";
    Player1.ControlLock = 0;
    Player1.Stage = CInt16(Player1.Stage + 1);
    Game.LevelMusicLoaded = 0;
    MusicControl("Level", "Stop");
    LoadStage();
  }
}

// Every queued mouse event steers one ShipSpeed step per axis toward the
// pointer and switches the fire timer; locked events are taken and dropped.
void TakeMouseEvents() {
  while (NextMouseEvent() != 0) {
    if (Player1.ControlLock != 0) continue;
    const float mouseX = static_cast<float>(MouseX());
    const float mouseY = static_cast<float>(MouseY());
    if (mouseX > Player1.PosX) {
      Player1.PosX = Player1.PosX + Player1.ShipSpeed;
      if (Player1.PosX > Game.ScreenWidth) Player1.PosX = Game.ScreenWidth;
    }
    if (mouseX < Player1.PosX) {
      Player1.PosX = Player1.PosX - Player1.ShipSpeed;
      if (Player1.PosX < 5) Player1.PosX = 5;
    }
    if (mouseY > Player1.PosY) {
      Player1.Frame = 3;
      Player1.PosY = Player1.PosY + Player1.ShipSpeed;
      if (Player1.PosY > Game.ScreenHeight - 20) Player1.PosY = Game.ScreenHeight - 20;
    }
    if (mouseY < Player1.PosY) {
      Player1.Frame = 2;
      Player1.PosY = Player1.PosY - Player1.ShipSpeed;
      if (Player1.PosY < 0) Player1.PosY = 0;
    }
    if (MouseButton(1) == True) SetTimerState(FireTimer, TimerState::On);
    if (MouseButton(1) == False) SetTimerState(FireTimer, TimerState::Off);
    // Only the beam's last phase frees the controls and the next beam, so it
    // fires only when it will run: in a shot slot the shot loop updates (not
    // the overflow slot 21) and not refused by the spawn lock. Otherwise the
    // button does nothing and no charge is spent.
    if (Player1.Special > 0 && SpecialActive == 0 && MouseButton(2) != 0 && FreeShotSlot() < 21 &&
        Game.SpawnLock == 0) {
      SpecialActive = 1;
      Player1.ControlLock = 1;
      Player1.Special = CInt16(Player1.Special - 1);
      SpawnSprite(Player1.PosX + 150, Player1.PosY + 5, 0, 0, "SLase", 80, 0, 0, 1, 0, 1, 1, 0);
    }
  }
}

}  // namespace

void InitGame() {
  SetupTimers();
  ResetPlayer();
  Player1.Lives = 3;
  // Far layer first: the random numbers are drawn from star 31 on, x before y.
  for (int layer = 3; layer >= 1; --layer) FillStarLayer(layer);
  HudLayer = NewImage(Game.ScreenWidth, Game.ScreenHeight, Game.ScreenMode);
  ScreenImage = NewImage(Game.ScreenWidth, Game.ScreenHeight, Game.ScreenMode);
  SpriteLayer = NewImage(Game.ScreenWidth, Game.ScreenHeight, Game.ScreenMode);
  StarLayer = NewImage(Game.ScreenWidth, Game.ScreenHeight, Game.ScreenMode);
  ComposeBuffer = NewImage(Game.ScreenWidth, Game.ScreenHeight, Game.ScreenMode);
  CollisionLayer = NewImage(Game.ScreenWidth, Game.ScreenHeight, Game.ScreenMode);
  SetScreen(ScreenImage);
  SetDestImage(ScreenImage);
}

void GameLoop() {
  for (;;) {
    FrameLimit(30);
    if (KeyDown(kKeyF10) != 0) RaiseError(97);
    if (Game.DesignerMode == 1) {
      Player1.Hidden = 1;
      Player1.ControlLock = 1;
      Player1.PosX = -150;
      Player1.PosY = Game.ScreenHeight / 2.0f;
      if (KeyDown(kKeyEsc) != 0) ExitProgram();
    }
    Player1.Frame = 1;
    StageEndStep();
    TakeMouseEvents();
    DrawHud();
    UpdateSprites();
    DrawStarField();
    ComposeFrame();
    if (KeyDown('q') != 0 || KeyDown('Q') != 0) break;
  }
  GameOver();
}

void MainProgram() {
  const uintptr_t user32 = OpenDynamicLibrary("User32.dll");
  const auto clipCursor = reinterpret_cast<ClipCursorFn>(FindLibraryFunction(user32, "ClipCursor"));
  const auto setCursorPos = reinterpret_cast<SetCursorPosFn>(FindLibraryFunction(user32, "SetCursorPos"));

  MaxSprites = 200;
  for (SpriteRecord& slot : Sprite) slot = SpriteRecord{};
  HideMouseCursor();
  SetFullScreen(FullScreenMode::Stretched);
  SeedRandom(TimerSeconds());
  ReadConfiguration();
  SetWindowTitle("Duskvoyager " + std::string(Game.Version.View()));
  ClipRect.top = 0;
  ClipRect.left = 0;
  ClipRect.bottom = CInt32(Game.ScreenHeight + ClipExtraH);
  ClipRect.right = CInt32(Game.ScreenWidth + ClipExtraW);
  clipCursor(&ClipRect);
  setCursorPos(CInt32(Player1.PosX), CInt32(Player1.PosY));
  InstallErrorHandler();

  // The error handler: a run-time error (or the dump key) anywhere below
  // abandons what was running and ends here for good.
  try {
    InitGame();
    PrintLine("Duskvoyager " + std::string(Game.Version.View()));
    PrintLine("");
    PrintLine("Init Complete..");
    PrintLine("Loading Sprites..");
    LoadSpriteImages();
    PrintLine("Loading Sounds..");
    LoadSounds();
    PrintLine("Loading Music..");
    LoadMusic();
    PrintLine("Done!");
    if (Game.DesignerMode == 0) TitleScreen();
    ClearSprites();
    ResetPlayer();
    LoadStage();
    SetTimerState(SpawnTimer, TimerState::On);
    Game.TitleMode = 0;
    // Each new game starts here in place of the finished one: the end screen
    // prepares it and throws NewGame, which drops the finished game's loop
    // and any timer handler that reached the end screen.
    for (;;) {
      try {
        GameLoop();
      } catch (const NewGame&) {
        // The end screen has cleared the sprites, the beam among them.
        SpecialActive = 0;
      }
    }
  } catch (const ErrorUnwind&) {
    ErrorDump();
  }
}
