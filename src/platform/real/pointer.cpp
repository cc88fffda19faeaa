// pointer.cpp -- the two pointer calls of start-up on X11, through a display
// connection of the program thread's own: confinement by pointer barriers
// around the rectangle, and a warp of the pointer on the root window.
// The X server lifts the barriers when the program's connection closes.
#include <algorithm>
#include <vector>

#include "backend.h"

// After the game's headers: Xlib defines True and False as macros.
#include <X11/Xlib.h>
#include <X11/extensions/Xfixes.h>

namespace {

// Program thread only.
Display* gDisplay = nullptr;  // opened on first use
bool gTriedDisplay = false;
bool gHaveBarriers = false;  // the server has XFixes 5
std::vector<PointerBarrier> gBarriers;

Display* PointerDisplay() {
  if (!gTriedDisplay) {
    gTriedDisplay = true;
    gDisplay = XOpenDisplay(nullptr);
    int event = 0, error = 0, major = 0, minor = 0;
    if (gDisplay && XFixesQueryExtension(gDisplay, &event, &error) && XFixesQueryVersion(gDisplay, &major, &minor))
      gHaveBarriers = major >= 5;
  }
  return gDisplay;
}

void RemoveBarriers(Display* display) {
  for (PointerBarrier b : gBarriers) XFixesDestroyPointerBarrier(display, b);
  gBarriers.clear();
}

}  // namespace

namespace backend {

// Confines the pointer to left <= x < right, top <= y < bottom; nullptr frees it.
int32_t ClipCursor(const RECT* rect) {
  Display* display = PointerDisplay();
  if (!display || !gHaveBarriers) return 0;
  RemoveBarriers(display);
  if (!rect) {
    XFlush(display);
    return 1;
  }
  if (rect->right <= rect->left || rect->bottom <= rect->top) return 0;
  Window root = DefaultRootWindow(display);
  int left = rect->left, top = rect->top, right = rect->right, bottom = rect->bottom;
  // Four lines that nothing crosses; the pointer stays on the side it is on,
  // so first bring it inside.
  Window rootBack, child;
  int x = 0, y = 0, wx = 0, wy = 0;
  unsigned mask = 0;
  if (XQueryPointer(display, root, &rootBack, &child, &x, &y, &wx, &wy, &mask)) {
    int cx = std::clamp(x, left, right - 1), cy = std::clamp(y, top, bottom - 1);
    if (cx != x || cy != y) XWarpPointer(display, None, root, 0, 0, 0, 0, cx, cy);
  }
  gBarriers.push_back(XFixesCreatePointerBarrier(display, root, left, top, left, bottom, 0, 0, nullptr));
  gBarriers.push_back(XFixesCreatePointerBarrier(display, root, right, top, right, bottom, 0, 0, nullptr));
  gBarriers.push_back(XFixesCreatePointerBarrier(display, root, left, top, right, top, 0, 0, nullptr));
  gBarriers.push_back(XFixesCreatePointerBarrier(display, root, left, bottom, right, bottom, 0, 0, nullptr));
  XFlush(display);
  return 1;
}

int32_t SetCursorPos(int32_t x, int32_t y) {
  Display* display = PointerDisplay();
  if (!display) return 0;
  XWarpPointer(display, None, DefaultRootWindow(display), 0, 0, 0, 0, x, y);
  XFlush(display);
  return 1;
}

}  // namespace backend
