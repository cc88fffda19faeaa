// Records.h -- the records and values every subsystem shares: the game and
// player records, the star table, the layer images, the timer numbers and the
// few shared scalars.
//
// All game state is global: routines read and write these records directly.
// Everything starts zero when the program starts.
#pragma once

#include <cstdint>

#include "platform/platform.h"

// Game settings and game-wide state.
struct GameInfo {
  int16_t ScreenWidth;      // configuration; width of every layer image
  int16_t ScreenHeight;     // configuration; height of every layer image
  int16_t ScreenMode;       // configuration; image mode of the layers (32)
  int16_t MuteExplosions;   // while non-zero a new "Expl1" skips its first-update step
  int16_t SpawnLock;        // 1 from the ship's death to the respawn: only explosions spawn
  int16_t TitleMode;        // 1 while the title demo runs: the ship ignores contacts
  FixedString<5> Version;   // configuration; version text
  int16_t LevelMusicLoaded; // 1 once the current stage's level track is open
  int16_t DesignerMode;     // configuration; 0 off, 1 designer mode
  int16_t PlayerUnbound;    // while non-zero the ship is not clamped to the screen
};

// The player's ship and the stage's progress.
struct PlayerRecord {
  float PosX;               // ship picture's top-left corner
  float PosY;
  int16_t Health;           // shield; below 1 the ship is destroyed
  int16_t Frame;            // ship picture: 1 level, 2 climbing, 3 diving
  float ShipSpeed;          // pixels per mouse event on each axis
  int16_t ControlLock;      // while non-zero mouse events neither steer nor fire
  int16_t Stage;            // stage 1 to 6 whose script is open; never reset
  int16_t StageState;       // 0 playing, 1 fly-out, 2 load the next stage
  int16_t Wait;             // 1 while the script waits for the field to clear
  FixedString<11> SpawnData;  // stage-script field read last
  int16_t Special;          // special-laser charges, at most 5
  int16_t Lives;            // ships in reserve; -1 ends the game
  int16_t Hidden;           // while non-zero the ship is not clamped, boxed or drawn
  int16_t GameFinished;     // 1 after "gameover": the end screen thanks the player
  int16_t Exploded;         // 1 once the death explosion has been spawned
};

// One star of the background.
struct StarRecord {
  int16_t X;      // centre, pixels
  int16_t Y;
  int16_t Layer;  // 1 near, 2 middle, 3 far
};

extern GameInfo Game;
extern PlayerRecord Player1;
// Slots 1 to 45 hold stars, fifteen per layer; 0 and 46 stay zero.
extern BoundedArray<StarRecord, 0, 46> Stars;

// Slot count of the sprite table, 200 from start-up on.
extern float MaxSprites;
// The pointer's confinement rectangle, filled once at start-up.
extern RECT ClipRect;
// Pixels added to the screen's width and height for ClipRect (configuration).
extern float ClipExtraW;
extern float ClipExtraH;
// 1 from the firing of the special laser until its last phase ends.
extern int16_t SpecialActive;
// Blue value last read from the collision layer by a shot's hit test.
extern int16_t CollisionDetector;

// The six layer images, all ScreenWidth x ScreenHeight.
extern ImageHandle HudLayer;        // HUD and title texts
extern ImageHandle ScreenImage;     // the displayed image
extern ImageHandle SpriteLayer;
extern ImageHandle StarLayer;
extern ImageHandle ComposeBuffer;   // where the layers are put together
extern ImageHandle CollisionLayer;  // hit boxes; blue = slot number

// The four timers of the current game.
extern int SpawnTimer;    // 1 s: StageTick
extern int RespawnTimer;  // 5 s: Respawn
extern int FireTimer;     // 0.1 s: PlayerFireTimer
extern int TitleTimer;    // 2 s: TitleFireTimer

// File number of the configuration file during start-up, then of the stage script.
constexpr int StageFile = 1;
