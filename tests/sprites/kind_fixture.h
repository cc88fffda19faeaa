// kind_fixture.h -- a small sprite world for the tests of the kind steps: the
// three layers, a solid-coloured picture per family element (so a pixel of the
// sprite layer tells which picture was drawn), numbered effects whose plays
// the headless log records, and a seeded random stream found to give the rolls
// a test needs.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "audio/Audio.h"
#include "core/Records.h"
#include "platform/headless.h"
#include "sprites/Kinds.h"

namespace kindtest {

constexpr int W = 1280;
constexpr int H = 720;

// SoundFx(i) holds EffectBase + i, so a logged play names its effect.
constexpr int EffectBase = 100;

// The families a test can ask "which picture is drawn here?" about.
enum Family { Ships = 1, Teleport, Balls, Bolt, Asteroids, Expl1Pics, Expl2Pics, Heal1Pics, Heal5Pics, SpeedPics,
              SLaspPics, LaserPic, PlayerPics, FamilyCount };

inline Color PictureColour(int family, int index) { return RgbColor(10 * family, 10 * index, 77); }

template <int Hi>
void MakePictures(BoundedArray<ImageHandle, 0, Hi>& table, int family, int count) {
  for (int i = 1; i <= count; ++i) {
    table(i) = NewImage(4, 4, 32);
    SetDestImage(table(i));
    DrawLine(0, 0, 3, 3, PictureColour(family, i), LineKind::FilledBox);
  }
}
inline ImageHandle MakePicture(int family, int width, int height) {
  ImageHandle image = NewImage(width, height, 32);
  SetDestImage(image);
  DrawLine(0, 0, width - 1, height - 1, PictureColour(family, 1), LineKind::FilledBox);
  return image;
}

inline Color PixelOf(ImageHandle image, int x, int y) {
  int w = 0, h = 0;
  const uint32_t* p = headless::Pixels(image, &w, &h);
  if (!p || x < 0 || y < 0 || x >= w || y >= h) return 0xFFFFFFFF;
  return p[y * w + x];
}
inline int BlueAt(int x, int y) { return BlueComponent(PixelOf(CollisionLayer, x, y)); }
inline Color CollisionAt(int x, int y) { return PixelOf(CollisionLayer, x, y) & 0xFFFFFF; }

// The index of the family's picture drawn at a point of the sprite layer, or 0.
inline int PictureAt(int family, int x, int y) {
  Color c = PixelOf(SpriteLayer, x, y);
  for (int i = 1; i <= 17; ++i)
    if (c == PictureColour(family, i)) return i;
  return 0;
}

// Effects played since the last call, as SoundFx indexes.
inline std::vector<int> TakeEffects() {
  std::vector<int> played;
  for (const headless::SoundCall& c : headless::SoundCalls())
    if (c.op == "PlaySound") played.push_back(c.handle - EffectBase);
  headless::ClearSoundCalls();
  return played;
}

inline float RollFrom(float n, float u) { return static_cast<float>(IntPart(n * u)) + 1.0f; }
inline float ShotSpeedFrom(float u) { return (static_cast<float>(IntPart(40.0f * u)) + 1.0f) / 10.0f - 2.0f; }

// Seeds the game's random stream with the first seed whose next draws satisfy
// ok, and returns those draws (the stream is restarted, so the game sees them).
inline std::vector<float> SeedWhere(int draws, const std::function<bool(const std::vector<float>&)>& ok) {
  for (int seed = 1; seed < 2000000; ++seed) {
    SeedRandom(seed);
    std::vector<float> u(draws);
    for (float& v : u) v = RandomNumber();
    if (ok(u)) {
      SeedRandom(seed);
      return u;
    }
  }
  ADD_FAILURE() << "no seed gives the wanted draws";
  return std::vector<float>(draws, 0.0f);
}

// The next rolls, in order: {N, v} wants the roll of N to be v, {N, -v} wants
// it to be anything but v.
inline std::vector<float> SeedRolls(const std::vector<std::pair<float, float>>& want) {
  return SeedWhere(static_cast<int>(want.size()), [&](const std::vector<float>& u) {
    for (size_t i = 0; i < want.size(); ++i) {
      float roll = RollFrom(want[i].first, u[i]);
      float v = want[i].second;
      if (v > 0 ? roll != v : roll == -v) return false;
    }
    return true;
  });
}

// The frame's start, without the player's ship.
inline void ClearLayers() {
  SetDestImage(CollisionLayer);
  ClearImage();
  SetDestImage(SpriteLayer);
  ClearImage();
}

// SpawnSprite into the slot the finder gives; returns that slot.
inline int Spawn(std::string_view kind, float x, float y, float speedX, float speedY, float size, float sizeStep,
                 float soundMode, float endMode, float repeats, float animDelay, float health) {
  int slot = static_cast<int>(kind == "Laser" ? FreeShotSlot() : FreeSpriteSlot());
  SpawnSprite(x, y, speedX, speedY, kind, size, sizeStep, soundMode, endMode, repeats, kind == "Laser" ? 1 : 0,
              animDelay, health);
  return slot;
}
// A ship as the stage tick makes it.
inline int SpawnShip(std::string_view kind, float x, float y, float speedX, float speedY, float health) {
  return Spawn(kind, x, y, speedX, speedY, 20, 0, 0, 1, 0, 0, health);
}
inline int SpawnBall(float x, float y, float speedX, float speedY) {
  return Spawn("Ball1", x, y, speedX, speedY, 5, 0, 0, 3, 99, 1, 0);
}
inline int SpawnBolt(float x, float y, float speedX, float speedY) {
  return Spawn("Lase4", x, y, speedX, speedY, 5, 0, 0, 1, 1, 1, 0);
}

// One kind step for a slot, as the slot loop runs it.
inline void Step(int slot, void (*step)()) {
  CurSlot = static_cast<float>(slot);
  step();
}
// The player's box as the frame paints it first.
inline void PaintPlayerBox() {
  SetDestImage(CollisionLayer);
  DrawLine(Player1.PosX - 2, Player1.PosY - 2, Player1.PosX + 62, Player1.PosY + 17, RgbColor(255, 0, 254),
           LineKind::FilledBox);
  SetDestImage(SpriteLayer);
}
inline void PaintBox(int x1, int y1, int x2, int y2, Color c) {
  SetDestImage(CollisionLayer);
  DrawLine(x1, y1, x2, y2, c, LineKind::FilledBox);
  SetDestImage(SpriteLayer);
}

// Active slots of a kind, lowest first.
inline std::vector<int> SlotsOf(std::string_view kind) {
  std::vector<int> slots;
  for (int i = 1; i <= 200; ++i)
    if (Sprite(i).Active == 1 && Sprite(i).Kind == kind) slots.push_back(i);
  return slots;
}

class KindTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Game.ScreenWidth = W;
    Game.ScreenHeight = H;
    Game.ScreenMode = 32;
    MaxSprites = 200;
    ScreenImage = NewImage(W, H, 32);
    SpriteLayer = NewImage(W, H, 32);
    CollisionLayer = NewImage(W, H, 32);
    MakePictures(EnemyShipImages, Ships, 8);
    MakePictures(TeleportImages, Teleport, 10);
    MakePictures(BallImages, Balls, 4);
    MakePictures(AsteroidImages, Asteroids, 3);
    MakePictures(Explosion1Images, Expl1Pics, 14);
    MakePictures(Explosion2Images, Expl2Pics, 6);
    MakePictures(Health1Images, Heal1Pics, 4);
    MakePictures(Health5Images, Heal5Pics, 4);
    MakePictures(SpeedImages, SpeedPics, 4);
    MakePictures(SLaserImages, SLaspPics, 4);
    MakePictures(PlayerShipImages, PlayerPics, 3);
    Laser4Image = MakePicture(Bolt, 4, 4);
    LaserImage = MakePicture(LaserPic, 41, 25);
    for (int i = 1; i <= 19; ++i) SoundFx(i) = EffectBase + i;
    // The ship rests far from where most tests put their sprites.
    Player1.PosX = 25;
    Player1.PosY = 650;
    Player1.Health = 5;
    Player1.Frame = 1;
    Player1.ShipSpeed = 0.8f;
    ClearLayers();
    headless::ClearSoundCalls();
  }
};

}  // namespace kindtest
