// Placeholders until the game core lands; removed by it.
#include "audio/Audio.h"
#include "core/Main.h"
#include "core/Misc.h"
#include "graphics/Graphics.h"

// Defines the shared game state once and gives the core and audio routines bodies that do nothing,
// so calls to them link and return at once.
GameInfo Game;
PlayerRecord Player1;
BoundedArray<StarRecord, 0, 46> Stars;
float MaxSprites;
RECT ClipRect;
float ClipExtraW;
float ClipExtraH;
int16_t SpecialActive;
int16_t CollisionDetector;
ImageHandle HudLayer, ScreenImage, SpriteLayer, StarLayer, ComposeBuffer, CollisionLayer;
// Zero at program start; SetupTimers in Timers.cpp reads a SpawnTimer of 0 as no timers allocated
// yet.
int SpawnTimer, RespawnTimer, FireTimer, TitleTimer;

void MainProgram() {}
void InitGame() {}
void SetupTimers() {}
void GameLoop() {}
void LoadStage() {}
void StartStageMusic() {}
void StageTick() {}
float EnemiesRemain() { return 0; }
void ResetPlayer() {}
void PlayerDown() {}
void Respawn() {}
void DrawStarField() {}
void ComposeFrame() {}
void FadeToBlack() {}
void DrawHud() {}
void ShowGetReady() {}

// Both bounds are valid indexes: the end screen plays SoundFx(19).
BoundedArray<SoundHandle, 0, 19> SoundFx;
SoundHandle IntroMusic, BossMusic, LevelMusic;
void LoadSounds() {}
void LoadMusic() {}
void MusicControl(std::string_view, std::string_view) {}
