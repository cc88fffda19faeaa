// run.cpp -- the process's two threads: the window and freeglut's loop on the
// main thread, presenting about 60 times a second, and the program on a
// thread of its own. The program's end leaves the loop; the window's end ends
// the program at its next event check.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

#include "backend.h"
#include "real.h"
#include "run.h"
#include "steps.h"

// After the game's headers: Xlib defines True and False as macros.
#include <GL/glew.h>
#include <GL/freeglut.h>
#include <GL/glx.h>
#include <X11/XKBlib.h>
#include <X11/Xlib.h>

namespace real {

std::atomic<bool> gWindowGone{false};

}  // namespace real

namespace {

void (*gEntry)() = nullptr;  // the program, run on the program thread
// Set by the program thread when its entry has ended; the window thread then
// leaves the loop.
std::atomic<bool> gProgramDone{false};
// When the next presentation is due, on the window thread's clock: advanced
// by whole periods so that the rate holds however the timer rounds.
double gNextTickMs = 0;
constexpr double kTickMs = 1000.0 / 60.0;
// How long a program thread that ignores the window's end may take to finish.
constexpr auto kProgramEndGrace = std::chrono::seconds(3);
// The window as Xlib knows it, on freeglut's own connection (window thread
// only), and whether it has been given the keyboard.
Display* gXDisplay = nullptr;
GLXDrawable gXWindow = 0;
bool gFocused = false;

// A full-screen game takes the keyboard once its window shows; without a
// window manager keys would otherwise go to whatever lies under the pointer.
void TakeFocus() {
  XWindowAttributes attributes{};
  if (!gXDisplay || !gXWindow || !XGetWindowAttributes(gXDisplay, gXWindow, &attributes)) return;
  if (attributes.map_state != IsViewable) return;
  XSetInputFocus(gXDisplay, gXWindow, RevertToParent, CurrentTime);
  gFocused = true;
}

void RunEntry() {
  try {
    gEntry();
  } catch (const ProgramEnd&) {
  }
  gProgramDone.store(true, std::memory_order_release);
}

void Tick(int) {
  real::TrackPointer();
  // After the window is gone no freeglut call may name it.
  if (gProgramDone.load(std::memory_order_acquire) || real::gWindowGone.load(std::memory_order_acquire)) {
    glutLeaveMainLoop();
    return;
  }
  real::ApplyWindowRequests();
  if (!gFocused) TakeFocus();
  // Redrawing an unchanged picture would cost a software renderer as much as
  // a new one; freeglut itself redraws a window uncovered.
  if (real::SomethingNewToShow()) glutPostRedisplay();
  double now = backend::NowMs();
  gNextTickMs += kTickMs;
  if (gNextTickMs < now) gNextTickMs = now;  // fell behind: go on from now rather than catch up
  glutTimerFunc(static_cast<unsigned>(gNextTickMs - now), Tick, 0);
}

void OnReshape(int width, int height) { real::WindowResized(width, height); }

void OnClose() { real::gWindowGone.store(true, std::memory_order_release); }

}  // namespace

int RunProgram(void (*entry)()) {
  real::HoldSoftwareRendererThreads();
  int argc = 1;
  char name[] = "duskvoyager";
  char* argv[] = {name, nullptr};
  glutInit(&argc, argv);
  glutSetOption(GLUT_ACTION_ON_WINDOW_CLOSE, GLUT_ACTION_GLUTMAINLOOP_RETURNS);
  glutInitDisplayMode(GLUT_RGBA | GLUT_DOUBLE);
  glutInitWindowSize(1280, 720);
  // Without a window manager full screen keeps the window where it was made;
  // anywhere else its last rows and columns would lie off screen.
  glutInitWindowPosition(0, 0);
  glutCreateWindow("Duskvoyager");
  real::InitPresentation();
  gXDisplay = glXGetCurrentDisplay();
  gXWindow = glXGetCurrentDrawable();
  real::InitPointer(gXWindow);
  glutDisplayFunc(real::DrawWindow);
  glutReshapeFunc(OnReshape);
  glutCloseFunc(OnClose);
  // freeglut tells a key's repeat from its release by whether the key is
  // still down when it reads the event; read late (a busy window thread), it
  // guesses wrong both ways. Detectable auto-repeat sends repeats as presses
  // alone, which the keyboard drops; where the server refuses it, freeglut's
  // guess stays.
  Bool detectable = False;
  if (gXDisplay) XkbSetDetectableAutoRepeat(gXDisplay, True, &detectable);
  real::RegisterKeyboardCallbacks(detectable);
  real::RegisterMouseCallbacks();
  real::OpenSoundDevice();

  gEntry = entry;
  std::thread program(RunEntry);
  gNextTickMs = backend::NowMs();
  glutTimerFunc(0, Tick, 0);
  glutMainLoop();

  real::gWindowGone.store(true, std::memory_order_release);
  real::WakeBoxWaiter();
  auto deadline = std::chrono::steady_clock::now() + kProgramEndGrace;
  while (!gProgramDone.load(std::memory_order_acquire)) {
    if (std::chrono::steady_clock::now() > deadline) {
      // A program stuck outside the event checks: end without waiting for it
      // (the process's end closes the sound device too).
      std::fflush(nullptr);
      std::_Exit(0);
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  program.join();
  real::CloseSoundDevice();
  return 0;
}
