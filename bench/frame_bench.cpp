// frame_bench.cpp -- the cost of one frame of play (HUD, sprites, stars,
// composition) at 1280 x 720 and 3840 x 2160, and of start-up to the title
// screen with the shipped data. The budget of a frame is 33 ms.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "core/Main.h"
#include "core/Records.h"
#include "fresh_start.h"
#include "graphics/Graphics.h"
#include "platform/headless.h"
#include "sprites/Sprite.h"

namespace {

namespace fs = std::filesystem;

benchmark::State* currentState = nullptr;
void (*currentBody)(benchmark::State&) = nullptr;
void Trampoline() { currentBody(*currentState); }

// Runs body as a fresh program in the shipped game folder on the headless
// back end, and leaves the program fresh again; a program that ended before
// the body's loop did (an error box, say) fails the benchmark.
void RunInPlatform(benchmark::State& state, void (*body)(benchmark::State&)) {
  currentState = &state;
  currentBody = body;
  FreshProgram fresh;
  headless::SetWorkingFolder(GAME_DIR);
  headless::Run(Trampoline);
  if (!headless::MessageBoxes().empty()) {
    state.SkipWithError(("the program ended: " + headless::MessageBoxes().back().caption + " " +
                         headless::MessageBoxes().back().text)
                            .c_str());
  }
}

int ActiveSprites() {
  int n = 0;
  for (int slot = 1; slot <= 200; ++slot) n += Sprite(slot).Active == 1;
  return n;
}

// About 150 sprites: asteroids and enemy ships parked over the whole screen,
// and a few player lasers.
void TopUpSprites() {
  Player1.Health = 5;
  Player1.Exploded = 0;
  Game.SpawnLock = 0;
  int n = ActiveSprites();
  for (int i = 0; n < 150; ++i, ++n) {
    const float x = 200 + static_cast<float>((i * 97) % (Game.ScreenWidth - 300));
    const float y = 30 + static_cast<float>((i * 61) % (Game.ScreenHeight - 60));
    if (i % 3 == 0) {
      SpawnSprite(x, y, 0, 0, "Ship1", 20, 0, 0, 1, 0, 0, 0, 1000);
    } else if (i % 10 == 1) {
      SpawnSprite(Player1.PosX + 64, Player1.PosY + 8, 0, 0, "Laser", 0, 0, 1, 0, 0, 1, 0, 1);
    } else {
      SpawnSprite(x, y, 0, 0, "Aste1", 20, 0, 0, 3, 99, 0, 5, 1000);
    }
  }
}

void SetUpPlay(benchmark::State& state) {
  const int height = static_cast<int>(state.range(0));
  Game.ScreenHeight = static_cast<int16_t>(height);
  Game.ScreenWidth = static_cast<int16_t>(height * 16 / 9);
  Game.ScreenMode = 32;
  MaxSprites = 200;
  SeedRandom(7);
  InitGame();
  LoadSpriteImages();
  Player1.Stage = 1;
  Player1.Frame = 1;
  TopUpSprites();
  // One frame first, so that every layer holds what it holds in play.
  DrawHud();
  UpdateSprites();
  DrawStarField();
  ComposeFrame();
}

enum class Part { Hud, Sprites, Stars, Compose, Whole };

// A frame's time is that of its four routines; 33 ms is its budget.
constexpr double kBudgetMs = 33;

// Milliseconds of each routine; in the whole frame each runs after the others
// (alone, a routine finds the caches holding only its own images).
struct InFrame {
  double hud = 0, sprites = 0, stars = 0, compose = 0;
};

template <Part part>
void FrameBody(benchmark::State& state) {
  SetUpPlay(state);
  InFrame in;
  using Clock = std::chrono::steady_clock;
  auto timed = [](double& total, void (*routine)()) {
    auto t0 = Clock::now();
    routine();
    total += std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
  };
  for (auto _ : state) {
    if (part == Part::Sprites || part == Part::Whole) {
      state.PauseTiming();
      TopUpSprites();
      state.ResumeTiming();
    }
    if (part == Part::Hud || part == Part::Whole) timed(in.hud, DrawHud);
    if (part == Part::Sprites || part == Part::Whole) timed(in.sprites, UpdateSprites);
    if (part == Part::Stars || part == Part::Whole) timed(in.stars, DrawStarField);
    if (part == Part::Compose || part == Part::Whole) timed(in.compose, ComposeFrame);
  }
  const double n = static_cast<double>(state.iterations());
  if (part == Part::Whole) {
    state.counters["hud_ms"] = in.hud / n;
    state.counters["sprites_ms"] = in.sprites / n;
    state.counters["stars_ms"] = in.stars / n;
    state.counters["compose_ms"] = in.compose / n;
  }
  state.counters["sprites"] = ActiveSprites();
  state.counters["pixels"] = static_cast<double>(Game.ScreenWidth) * Game.ScreenHeight;
  state.counters["budget%"] = 100 * (in.hud + in.sprites + in.stars + in.compose) / n / kBudgetMs;
}

template <Part part>
void BM_Frame(benchmark::State& state) {
  RunInPlatform(state, FrameBody<part>);
}

BENCHMARK(BM_Frame<Part::Whole>)->Name("Frame/Whole")->Arg(720)->Arg(1440)->Arg(2160)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Frame<Part::Hud>)->Name("Frame/DrawHud")->Arg(720)->Arg(2160)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Frame<Part::Sprites>)->Name("Frame/UpdateSprites")->Arg(720)->Arg(2160)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Frame<Part::Stars>)->Name("Frame/DrawStarField")->Arg(720)->Arg(2160)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Frame<Part::Compose>)->Name("Frame/ComposeFrame")->Arg(720)->Arg(2160)->Unit(benchmark::kMillisecond);

