// boss_bench.cpp -- the busiest boss frame: the third boss with its top and
// bottom parts, the boss laser firing across the screen, 40 enemy shots, 19
// player shots and a special laser in the update of its sweep, drawn with the
// shipped pictures. Compare with BM_UpdateSpritesBusy of kinds_bench.cpp.
#include <benchmark/benchmark.h>

#include <array>

#include "core/Main.h"
#include "core/Records.h"
#include "fresh_start.h"
#include "platform/headless.h"
#include "sprites/Kinds.h"

namespace {

constexpr int W = 1280;
constexpr int H = 720;

using Table = std::array<SpriteRecord, 201>;
Table gBossFrame;  // the table at the start of the measured frame

// Built on a fresh program by every benchmark.
void MakeBossFrame() {
  headless::SetWorkingFolder(GAME_DIR);
  Game.ScreenWidth = W;
  Game.ScreenHeight = H;
  Game.ScreenMode = 32;
  MaxSprites = 200;
  SeedRandom(1);
  InitGame();
  LoadSpriteImages();
  // The ship at the left, above the boss laser's band and inside the beam's.
  Player1.PosX = 25;
  Player1.PosY = 300;
  Player1.Frame = 1;

  // The body in its first phase with both parts, as its first update left them.
  SpawnSprite(W - 175, 360, 0, 7, "Boss3", 150, 0, 0, 1, 0, BossSlot, 0, 100);
  Sprite(BossSlot).Frame = 1;
  Sprite(BossSlot).Repeats = 100;
  SpawnSprite(W - 175, 360, 0, 0, "Bos3t", 150, 0, 0, 1, 0, BossPartSlotA, 0, 50);
  SpawnSprite(W - 175, 360, 0, 0, "Bos3b", 150, 0, 0, 1, 0, BossPartSlotB, 0, 50);
  // The boss laser in its firing updates: beam and lightning over the width.
  SpawnSprite(W - 175, 360, 0, 0, "Lase3", 20, 0, 1, 2, 1, BossLaserSlot, 2, 0);
  Sprite(BossLaserSlot).Frame = 10;
  // 20 balls and 20 bolts flying left, away from the ship's box.
  for (int i = 0; i < 40; ++i) {
    float x = 200.0f + static_cast<float>((i * 97) % 850);
    float y = 420.0f + static_cast<float>((i * 53) % 280);
    if (i % 2 == 0) {
      SpawnSprite(x, y, -20, 0, "Ball1", 5, 0, 1, 3, 99, 0, 1, 0);
    } else {
      SpawnSprite(x, y, -25, 0.5f, "Lase4", 5, 0, 1, 1, 1, 0, 1, 0);
    }
  }
  // 19 player shots, each scanning its 21 pixels, and the special laser.
  for (int i = 0; i < 19; ++i)
    SpawnSprite(20.0f + 30.0f * static_cast<float>(i), 20.0f + 35.0f * static_cast<float>(i), 20, 0, "Laser", 0, 0,
                1, 1, 0, 1, 30, 0);
  SpawnSprite(Player1.PosX + 150, Player1.PosY + 5, 0, 0, "SLase", 80, 0, 1, 1, 0, 1, 1, 0);
  Sprite(20).Frame = 6;  // the update of the sweep
  std::copy(Sprite.begin(), Sprite.end(), gBossFrame.begin());
}

void Restore() { std::copy(gBossFrame.begin(), gBossFrame.end(), Sprite.begin()); }

// The whole sprite frame: clears, the ship, every step, the probes.
void BM_UpdateSpritesBossBusy(benchmark::State& state) {
  FreshProgram fresh;
  MakeBossFrame();
  for (auto _ : state) {
    Restore();
    Player1.Health = 5;
    Player1.ControlLock = 0;
    SpecialActive = 1;
    UpdateSprites();
  }
  state.counters["boss health"] = Sprite(BossSlot).Health;
}
BENCHMARK(BM_UpdateSpritesBossBusy)->Unit(benchmark::kMicrosecond);

// The boss's own steps alone, on the sprite layer: body, parts and laser.
void BM_BossStepsOnly(benchmark::State& state) {
  FreshProgram fresh;
  MakeBossFrame();
  for (auto _ : state) {
    Restore();
    SetDestImage(SpriteLayer);
    CurSlot = BossLaserSlot;
    StepLase3();
    CurSlot = BossSlot;
    StepBoss3();
    CurSlot = BossPartSlotA;
    StepBoss3Part();
    CurSlot = BossPartSlotB;
    StepBoss3Part();
  }
}
BENCHMARK(BM_BossStepsOnly)->Unit(benchmark::kMicrosecond);

// The special laser's sweep update alone: beam, emitter and the 180-slot sweep.
void BM_SpecialLaserSweep(benchmark::State& state) {
  FreshProgram fresh;
  MakeBossFrame();
  for (auto _ : state) {
    Restore();
    SetDestImage(SpriteLayer);
    CurSlot = 20;
    StepSLase();
  }
}
BENCHMARK(BM_SpecialLaserSweep)->Unit(benchmark::kMicrosecond);

}  // namespace
