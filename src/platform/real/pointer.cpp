// pointer.cpp -- the two pointer calls of start-up on X11. The game gives
// both in its picture's pixels, as it gets mouse positions; the window thread
// maps them to the screen the way mouse positions are mapped back, and maps
// the rectangle again whenever the window or the shown picture changes (full
// screen is granted only after start-up has confined the pointer).
// Confinement is by pointer barriers on a display connection of the window
// thread's own, which also watches the window for another client destroying
// it. The X server lifts the barriers when the program's connection closes.
#include <algorithm>
#include <atomic>
#include <mutex>
#include <vector>

#include "backend.h"
#include "real.h"

// After the game's headers: Xlib defines True and False as macros.
#include <X11/Xlib.h>
#include <X11/extensions/Xfixes.h>

namespace {

// Right and bottom exclusive, as in a RECT.
struct Box {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
  bool operator==(const Box&) const = default;
};

// What the program thread asked for and the window thread has not yet done.
struct Requests {
  bool clipChanged = false;
  bool clipped = false;
  Box clip;  // picture pixels
  bool move = false;
  int x = 0;  // picture pixels
  int y = 0;
};
std::mutex gRequestMutex;  // guards gRequests; held only to copy
Requests gRequests;
std::atomic<bool> gRequestsPending{false};

// Set by the window thread before the program thread starts, then only read.
Display* gDisplay = nullptr;
bool gHaveBarriers = false;  // the server has XFixes 5
Window gWindow = 0;
int gScreenW = 0;  // the root window: what barriers and warps can reach
int gScreenH = 0;

// Window thread only: the confinement as asked for and as it stands.
bool gClipped = false;
Box gPictureClip;
Box gScreenClip;  // root coordinates of the barriers standing now
std::vector<PointerBarrier> gBarriers;
// What the standing barriers were mapped from.
struct Mapping {
  int originX = 0;  // the window's top-left corner on the root
  int originY = 0;
  int windowW = 0;
  int windowH = 0;
  int pictureW = 0;
  int pictureH = 0;
  bool operator==(const Mapping&) const = default;
};
Mapping gMapping;
bool gOriginKnown = false;

// Barriers run across the whole of X's 16-bit coordinates: one that ends at
// the rectangle's corner lets a move that starts at or passes the corner
// slip out.
constexpr int kFar = 32767;

long long CeilDiv(long long a, long long b) { return a >= 0 ? (a + b - 1) / b : -(-a / b); }

// The first window pixel that maps back to picture pixel p or beyond (the
// inverse of real::WindowToPicture), p outside the picture included.
long long ToWindow(long long p, int window, int picture) { return CeilDiv(p * window, picture); }

Box ToScreen(const Box& picture, const Mapping& m) {
  auto x = [&](int p) { return m.originX + ToWindow(p, m.windowW, m.pictureW); };
  auto y = [&](int p) { return m.originY + ToWindow(p, m.windowH, m.pictureH); };
  // Bounded by the screen, and never empty: a rectangle off screen holds
  // the pointer at the nearest edge.
  Box s;
  s.left = static_cast<int>(std::clamp<long long>(x(picture.left), 0, gScreenW - 1));
  s.top = static_cast<int>(std::clamp<long long>(y(picture.top), 0, gScreenH - 1));
  s.right = static_cast<int>(std::clamp<long long>(x(picture.right), s.left + 1, gScreenW));
  s.bottom = static_cast<int>(std::clamp<long long>(y(picture.bottom), s.top + 1, gScreenH));
  return s;
}

void Warp(int x, int y) { XWarpPointer(gDisplay, None, DefaultRootWindow(gDisplay), 0, 0, 0, 0, x, y); }

void RemoveBarriers() {
  for (PointerBarrier b : gBarriers) XFixesDestroyPointerBarrier(gDisplay, b);
  gBarriers.clear();
}

// Four lines that nothing crosses; the pointer stays on the side it is on,
// so first bring it inside.
void PutBarriers(const Box& s) {
  RemoveBarriers();
  Window root = DefaultRootWindow(gDisplay), rootBack, child;
  int x = 0, y = 0, wx = 0, wy = 0;
  unsigned mask = 0;
  if (XQueryPointer(gDisplay, root, &rootBack, &child, &x, &y, &wx, &wy, &mask)) {
    int cx = std::clamp(x, s.left, s.right - 1), cy = std::clamp(y, s.top, s.bottom - 1);
    if (cx != x || cy != y) Warp(cx, cy);
  }
  gBarriers.push_back(XFixesCreatePointerBarrier(gDisplay, root, s.left, -kFar, s.left, kFar, 0, 0, nullptr));
  gBarriers.push_back(XFixesCreatePointerBarrier(gDisplay, root, s.right, -kFar, s.right, kFar, 0, 0, nullptr));
  gBarriers.push_back(XFixesCreatePointerBarrier(gDisplay, root, -kFar, s.top, kFar, s.top, 0, 0, nullptr));
  gBarriers.push_back(XFixesCreatePointerBarrier(gDisplay, root, -kFar, s.bottom, kFar, s.bottom, 0, 0, nullptr));
  gScreenClip = s;
}

// The window's place on the root; it moves with full screen and with a
// window manager's frame.
void QueryOrigin(Mapping& m) {
  Window child;
  gOriginKnown = XTranslateCoordinates(gDisplay, gWindow, DefaultRootWindow(gDisplay), 0, 0, &m.originX,
                                       &m.originY, &child);
}

// Events of the own connection: true when the window may have moved. A
// destroyed window ends the program as closing it does.
bool WindowEvents() {
  bool moved = false;
  while (XPending(gDisplay)) {
    XEvent event;
    XNextEvent(gDisplay, &event);
    if (event.type == DestroyNotify && event.xdestroywindow.window == gWindow) {
      real::gWindowGone.store(true, std::memory_order_release);
    }
    if (event.type == ConfigureNotify || event.type == ReparentNotify) moved = true;
  }
  return moved;
}

// freeglut knows nothing of a window destroyed by another client: its draws
// and its own end name the window. Errors about the game's window therefore
// mean it is gone; any other error goes to the handler there was.
XErrorHandler gPreviousHandler = nullptr;
int OnXError(Display* display, XErrorEvent* error) {
  bool aboutWindow = error->resourceid == gWindow && (error->error_code == BadWindow || error->error_code == BadDrawable);
  if (aboutWindow || real::gWindowGone.load(std::memory_order_acquire)) {
    real::gWindowGone.store(true, std::memory_order_release);
    return 0;
  }
  return gPreviousHandler ? gPreviousHandler(display, error) : 0;
}

}  // namespace

