// kinds_bench.cpp -- a busy frame of the enemy kinds (170 ships, shots,
// asteroids, explosions and pick-ups, and 20 player shots scanning) against
// the work every frame does anyway: the two layer clears with the sprite
// layer's transparency pass, and the composition of the layers.
#include <benchmark/benchmark.h>

#include <array>
#include <string>

#include "core/Main.h"
#include "core/Records.h"
#include "fresh_start.h"
#include "graphics/Graphics.h"
#include "sprites/Kinds.h"

namespace {

constexpr int W = 1280;
constexpr int H = 720;

ImageHandle Picture(int w, int h, Color c) {
  ImageHandle image = NewImage(w, h, 32);
  SetDestImage(image);
  DrawLine(0, 0, w - 1, h - 1, c, LineKind::FilledBox);
  return image;
}

template <int Hi>
void Pictures(BoundedArray<ImageHandle, 0, Hi>& table, int count, int w, int h, Color c) {
  for (int i = 1; i <= count; ++i) table(i) = Picture(w, h, c + static_cast<Color>(i));
}

using Table = std::array<SpriteRecord, 201>;
Table gBusyFrame;  // the table at the start of the measured frame

// The slot loop's kinds in frame order, then the shot loop's.
struct KindStep {
  const char* kind;
  void (*step)();
};
const KindStep kSlotSteps[] = {
    {"SLasp", [] { StepPickUp(SLaserImages); }}, {"Speed", [] { StepPickUp(SpeedImages); }},
    {"Heal5", [] { StepPickUp(Health5Images); }}, {"Heal1", [] { StepPickUp(Health1Images); }},
    {"Ship8", StepShip8}, {"Ship7", StepShip7}, {"Ship6", StepShip6}, {"Ship5", StepShip5},
    {"Ship4", StepShip4}, {"Ship3", StepShip3}, {"Ship2", StepShip2}, {"Ship1", StepShip1},
    {"Lase4", StepLase4}, {"Ball1", StepBall1}, {"Aste1", StepAste1},
    {"Expl1", StepExpl1}, {"Expl2", StepExpl2}, {"Expl3", StepExpl3},
};

void Due(const KindStep& k) {
  const SpriteRecord& s = Sprite(CurSlot);
  if (s.Active == 1 && s.Kind == k.kind) k.step();
}

// The world on a fresh program: the game's layers, pictures of the game's
// sizes, and a full table of these kinds spread over the screen.
void MakeBusyFrame() {
  Game.ScreenWidth = W;
  Game.ScreenHeight = H;
  Game.ScreenMode = 32;
  MaxSprites = 200;
  SeedRandom(1);
  InitGame();
  Pictures(EnemyShipImages, 8, 64, 48, RgbColor(90, 40, 40));
  Pictures(TeleportImages, 10, 64, 48, RgbColor(40, 90, 90));
  Pictures(BallImages, 4, 16, 16, RgbColor(200, 200, 40));
  Pictures(AsteroidImages, 3, 48, 48, RgbColor(120, 100, 80));
  Pictures(Explosion1Images, 14, 64, 64, RgbColor(250, 160, 40));
  Pictures(Explosion2Images, 6, 128, 128, RgbColor(250, 120, 40));
  Pictures(Health1Images, 4, 32, 32, RgbColor(40, 200, 40));
  Pictures(Health5Images, 4, 32, 32, RgbColor(40, 220, 60));
  Pictures(SpeedImages, 4, 32, 32, RgbColor(40, 40, 220));
  Pictures(SLaserImages, 4, 32, 32, RgbColor(220, 40, 220));
  Pictures(PlayerShipImages, 3, 64, 19, RgbColor(200, 200, 200));
  Laser4Image = Picture(16, 6, RgbColor(255, 60, 60));
  LaserImage = Picture(41, 25, RgbColor(60, 255, 60));
  Player1.PosX = 25;
  Player1.PosY = 360;
  Player1.Frame = 1;

  // 64 ships, 40 balls, 16 bolts, 20 asteroids, 20 explosions, 10 pick-ups.
  int n = 0;
  auto x = [&](int i) { return 320.0f + static_cast<float>((i * 137) % 900); };
  auto y = [&](int i) { return 30.0f + static_cast<float>((i * 61) % 660); };
  for (int i = 0; i < 64; ++i, ++n)
    SpawnSprite(x(n), y(n), -5, 7, "Ship" + std::to_string(1 + i % 8), 20, 0, 0, 1, 0, 0, 0, 100);
  for (int i = 0; i < 40; ++i, ++n) SpawnSprite(x(n), y(n), -12, 1.5f, "Ball1", 5, 0, 1, 3, 99, 0, 1, 0);
  for (int i = 0; i < 16; ++i, ++n) SpawnSprite(x(n), y(n), -25, 0, "Lase4", 5, 0, 1, 1, 1, 0, 1, 0);
  for (int i = 0; i < 20; ++i, ++n) SpawnSprite(x(n), y(n), -3, 0, "Aste1", 20, 0, 0, 3, 99, 0, 5, 100);
  for (int i = 0; i < 20; ++i, ++n) {
    float slot = FreeSpriteSlot();
    SpawnSprite(x(n), y(n), 0, 0, "Expl1", 20, 1, 1, 2, 0, 0, 1, 0);
    Sprite(slot).Frame = static_cast<int16_t>(1 + i % 12);  // already started
  }
  const char* pickUps[] = {"Heal1", "Heal5", "Speed", "SLasp"};
  for (int i = 0; i < 10; ++i, ++n) SpawnSprite(x(n), y(n), -5, 0, pickUps[i % 4], 20, 0, 0, 3, 99, 0, 1, 1);
  // Player shots in the clear band left of the enemies: each reads its 21 pixels.
  for (int i = 0; i < 20; ++i)
    SpawnSprite(20.0f + 8.0f * static_cast<float>(i), 20.0f + 34.0f * static_cast<float>(i), 20, 0, "Laser", 0, 0,
                1, 1, 0, 1, 30, 0);
  std::copy(Sprite.begin(), Sprite.end(), gBusyFrame.begin());
}

void Restore() { std::copy(gBusyFrame.begin(), gBusyFrame.end(), Sprite.begin()); }

void BM_KindSteps(benchmark::State& state) {
  FreshProgram fresh;
  MakeBusyFrame();
  double reads = 0, shots = 0;
  for (auto _ : state) {
    Restore();
    // As in a frame, the steps paint their boxes on a freshly cleared layer.
    SetDestImage(CollisionLayer);
    ClearImage();
    SetDestImage(SpriteLayer);
    for (CurSlot = 21; CurSlot <= MaxSprites; CurSlot = CurSlot + 1) {
      if (Sprite(CurSlot).Active != 1) continue;
      for (const KindStep& k : kSlotSteps) Due(k);
    }
    for (CurSlot = 1; CurSlot <= 20; CurSlot = CurSlot + 1) {
      if (Sprite(CurSlot).Active != 1) continue;
      StepLaser();
      // A scan that found nothing stops one past its last position.
      reads += ScanPos - (Sprite(CurSlot).PosX + 40);
      shots += 1;
    }
    SetSourceImage(ScreenImage);
  }
  state.counters["reads/shot"] = reads / shots;
}
BENCHMARK(BM_KindSteps)->Unit(benchmark::kMicrosecond);

// The copy of the table that BM_KindSteps makes before each frame.
void BM_TableRestore(benchmark::State& state) {
  FreshProgram fresh;
  MakeBusyFrame();
  for (auto _ : state) {
    Restore();
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_TableRestore)->Unit(benchmark::kMicrosecond);

// What every frame costs whatever is on the field: the sprite frame's two
// clears and transparency pass, and the composition of the three layers.
void BM_FrameClearsAndBlends(benchmark::State& state) {
  FreshProgram fresh;
  MakeBusyFrame();
  for (auto _ : state) {
    SetDestImage(CollisionLayer);
    ClearImage();
    SetDestImage(SpriteLayer);
    ClearImage();
    SetClearColor(RgbColor(0, 0, 0));
    ComposeFrame();
  }
}
BENCHMARK(BM_FrameClearsAndBlends)->Unit(benchmark::kMicrosecond);

// The whole sprite frame on the busy table: clears, the ship, every step, the probes.
void BM_UpdateSpritesBusy(benchmark::State& state) {
  FreshProgram fresh;
  MakeBusyFrame();
  for (auto _ : state) {
    Restore();
    UpdateSprites();
  }
}
BENCHMARK(BM_UpdateSpritesBusy)->Unit(benchmark::kMicrosecond);

}  // namespace
