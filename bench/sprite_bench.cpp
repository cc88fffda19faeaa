// sprite_bench.cpp -- the cost of one sprite frame at 1280 x 720 with 190
// active sprites (170 standing enemy ships of 41 x 41 to 301 x 301 pixels and
// 20 player shots), as a whole and pass by pass.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstring>
#include <utility>
#include <vector>

#include "core/Records.h"
#include "fresh_start.h"
#include "platform/headless.h"
#include "sprites/Kinds.h"
#include "sprites/SpriteDraw.h"

#ifdef HAVE_PIXMAN
#include <pixman.h>
#endif

namespace {

constexpr int W = 1280, H = 720;
constexpr int FirstShip = 21, LastShip = 190;

// A 64 x 64 picture with a black (transparent) border, like a ship's.
ImageHandle MakePicture() {
  ImageHandle p = NewImage(64, 64, 32);
  SetDestImage(p);
  DrawLine(0, 0, 63, 63, RgbColor(0, 0, 0), LineKind::FilledBox);
  DrawLine(8, 8, 55, 55, RgbColor(180, 90, 40), LineKind::FilledBox);
  SetClearColor(RgbColor(0, 0, 0), p);
  return p;
}

// Sizes spread evenly over 20 to 150; centres scattered over the screen by a
// fixed sequence, so every run draws the same frame.
BoundedArray<SpriteRecord, 0, 200> StartTable;
// Pixels of the ships' squares inside the screen: what a put or a box writes.
int64_t ShipPixels = 0;

// Built on a fresh program by every benchmark.
void BuildWorld() {
  ShipPixels = 0;
  MaxSprites = 200;
  Game.ScreenWidth = W;
  Game.ScreenHeight = H;
  ScreenImage = NewImage(W, H, 32);
  SpriteLayer = NewImage(W, H, 32);
  CollisionLayer = NewImage(W, H, 32);
  ImageHandle ship = MakePicture();
  for (int i = 1; i <= 8; ++i) EnemyShipImages(i) = ship;
  for (int i = 1; i <= 3; ++i) PlayerShipImages(i) = NewImage(64, 19, 32);
  LaserImage = NewImage(41, 3, 32);
  for (int i = 1; i <= 14; ++i) Explosion1Images(i) = ship;
  SetDestImage(SpriteLayer);

  uint32_t seed = 12345;
  auto next = [&seed](int n) {
    seed = seed * 1103515245u + 12345u;
    return static_cast<int>((seed >> 8) % static_cast<uint32_t>(n));
  };
  for (int slot = FirstShip; slot <= LastShip; ++slot) {
    int size = 20 + (slot - FirstShip) * 130 / (LastShip - FirstShip);
    int x = next(W), y = next(H);
    int64_t visibleW = std::min(W - 1, x + size) - std::max(0, x - size) + 1;
    int64_t visibleH = std::min(H - 1, y + size) - std::max(0, y - size) + 1;
    ShipPixels += visibleW * visibleH;
    SpawnSprite(static_cast<float>(x), static_cast<float>(y), 0, 0, "Ship3", static_cast<float>(size), 0, 0, 0, 0,
                static_cast<float>(slot), 1, 30000);
  }
  for (int shot = 1; shot <= 20; ++shot)
    SpawnSprite(static_cast<float>(next(W / 2)), static_cast<float>(next(H)), 20, 0, "Laser", 0, 0, 1, 1, 0, 1, 30, 0);
  Player1.PosX = 600;
  Player1.PosY = 350;
  Player1.Health = 5;
  Player1.Frame = 1;
  StartTable = Sprite;
}

// Every iteration starts from the same table: the shots fly off and damage
// the ships otherwise.
void RestoreTable() {
  Sprite = StartTable;
  Player1.Health = 5;
}

void BM_UpdateSprites(benchmark::State& state) {
  FreshProgram fresh;
  BuildWorld();
  for (auto _ : state) {
    RestoreTable();
    UpdateSprites();
  }
}
BENCHMARK(BM_UpdateSprites)->Unit(benchmark::kMicrosecond);

// The ships' pixels as screens' worth of overdraw, for reading the figures.
void BM_ShipPixelsPerScreen(benchmark::State& state) {
  FreshProgram fresh;
  BuildWorld();
  for (auto _ : state) benchmark::DoNotOptimize(ShipPixels);
  state.counters["screens"] = static_cast<double>(ShipPixels) / (W * H);
}
BENCHMARK(BM_ShipPixelsPerScreen)->Iterations(1);

// A clear writes each row when the frame first draws on it; here every row
// of both layers is filled in, which is what a frame with sprites on every
// row pays for its clears, inside its puts and boxes.
void BM_ClearTwoLayers(benchmark::State& state) {
  FreshProgram fresh;
  BuildWorld();
  for (auto _ : state) {
    SetDestImage(CollisionLayer);
    ClearImage();
    SetDestImage(SpriteLayer);
    ClearImage();
    headless::Pixels(CollisionLayer, nullptr, nullptr);
    headless::Pixels(SpriteLayer, nullptr, nullptr);
  }
  state.SetItemsProcessed(state.iterations() * 2 * W * H);
}
BENCHMARK(BM_ClearTwoLayers)->Unit(benchmark::kMicrosecond);

// The transparency pass as the frame makes it, on the freshly cleared layer:
// it changes the colour of the blank rows, and the clear's own fill of a row
// then writes transparent pixels.
void BM_TransparencyPass(benchmark::State& state) {
  FreshProgram fresh;
  BuildWorld();
  SetDestImage(SpriteLayer);
  for (auto _ : state) {
    ClearImage();
    SetClearColor(RgbColor(0, 0, 0));
  }
}
BENCHMARK(BM_TransparencyPass)->Unit(benchmark::kMicrosecond);

// The same pass over a layer whose every pixel is stored.
void BM_TransparencyPassStored(benchmark::State& state) {
  FreshProgram fresh;
  BuildWorld();
  SetDestImage(SpriteLayer);
  for (auto _ : state) SetClearColor(RgbColor(0, 0, 0));
  state.SetItemsProcessed(state.iterations() * W * H);
}
BENCHMARK(BM_TransparencyPassStored)->Unit(benchmark::kMicrosecond);

void BM_ScaledPuts(benchmark::State& state) {
  FreshProgram fresh;
  BuildWorld();
  SetDestImage(SpriteLayer);
  for (auto _ : state) {
    for (int slot = FirstShip; slot <= LastShip; ++slot) DrawInSquare(Sprite(slot), EnemyShipImages(3));
  }
  state.SetItemsProcessed(state.iterations() * ShipPixels);
}
BENCHMARK(BM_ScaledPuts)->Unit(benchmark::kMicrosecond);

// The boxes as the frame paints them on its cleared collision layer, which
// is only read at points until the next clear: opaque boxes wait there and
// the reads look them up, so no box pixel is written.
void BM_HitBoxes(benchmark::State& state) {
  FreshProgram fresh;
  BuildWorld();
  for (auto _ : state) {
    SetDestImage(CollisionLayer);
    ClearImage();
    for (int slot = FirstShip; slot <= LastShip; ++slot) {
      const SpriteRecord& s = Sprite(slot);
      PaintHitBox(s, RgbColor(s.ColR, s.ColG, s.ColB));
    }
  }
  state.SetItemsProcessed(state.iterations() * ShipPixels);
}
BENCHMARK(BM_HitBoxes)->Unit(benchmark::kMicrosecond);

// The same boxes written out, as when the layer is then used whole.
void BM_HitBoxesWritten(benchmark::State& state) {
  FreshProgram fresh;
  BuildWorld();
  for (auto _ : state) {
    for (int slot = FirstShip; slot <= LastShip; ++slot) {
      const SpriteRecord& s = Sprite(slot);
      PaintHitBox(s, RgbColor(s.ColR, s.ColG, s.ColB));
    }
    headless::Pixels(CollisionLayer, nullptr, nullptr);
  }
  state.SetItemsProcessed(state.iterations() * ShipPixels);
}
BENCHMARK(BM_HitBoxesWritten)->Unit(benchmark::kMicrosecond);

// Puts and boxes interleaved, ship by ship, onto freshly cleared layers: what
// the ships' steps do inside the frame.
void BM_ClearedDrawWithBoxes(benchmark::State& state) {
  FreshProgram fresh;
  BuildWorld();
  for (auto _ : state) {
    SetDestImage(CollisionLayer);
    ClearImage();
    SetDestImage(SpriteLayer);
    ClearImage();
    SetClearColor(RgbColor(0, 0, 0));
    for (int slot = FirstShip; slot <= LastShip; ++slot) DrawWithHitBox(Sprite(slot), EnemyShipImages(3));
  }
  state.SetItemsProcessed(state.iterations() * ShipPixels * 2);
}
BENCHMARK(BM_ClearedDrawWithBoxes)->Unit(benchmark::kMicrosecond);

// The three probes of the ship, each looking through the frame's pending boxes.
void BM_Probes(benchmark::State& state) {
  FreshProgram fresh;
  BuildWorld();
  SetDestImage(CollisionLayer);
  ClearImage();
  for (int slot = FirstShip; slot <= LastShip; ++slot) {
    const SpriteRecord& s = Sprite(slot);
    PaintHitBox(s, RgbColor(s.ColR, s.ColG, s.ColB));
  }
  for (auto _ : state) {
    SetSourceImage(CollisionLayer);
    for (auto [dx, dy] : {std::pair{31.0f, -3.0f}, {63.0f, 7.0f}, {31.0f, 18.0f}})
      benchmark::DoNotOptimize(BlueComponent(ReadPixel(Player1.PosX + dx, Player1.PosY + dy)));
    SetSourceImage(ScreenImage);
  }
}
BENCHMARK(BM_Probes)->Unit(benchmark::kNanosecond);

// The twenty shots' pass: picture, trace and a 21-pixel scan each.
void BM_ShotLoop(benchmark::State& state) {
  FreshProgram fresh;
  BuildWorld();
  for (auto _ : state) {
    state.PauseTiming();
    RestoreTable();
    state.ResumeTiming();
    for (CurSlot = 1; CurSlot <= 20; CurSlot = CurSlot + 1) StepLaser();
  }
}
BENCHMARK(BM_ShotLoop)->Unit(benchmark::kMicrosecond);

#ifdef HAVE_PIXMAN
// Peers for the two pixel-heavy passes: the same rectangles through pixman.
struct PixmanWorld {
  std::vector<uint32_t> layer = std::vector<uint32_t>(W * H);
  std::vector<uint32_t> picture = std::vector<uint32_t>(64 * 64, 0xFFB45A28);
  pixman_image_t* dst = pixman_image_create_bits(PIXMAN_a8r8g8b8, W, H, layer.data(), W * 4);
  pixman_image_t* src = pixman_image_create_bits(PIXMAN_a8r8g8b8, 64, 64, picture.data(), 64 * 4);
};

void BM_PixmanScaledPuts(benchmark::State& state) {
  FreshProgram fresh;
  BuildWorld();
  static PixmanWorld px;
  pixman_image_set_filter(px.src, PIXMAN_FILTER_NEAREST, nullptr, 0);
  for (auto _ : state) {
    for (int slot = FirstShip; slot <= LastShip; ++slot) {
      SpriteSquare q = SquareOf(Sprite(slot));
      int side = static_cast<int>(q.x2 - q.x1) + 1;
      pixman_transform_t t;
      pixman_transform_init_scale(&t, pixman_int_to_fixed(64) / side, pixman_int_to_fixed(64) / side);
      pixman_image_set_transform(px.src, &t);
      pixman_image_composite32(PIXMAN_OP_OVER, px.src, nullptr, px.dst, 0, 0, 0, 0, static_cast<int>(q.x1),
                               static_cast<int>(q.y1), side, side);
    }
  }
  state.SetItemsProcessed(state.iterations() * ShipPixels);
}
BENCHMARK(BM_PixmanScaledPuts)->Unit(benchmark::kMicrosecond);

void BM_PixmanBoxes(benchmark::State& state) {
  FreshProgram fresh;
  BuildWorld();
  static PixmanWorld px;
  pixman_color_t colour = {0xFFFF, 0xFFFF, 0x1500, 0xFFFF};
  for (auto _ : state) {
    for (int slot = FirstShip; slot <= LastShip; ++slot) {
      // pixman's solid fill does not clip to the image.
      SpriteSquare q = SquareOf(Sprite(slot));
      int x1 = std::max(0, static_cast<int>(q.x1)), y1 = std::max(0, static_cast<int>(q.y1));
      int x2 = std::min(W - 1, static_cast<int>(q.x2)), y2 = std::min(H - 1, static_cast<int>(q.y2));
      if (x1 > x2 || y1 > y2) continue;
      pixman_rectangle16_t r = {static_cast<int16_t>(x1), static_cast<int16_t>(y1),
                                static_cast<uint16_t>(x2 - x1 + 1), static_cast<uint16_t>(y2 - y1 + 1)};
      pixman_image_fill_rectangles(PIXMAN_OP_SRC, px.dst, &colour, 1, &r);
    }
  }
  state.SetItemsProcessed(state.iterations() * ShipPixels);
}
BENCHMARK(BM_PixmanBoxes)->Unit(benchmark::kMicrosecond);
#endif

}  // namespace
