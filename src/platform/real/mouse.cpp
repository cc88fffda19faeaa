// mouse.cpp -- the mouse event queue: every move and button change on the
// window thread queues the pointer in picture pixels with both buttons' states.
#include <GL/freeglut.h>

#include <atomic>
#include <cstdint>
#include <deque>
#include <mutex>

#include "backend.h"
#include "real.h"

namespace {

// Events not yet taken by the program thread; the oldest go when a game that
// never reads the queue lets it grow past the cap.
std::mutex gQueueMutex;  // guards gQueue; held only to push or pop
std::deque<backend::MouseEvent> gQueue;
constexpr size_t kMaxQueued = 8192;

// The shown picture's width in the high half, its height in the low half;
// 0 while nothing is shown.
std::atomic<uint64_t> gShownSize{0};

// Window thread only: the buttons as the last event left them.
bool gLeft = false;
bool gRight = false;

void Queue(int wx, int wy) {
  backend::MouseEvent event{};
  real::WindowToPicture(wx, wy, event.x, event.y);
  event.left = gLeft;
  event.right = gRight;
  std::lock_guard<std::mutex> lock(gQueueMutex);
  if (gQueue.size() >= kMaxQueued) gQueue.pop_front();
  gQueue.push_back(event);
}

void OnButton(int button, int state, int x, int y) {
  // The wheel and the middle button are no button changes of the game's.
  if (button != GLUT_LEFT_BUTTON && button != GLUT_RIGHT_BUTTON) return;
  bool down = state == GLUT_DOWN;
  if (down) {
    int px = 0, py = 0;
    real::WindowToPicture(x, y, px, py);
    if (real::BoxTakesClick(px, py)) return;
  }
  (button == GLUT_LEFT_BUTTON ? gLeft : gRight) = down;
  Queue(x, y);
}

void OnMove(int x, int y) { Queue(x, y); }

void OnWheel(int, int, int, int) {}

}  // namespace

namespace real {

void SetShownPictureSize(int width, int height) {
  gShownSize.store(static_cast<uint64_t>(width) << 32 | static_cast<uint32_t>(height), std::memory_order_relaxed);
}

void MappedPictureSize(int& width, int& height) {
  uint64_t shown = gShownSize.load(std::memory_order_relaxed);
  if (shown != 0) {
    width = static_cast<int>(shown >> 32);
    height = static_cast<int>(shown & 0xFFFFFFFFu);
  } else {
    PictureSize(width, height);
  }
}

void WindowToPicture(int wx, int wy, int& px, int& py) {
  int pw = 0, ph = 0;
  MappedPictureSize(pw, ph);
  // The picture is stretched over the whole window, so each axis scales alone.
  auto map = [](int w, int window, int picture) {
    long long p = static_cast<long long>(w) * picture / window;
    return static_cast<int>(p < 0 ? 0 : p >= picture ? picture - 1 : p);
  };
  px = map(wx, WindowWidth(), pw);
  py = map(wy, WindowHeight(), ph);
}

void RegisterMouseCallbacks() {
  glutMouseFunc(OnButton);
  glutMotionFunc(OnMove);
  glutPassiveMotionFunc(OnMove);
  glutMouseWheelFunc(OnWheel);
}

}  // namespace real

namespace backend {

bool NextMouse(MouseEvent& event) {
  std::lock_guard<std::mutex> lock(gQueueMutex);
  if (gQueue.empty()) return false;
  event = gQueue.front();
  gQueue.pop_front();
  return true;
}

}  // namespace backend
