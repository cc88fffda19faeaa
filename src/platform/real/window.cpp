// window.cpp -- the window calls of the program thread. freeglut may only be
// used on the window thread, so each call leaves a request that the window
// thread carries out at its next presentation tick.
#include <GL/freeglut.h>

#include <mutex>
#include <string>

#include "backend.h"
#include "real.h"

namespace {

// What the program thread asked for and the window thread has not yet done.
struct Requests {
  bool titleChanged = false;
  std::string title;
  bool fullScreenChanged = false;
  bool fullScreen = false;
  bool hideCursor = false;
  bool sizeChanged = false;
  int width = 0;  // window size the displayed image asks for while windowed
  int height = 0;
};
std::mutex gRequestMutex;  // guards gRequests; held only to copy
Requests gRequests;
// Set with every request, so the window thread's tick costs nothing when idle.
std::atomic<bool> gRequestsPending{false};

// Window thread only: the state it has set up.
bool gFullScreen = false;
int gWindowedW = 0;
int gWindowedH = 0;
// Leaving full screen restores the old size whenever freeglut and the X
// server get to it, so the size the image asks for is asked again at each
// tick until the window has it, for a while.
int gResizeTicks = 0;
constexpr int kResizeTicks = 60;

template <class Change>
void Request(Change change) {
  {
    std::lock_guard<std::mutex> lock(gRequestMutex);
    change(gRequests);
  }
  gRequestsPending.store(true, std::memory_order_release);
}

}  // namespace

namespace real {

void RequestWindowSize(int width, int height) {
  Request([&](Requests& r) {
    r.sizeChanged = true;
    r.width = width;
    r.height = height;
  });
}

void ApplyWindowRequests() {
  if (gResizeTicks > 0) {
    --gResizeTicks;
    bool done = gFullScreen || (WindowWidth() == gWindowedW && WindowHeight() == gWindowedH);
    if (done) {
      gResizeTicks = 0;
    } else {
      glutReshapeWindow(gWindowedW, gWindowedH);
    }
  }
  if (!gRequestsPending.exchange(false, std::memory_order_acquire)) return;
  Requests todo;
  {
    std::lock_guard<std::mutex> lock(gRequestMutex);
    todo = gRequests;
    gRequests = Requests{};
  }
  if (todo.titleChanged) glutSetWindowTitle(todo.title.c_str());
  if (todo.hideCursor) glutSetCursor(GLUT_CURSOR_NONE);
  if (todo.sizeChanged) {
    gWindowedW = todo.width;
    gWindowedH = todo.height;
  }
  if (todo.fullScreenChanged && todo.fullScreen != gFullScreen) {
    gFullScreen = todo.fullScreen;
    if (gFullScreen) {
      glutFullScreen();
    } else {
      glutLeaveFullScreen();
      if (gWindowedW > 0) gResizeTicks = kResizeTicks;
      return;
    }
  }
  if (todo.sizeChanged && !gFullScreen) glutReshapeWindow(gWindowedW, gWindowedH);
}

}  // namespace real

namespace backend {

void SetWindowTitle(std::string_view title) {
  Request([&](Requests& r) {
    r.titleChanged = true;
    r.title.assign(title);
  });
}

void SetFullScreen(bool stretched) {
  Request([&](Requests& r) {
    r.fullScreenChanged = true;
    r.fullScreen = stretched;
  });
}

void HideMouseCursor() {
  Request([](Requests& r) { r.hideCursor = true; });
}

}  // namespace backend
