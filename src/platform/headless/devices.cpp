// devices.cpp -- the headless window, keyboard, mouse, pointer and message
// boxes: everything is recorded for the test, input comes from it.
#include <deque>
#include <set>
#include <string>
#include <vector>

#include "backend.h"
#include "headless.h"
#include "headless/headless_parts.h"

namespace {

// One shared State joins two sets of functions: those in backend record what the program shows and
// take its input, and those in headless let a test supply that input and read the record back. No
// call waits: an empty mouse queue gives false, and a box gets its answer inside the call. Nothing
// here locks, so both sides belong on one thread.
struct Devices {
  std::set<int> heldKeys;                // codes held now
  // Kept apart from heldKeys: dropping presses releases no key, and releasing a key leaves its
  // press noted.
  bool pressedSinceDrop = false;         // a key went down since DropKeyPresses
  std::deque<backend::MouseEvent> mouse; // queued, oldest first
  std::function<bool(const std::string&, const std::string&)> answer;  // Yes/No boxes; none: No
  std::vector<headless::BoxRecord> boxes;  // every box shown
  std::string title;
  bool fullScreen = false;
  bool cursorHidden = false;
  bool legacyShown = false;
  ImageHandle shown = 0;
  RECT clip{};  // last rectangle given to ClipCursor (all zero for none)
  int cursorX = 0;
  int cursorY = 0;
};
Devices State;

}  // namespace

namespace backend {

void SetWindowTitle(std::string_view title) { State.title = std::string(title); }
void SetFullScreen(bool stretched) { State.fullScreen = stretched; }
void HideMouseCursor() { State.cursorHidden = true; }

void ShowImage(ImageHandle image, bool legacyScreen) {
  State.shown = image;
  State.legacyShown = legacyScreen;
}

bool KeyHeld(int code) { return State.heldKeys.count(code) != 0; }
void DropKeyPresses() { State.pressedSinceDrop = false; }
bool KeyPressedSinceDrop() { return State.pressedSinceDrop; }

bool NextMouse(MouseEvent& event) {
  if (State.mouse.empty()) return false;
  event = State.mouse.front();
  State.mouse.pop_front();
  return true;
}

bool MessageBoxYesNo(std::string_view caption, std::string_view text) {
  std::string c(caption), t(text);
  // The answer function runs before the box is recorded, so MessageBoxes() does not yet list this
  // box while it decides.
  bool yes = State.answer ? State.answer(c, t) : false;
  State.boxes.push_back({c, t, true, yes});
  return yes;
}

void MessageBoxOk(std::string_view caption, std::string_view text) {
  State.boxes.push_back({std::string(caption), std::string(text), false, false});
}

int32_t ClipCursor(const RECT* rect) {
  // A null rectangle is stored as all zeros, replacing the last one.
  State.clip = rect ? *rect : RECT{};
  return 1;
}

int32_t SetCursorPos(int32_t x, int32_t y) {
  State.cursorX = x;
  State.cursorY = y;
  return 1;
}

}  // namespace backend

namespace headless {

void HoldKey(int code) {
  // insert reports whether the code was new, so holding a key already held counts as no second
  // press, even after DropKeyPresses.
  if (State.heldKeys.insert(code).second) State.pressedSinceDrop = true;
}
void ReleaseKey(int code) { State.heldKeys.erase(code); }
// A tap counts as a press but never enters heldKeys, so KeyHeld does not see it.
void TapKey(int) { State.pressedSinceDrop = true; }
void QueueMouseEvent(int x, int y, bool left, bool right) { State.mouse.push_back({x, y, left, right}); }

void SetMessageBoxAnswer(std::function<bool(const std::string& caption, const std::string& text)> answer) {
  State.answer = std::move(answer);
}
const std::vector<BoxRecord>& MessageBoxes() { return State.boxes; }

std::string WindowTitle() { return State.title; }
bool FullScreen() { return State.fullScreen; }
bool CursorHidden() { return State.cursorHidden; }
bool LegacyScreenShown() { return State.legacyShown; }
RECT LastClipRect() { return State.clip; }
int CursorX() { return State.cursorX; }
int CursorY() { return State.cursorY; }

// Drops the answer function too: Yes/No boxes answer No until a test sets one again.
void ResetDevices() { State = Devices{}; }

}  // namespace headless
