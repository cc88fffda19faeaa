// present_bench.cpp -- what presenting costs: the program thread's copy of
// the displayed image into the frame buffers, and the window thread's upload
// and draw of one 1280 x 720 frame on the display's OpenGL (Xvfb's software
// renderer in CI). Needs an X display; says so and ends without one.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>

#include "platform.h"
#include "real/real.h"

#include <GL/glew.h>
#include <GL/freeglut.h>

namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 720;

// A displayed image with something on it.
void ShowPicture() {
  static ImageHandle picture = 0;
  if (picture) return;
  picture = NewImage(kWidth, kHeight, 32);
  SetScreen(picture);
  DrawLine(0, 0, kWidth / 2, kHeight / 2, RgbColor(200, 40, 40), LineKind::FilledBox);
}

// Program thread: the copy Poll and the waits make.
void BM_PublishFrame(benchmark::State& state) {
  ShowPicture();
  for (auto _ : state) real::PublishFrame(real::Publish::Now);
  state.SetBytesProcessed(state.iterations() * kWidth * kHeight * 4);
}
BENCHMARK(BM_PublishFrame)->Unit(benchmark::kMicrosecond);

// Window thread: a new frame uploaded, drawn stretched over the window, swapped.
void BM_PresentNewFrame(benchmark::State& state) {
  ShowPicture();
  for (auto _ : state) {
    state.PauseTiming();
    real::PublishFrame(real::Publish::Now);
    state.ResumeTiming();
    real::DrawWindow();
    glFinish();
  }
}
BENCHMARK(BM_PresentNewFrame)->Unit(benchmark::kMillisecond);

// Window thread: the same frame again (the game draws 30 frames a second, the
// window presents 60).
void BM_PresentSameFrame(benchmark::State& state) {
  ShowPicture();
  for (auto _ : state) {
    real::DrawWindow();
    glFinish();
  }
}
BENCHMARK(BM_PresentSameFrame)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  if (!std::getenv("DISPLAY")) {
    std::printf("present_bench: no X display (DISPLAY is not set); nothing measured\n");
    return 0;
  }
  benchmark::Initialize(&argc, argv);
  int glutArgc = 1;
  char name[] = "present_bench";
  char* glutArgv[] = {name, nullptr};
  glutInit(&glutArgc, glutArgv);
  glutInitDisplayMode(GLUT_RGBA | GLUT_DOUBLE);
  glutInitWindowSize(kWidth, kHeight);
  glutCreateWindow("present_bench");
  glutDisplayFunc([] {});
  real::InitPresentation();
  real::WindowResized(kWidth, kHeight);
  for (int i = 0; i < 10; ++i) glutMainLoopEvent();  // the window shows
  std::printf("framebuffer objects: %s\n", real::UsingFramebufferObjects() ? "yes" : "no");
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