// The full-screen passes a frame is made of, each alone at 1280 x 720, to
// read the frame's cost as a count of passes.
enum class Pass { Clear, ClearColor, PutOpaque, PutSparse };

template <Pass pass>
void PassBody(benchmark::State& state) {
  const int w = 1280, h = 720;
  const ImageHandle src = NewImage(w, h, 32), dst = NewImage(w, h, 32);
  SetDestImage(src);
  if (pass == Pass::PutOpaque) ClearImage();
  // A sparse layer: transparent but for a few opaque boxes, like the sprites.
  if (pass == Pass::PutSparse)
    for (int i = 0; i < 60; ++i) DrawLine(i * 20, i * 11, i * 20 + 40, i * 11 + 40, RgbColor(200, 80, 40), LineKind::FilledBox);
  SetDestImage(dst);
  ClearImage();
  // Every row stored, as a layer is once drawn over.
  headless::Pixels(src, nullptr, nullptr);
  headless::Pixels(dst, nullptr, nullptr);
  for (auto _ : state) {
    // A clear writes a row when it is first used: here all of them are.
    if (pass == Pass::Clear) {
      ClearImage();
      headless::Pixels(dst, nullptr, nullptr);
    }
    if (pass == Pass::ClearColor) SetClearColor(RgbColor(0, 0, 0));
    if (pass == Pass::PutOpaque || pass == Pass::PutSparse) PutImage(src, dst);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * w * h * 4);
}

template <Pass pass>
void BM_Pass(benchmark::State& state) {
  RunInPlatform(state, PassBody<pass>);
}

BENCHMARK(BM_Pass<Pass::Clear>)->Name("Pass/ClearImage")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Pass<Pass::ClearColor>)->Name("Pass/SetClearColor")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Pass<Pass::PutOpaque>)->Name("Pass/PutImageOpaque")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Pass<Pass::PutSparse>)->Name("Pass/PutImageSparse")->Unit(benchmark::kMicrosecond);

// Start-up with the shipped data: every step up to the title screen's first
// wait (the title screen's first frame), pictures, sounds and music loaded.
void StartUpBody(benchmark::State& state) {
  (void)state;
  headless::SetInputScript([](double) { headless::SetTimeLimit(0); });
  MainProgram();
}

void BM_StartUp(benchmark::State& state) {
  if (!fs::exists(fs::path(GAME_DIR) / "Duskvoyager.inf")) {
    state.SkipWithError("the shipped game folder has no configuration yet");
    return;
  }
  for (auto _ : state) RunInPlatform(state, StartUpBody);
}
BENCHMARK(BM_StartUp)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
