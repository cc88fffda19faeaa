// input.cpp -- the held keys and the mouse event queue as the game reads them;
// the back end fills both.
#include "backend.h"
#include "common/internal.h"
#include "input.h"
#include "steps.h"

namespace {

// The mouse event NextMouseEvent took last; all zero before the first.
backend::MouseEvent CurrentMouse{};

}  // namespace

int16_t KeyDown(int code) {
  if (ErrorPending()) {
    EventCheck();
    return False;
  }
  int16_t held = Truth(backend::KeyHeld(code));
  EventCheck();
  return held;
}

int16_t NextMouseEvent() {
  if (ErrorPending()) {
    EventCheck();
    return False;
  }
  backend::MouseEvent event;
  bool taken = backend::NextMouse(event);
  if (taken) CurrentMouse = event;
  EventCheck();
  return Truth(taken);
}

int MouseX() { return CurrentMouse.x; }
int MouseY() { return CurrentMouse.y; }

int16_t MouseButton(int button) {
  if (button == 1) return Truth(CurrentMouse.left);
  if (button == 2) return Truth(CurrentMouse.right);
  return False;
}

void ResetInput() { CurrentMouse = backend::MouseEvent{}; }
