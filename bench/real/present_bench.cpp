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

ImageHandle gPicture = 0;  // the displayed image

// A displayed image with something on it.
void ShowPicture() {
  if (gPicture) return;
  gPicture = NewImage(kWidth, kHeight, 32);
  SetScreen(gPicture);
  DrawLine(0, 0, kWidth / 2, kHeight / 2, RgbColor(200, 40, 40), LineKind::FilledBox);
}

// A new picture, unlike the last one handed over in its last pixel only: the
// comparison with it reads the whole picture.
void ChangePicture() {
  static int n = 0;
  SetDestImage(gPicture);
  DrawLine(kWidth - 1, kHeight - 1, kWidth - 1, kHeight - 1, RgbColor(0, 0, ++n & 1 ? 255 : 0), LineKind::FilledBox);
}

// Program thread: the copy Poll and the waits make of a new picture.
void BM_PublishFrame(benchmark::State& state) {
  ShowPicture();
  for (auto _ : state) {
    state.PauseTiming();
    ChangePicture();
    state.ResumeTiming();
    real::PublishFrame(real::Publish::Now);
  }
  state.SetBytesProcessed(state.iterations() * kWidth * kHeight * 4);
}
BENCHMARK(BM_PublishFrame)->Unit(benchmark::kMicrosecond);

// Program thread: what a wait costs that finds the picture unchanged.
void BM_PublishSameFrame(benchmark::State& state) {
  ShowPicture();
  real::PublishFrame(real::Publish::Now);
  for (auto _ : state) real::PublishFrame(real::Publish::Now);
  state.SetBytesProcessed(state.iterations() * kWidth * kHeight * 4);
}
BENCHMARK(BM_PublishSameFrame)->Unit(benchmark::kMicrosecond);

// Window thread: a new frame uploaded, drawn stretched over the window, swapped.
// Each one handed over is shown: the window's uploads keep step with the
// program's publishes.
void BM_PresentNewFrame(benchmark::State& state) {
  ShowPicture();
  real::PresentStats before = real::CurrentPresentStats();
  for (auto _ : state) {
    state.PauseTiming();
    ChangePicture();
    real::PublishFrame(real::Publish::Now);
    state.ResumeTiming();
    real::DrawWindow();
    glFinish();
  }
  real::PresentStats after = real::CurrentPresentStats();
  long published = after.publishes - before.publishes, shown = after.uploads - before.uploads;
  state.counters["published"] = static_cast<double>(published);
  state.counters["shown"] = static_cast<double>(shown);
  if (shown != published) state.SkipWithError("a frame handed over was not shown");
}
BENCHMARK(BM_PresentNewFrame)->Unit(benchmark::kMillisecond);

// Window thread: the same frame again, as for a window uncovered.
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
  real::HoldSoftwareRendererThreads();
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
