// platform_bench.cpp -- the per-frame hot paths of the image layer at 1280 x 720,
// each timed against a peer on the same buffers in the same run: pixman's OVER
// composite (premultiplied copies of the sources) for the blends, memset and
// memcpy of one frame for the clears and passes. Each row's time is ours; the
// counters give the peer's time and ours / peer.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <random>
#include <type_traits>
#include <vector>

#include "common/internal.h"
#include "fresh_start.h"
#include "platform/platform.h"

#if HAVE_PIXMAN
#include <pixman.h>
#endif

namespace {

constexpr int kW = 1280, kH = 720;

std::vector<Color>& Pixels(ImageHandle h) { return FindImage(h)->pixels; }

// A picture of size x size: a disc with a one-pixel soft edge on transparency,
// like the game's sprite pictures.
void DrawDisc(std::vector<Color>& px, int stride, int cx, int cy, double r, Color rgb) {
  for (int y = static_cast<int>(cy - r - 1); y <= cy + r + 1; ++y)
    for (int x = static_cast<int>(cx - r - 1); x <= cx + r + 1; ++x) {
      if (x < 0 || y < 0 || x >= stride || y * stride + x >= static_cast<int>(px.size())) continue;
      double d = std::hypot(x - cx, y - cy);
      double cover = std::clamp(r + 0.5 - d, 0.0, 1.0);
      if (cover > 0) px[static_cast<size_t>(y) * stride + x] = static_cast<Color>(cover * 255) << 24 | rgb;
    }
}

// The buffers every comparison runs on, made by each benchmark on its fresh
// program.
struct Frames {
  ImageHandle compose, sprites, stars, hud, screen, picture41, picture301;
  double spriteCoverage = 0;
};

Frames MakeFrames() {
  Frames f{};
  f.compose = NewImage(kW, kH, 32);
  f.sprites = NewImage(kW, kH, 32);
  f.stars = NewImage(kW, kH, 32);
  f.hud = NewImage(kW, kH, 32);
  f.screen = NewImage(kW, kH, 32);
  f.picture41 = NewImage(41, 41, 32);
  f.picture301 = NewImage(301, 301, 32);
  for (Color& p : Pixels(f.compose)) p = 0xFF000000;
  for (Color& p : Pixels(f.screen)) p = 0xFF000000;
  // Sprite layer: discs of sprite sizes until about 5% of the pixels are covered.
  std::mt19937 rng(12345);
  auto& sp = Pixels(f.sprites);
  size_t covered = 0;
  while (covered < sp.size() / 20) {
    DrawDisc(sp, kW, static_cast<int>(rng() % kW), static_cast<int>(rng() % kH), 8 + rng() % 25, rng() & 0xFFFFFF);
    covered = static_cast<size_t>(std::count_if(sp.begin(), sp.end(), [](Color c) { return c >> 24; }));
  }
  f.spriteCoverage = static_cast<double>(covered) / static_cast<double>(sp.size());
  // Star layer: opaque black with stars.
  auto& st = Pixels(f.stars);
  for (Color& p : st) p = 0xFF000000;
  for (int i = 0; i < 45; ++i) DrawDisc(st, kW, static_cast<int>(rng() % kW), static_cast<int>(rng() % kH), 4, 0x969696);
  for (Color& p : st) p |= 0xFF000000;
  // HUD layer: opaque black with a line of text, as before its transparent-colour pass.
  SetDestImage(f.hud);
  ClearImage();
  SetTextCursor(45, 47);
  PrintText("SHIELD: 5   LIVES: 3   SPECIAL: 2", true);
  DrawDisc(Pixels(f.picture41), 41, 20, 20, 19.5, 0x808080);
  DrawDisc(Pixels(f.picture301), 301, 150, 150, 149.5, 0xC04020);
  return f;
}

using Clock = std::chrono::steady_clock;

// Times one run of op: op's own measure when it returns one (to leave out
// its untimed preparation), else the whole call.
template <class Op>
double Seconds(Op& op) {
  auto t0 = Clock::now();
  if constexpr (std::is_void_v<decltype(op())>) {
    op();
    return std::chrono::duration<double>(Clock::now() - t0).count();
  } else {
    return std::chrono::duration<double>(op()).count();
  }
}

// Runs ours and the peer alternately; the row's time is ours.
template <class Ours, class Peer>
void Compare(benchmark::State& state, Ours ours, Peer peer) {
  double oursTotal = 0, peerTotal = 0;
  for (auto _ : state) {
    double o = Seconds(ours);
    state.SetIterationTime(o);
    oursTotal += o;
    peerTotal += Seconds(peer);
  }
  double n = static_cast<double>(state.iterations());
  state.counters["peer_us"] = peerTotal / n * 1e6;
  state.counters["ours/peer"] = oursTotal / peerTotal;
}

#if HAVE_PIXMAN
// A pixman image over our pixels (they are premultiplied where alpha is 255),
// or over a premultiplied copy of them that it keeps; freed with it, before
// the benchmark's fresh program frees our images.
class PixmanImage {
 public:
  PixmanImage(std::vector<Color>& px, int w, int h, bool premultiply = false) {
    Color* bits = px.data();
    if (premultiply) {
      copy_ = px;
      for (Color& c : copy_) {
        uint32_t a = c >> 24;
        auto m = [&](int shift) { return ((c >> shift & 0xFF) * a + 127) / 255 << shift; };
        c = a << 24 | m(16) | m(8) | m(0);
      }
      bits = copy_.data();
    }
    image_ = pixman_image_create_bits(PIXMAN_a8r8g8b8, w, h, bits, w * 4);
  }
  ~PixmanImage() { pixman_image_unref(image_); }
  PixmanImage(const PixmanImage&) = delete;
  PixmanImage& operator=(const PixmanImage&) = delete;
  pixman_image_t* get() const { return image_; }