namespace real {

void InitPointer(unsigned long window) {
  gWindow = window;
  gPreviousHandler = XSetErrorHandler(OnXError);
  gDisplay = XOpenDisplay(nullptr);
  if (!gDisplay) return;
  gScreenW = DisplayWidth(gDisplay, DefaultScreen(gDisplay));
  gScreenH = DisplayHeight(gDisplay, DefaultScreen(gDisplay));
  int event = 0, error = 0, major = 0, minor = 0;
  if (XFixesQueryExtension(gDisplay, &event, &error) && XFixesQueryVersion(gDisplay, &major, &minor))
    gHaveBarriers = major >= 5;
  XSelectInput(gDisplay, gWindow, StructureNotifyMask);
  XFlush(gDisplay);
}

void TrackPointer() {
  if (!gDisplay) return;
  bool moved = WindowEvents();
  if (gWindowGone.load(std::memory_order_acquire)) return;
  Requests todo;
  if (gRequestsPending.exchange(false, std::memory_order_acquire)) {
    std::lock_guard<std::mutex> lock(gRequestMutex);
    todo = gRequests;
    gRequests = Requests{};
  }
  Mapping m = gMapping;
  if (moved || !gOriginKnown) QueryOrigin(m);
  m.windowW = WindowWidth();
  m.windowH = WindowHeight();
  MappedPictureSize(m.pictureW, m.pictureH);
  bool remap = !(m == gMapping);
  gMapping = m;
  if (todo.clipChanged) {
    gClipped = todo.clipped;
    gPictureClip = todo.clip;
    if (!gClipped) RemoveBarriers();
  }
  if (gClipped && (todo.clipChanged || remap)) {
    Box s = ToScreen(gPictureClip, m);
    if (todo.clipChanged || !(s == gScreenClip)) PutBarriers(s);
  }
  if (todo.move) {
    long long x = m.originX + ToWindow(todo.x, m.windowW, m.pictureW);
    long long y = m.originY + ToWindow(todo.y, m.windowH, m.pictureH);
    Box bound = gClipped ? gScreenClip : Box{0, 0, gScreenW, gScreenH};
    Warp(static_cast<int>(std::clamp<long long>(x, bound.left, bound.right - 1)),
         static_cast<int>(std::clamp<long long>(y, bound.top, bound.bottom - 1)));
  }
  if (todo.clipChanged || todo.move || remap) XFlush(gDisplay);
}

}  // namespace real

namespace backend {

// Confines the pointer to left <= x < right, top <= y < bottom of the
// picture; nullptr frees it.
int32_t ClipCursor(const RECT* rect) {
  if (!gDisplay || !gHaveBarriers) return 0;
  if (rect && (rect->right <= rect->left || rect->bottom <= rect->top)) return 0;
  {
    std::lock_guard<std::mutex> lock(gRequestMutex);
    gRequests.clipChanged = true;
    gRequests.clipped = rect != nullptr;
    if (rect) gRequests.clip = Box{rect->left, rect->top, rect->right, rect->bottom};
  }
  gRequestsPending.store(true, std::memory_order_release);
  return 1;
}

// Moves the pointer to the picture point, inside the confinement.
int32_t SetCursorPos(int32_t x, int32_t y) {
  if (!gDisplay) return 0;
  {
    std::lock_guard<std::mutex> lock(gRequestMutex);
    gRequests.move = true;
    gRequests.x = x;
    gRequests.y = y;
  }
  gRequestsPending.store(true, std::memory_order_release);
  return 1;
}

}  // namespace backend
