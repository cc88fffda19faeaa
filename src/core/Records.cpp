// Records.cpp -- the shared records, all zero when the program starts.
#include "core/Records.h"

GameInfo Game;
PlayerRecord Player1;
BoundedArray<StarRecord, 0, 46> Stars;

float MaxSprites;
RECT ClipRect;
float ClipExtraW;
float ClipExtraH;
int16_t SpecialActive;
int16_t CollisionDetector;

ImageHandle HudLayer;
ImageHandle ScreenImage;
ImageHandle SpriteLayer;
ImageHandle StarLayer;
ImageHandle ComposeBuffer;
ImageHandle CollisionLayer;

int SpawnTimer;
int RespawnTimer;
int FireTimer;
int TitleTimer;