 private:
  std::vector<Color> copy_;
  pixman_image_t* image_;
};

void Over(const PixmanImage& src, const PixmanImage& dst, int x, int y, int w, int h) {
  pixman_image_composite32(PIXMAN_OP_OVER, src.get(), nullptr, dst.get(), 0, 0, 0, 0, x, y, w, h);
}

void BM_SpriteLayerOver(benchmark::State& state) {
  FreshProgram fresh;
  Frames f = MakeFrames();
  PixmanImage src(Pixels(f.sprites), kW, kH, true), dst(Pixels(f.compose), kW, kH);
  Compare(state, [&] { PutImage(f.sprites, f.compose); }, [&] { Over(src, dst, 0, 0, kW, kH); });
  state.counters["opaque_share"] = f.spriteCoverage;
}
BENCHMARK(BM_SpriteLayerOver)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_OpaqueLayerOver(benchmark::State& state) {
  FreshProgram fresh;
  Frames f = MakeFrames();
  PixmanImage src(Pixels(f.stars), kW, kH, true), dst(Pixels(f.compose), kW, kH);
  Compare(state, [&] { PutImage(f.stars, f.compose); }, [&] { Over(src, dst, 0, 0, kW, kH); });
}
BENCHMARK(BM_OpaqueLayerOver)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_HudLayerOver(benchmark::State& state) {
  FreshProgram fresh;
  Frames f = MakeFrames();
  SetClearColor(RgbColor(0, 0, 0), f.hud);
  PixmanImage src(Pixels(f.hud), kW, kH, true), dst(Pixels(f.compose), kW, kH);
  Compare(state, [&] { PutImage(f.hud, f.compose); }, [&] { Over(src, dst, 0, 0, kW, kH); });
}
BENCHMARK(BM_HudLayerOver)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_FilledBoxHalfAlpha(benchmark::State& state) {
  FreshProgram fresh;
  Frames f = MakeFrames();
  PixmanImage dst(Pixels(f.screen), kW, kH);
  SetDestImage(f.screen);
  pixman_color_t black{0, 0, 0, 0x8080};
  pixman_rectangle16_t box{0, 0, kW, kH};
  Compare(
      state, [] { DrawLine(0, 0, kW - 1, kH - 1, RgbaColor(0, 0, 0, 128), LineKind::FilledBox); },
      [&] { pixman_image_fill_rectangles(PIXMAN_OP_OVER, dst.get(), &black, 1, &box); });
}
BENCHMARK(BM_FilledBoxHalfAlpha)->UseManualTime()->Unit(benchmark::kMicrosecond);

// A sprite picture of size x size drawn into a square on a transparent layer,
// as every frame draws its sprites after the layer's clear: at natural size,
// and scaled to a square of another size (pixman then takes a nearest-pixel
// transform).
void Square(benchmark::State& state, int size, int square) {
  FreshProgram fresh;
  Frames f = MakeFrames();
  const ImageHandle picture = size == 41 ? f.picture41 : f.picture301;
  std::vector<Color> layer(static_cast<size_t>(kW) * kH);
  PixmanImage src(Pixels(picture), size, size, true), dst(layer, kW, kH);
  if (square != size) {
    pixman_transform_t t;
    pixman_transform_init_scale(&t, pixman_double_to_fixed(double(size) / square),
                                pixman_double_to_fixed(double(size) / square));
    pixman_image_set_transform(src.get(), &t);
    pixman_image_set_filter(src.get(), PIXMAN_FILTER_NEAREST, nullptr, 0);
  }
  ImageHandle target = f.screen;
  std::vector<Color>& ours = Pixels(target);
  auto clear = [&](std::vector<Color>& px) {
    for (int y = 200; y < 200 + square; ++y) std::fill_n(&px[static_cast<size_t>(y) * kW + 400], square, 0);
  };
  Compare(
      state,
      [&] {
        clear(ours);
        clear(layer);
        auto t0 = Clock::now();
        PutImage(400, 200, 400 + square - 1, 200 + square - 1, picture, target);
        return Clock::now() - t0;
      },
      [&] {
        auto t0 = Clock::now();
        Over(src, dst, 400, 200, square, square);
        return Clock::now() - t0;
      });
}
void BM_Square41(benchmark::State& state) { Square(state, 41, 41); }
void BM_Square301(benchmark::State& state) { Square(state, 301, 301); }
void BM_Square41ScaledTo61(benchmark::State& state) { Square(state, 41, 61); }
void BM_Square301ScaledTo201(benchmark::State& state) { Square(state, 301, 201); }
BENCHMARK(BM_Square41)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Square301)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Square41ScaledTo61)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Square301ScaledTo201)->UseManualTime()->Unit(benchmark::kMicrosecond);
#endif

// A clear writes its rows when they are first used; here every row is, as
// when a whole layer is then drawn over.
void BM_ClearImage(benchmark::State& state) {
  FreshProgram fresh;
  Frames f = MakeFrames();
  SetDestImage(f.compose);
  static std::vector<Color> frame(static_cast<size_t>(kW) * kH);
  Compare(state, [&] {
    ClearImage();
    FindImage(f.compose);
  }, [] {
    std::memset(frame.data(), 0, frame.size() * sizeof(Color));
    benchmark::ClobberMemory();
  });
}
BENCHMARK(BM_ClearImage)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_SetClearColor(benchmark::State& state) {
  FreshProgram fresh;
  Frames f = MakeFrames();
  static std::vector<Color> frame(static_cast<size_t>(kW) * kH);
  Compare(state, [&] { SetClearColor(RgbColor(0, 0, 0), f.hud); }, [&] {
    std::memcpy(frame.data(), Pixels(f.hud).data(), frame.size() * sizeof(Color));
    benchmark::ClobberMemory();
  });
}
BENCHMARK(BM_SetClearColor)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_FrameCopy(benchmark::State& state) {
  FreshProgram fresh;
  Frames f = MakeFrames();
  static std::vector<Color> frame(static_cast<size_t>(kW) * kH);
  Compare(state, [&] { PutImage(f.compose, f.screen); }, [&] {
    std::memcpy(frame.data(), Pixels(f.compose).data(), frame.size() * sizeof(Color));
    benchmark::ClobberMemory();
  });
}
BENCHMARK(BM_FrameCopy)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
