// keyboard.cpp -- the held-key list: freeglut's key callbacks on the window
// thread set and clear one flag per key code; the program thread reads them.
#include <GL/freeglut.h>

#include <vector>

#include "backend.h"
#include "input.h"
#include "real.h"

// After the game's headers: Xlib defines True and False as macros.
#include <GL/glx.h>
#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>

namespace {

// Codes of the modifier keys, in the same scan-code scheme as the others.
constexpr int kKeyLeftShift = 0x2A00;
constexpr int kKeyRightShift = 0x3600;
constexpr int kKeyCtrl = 0x1D00;
constexpr int kKeyAlt = 0x3800;

// One flag per key code (codes stay below 0x10000); written by the window
// thread, read by the program thread. A press is counted before its flag is
// set, and the flag is set with release and read with acquire: a key seen held
// is already in the count, so the key that leads to DropKeyPresses cannot
// count as the key pressed after it.
constexpr int kCodes = 0x10000;
std::atomic<bool> gHeld[kCodes];
// Counts key presses (modifiers alone do not count); the program thread
// compares it with the count it saw at DropKeyPresses.
std::atomic<unsigned> gPresses{0};
// Program thread only.
unsigned gPressesAtDrop = 0;

// --- Window thread only ---
// freeglut names no physical key, only what it typed under the modifiers of
// the moment: a held m repeats as 13 (Enter's code) once Ctrl goes down, and
// the key beside left Shift types < as Shift+comma does. So each key down is
// kept with the X keycodes that could have typed it, and the keyboard map
// tells which of them types what a later event brings.
Display* gDisplay = nullptr;
struct DownKey {
  int code;                        // the code it was pressed as, held until its release
  std::vector<unsigned> keycodes;  // empty when the map knows no key for it
};
std::vector<DownKey> gDownKeys;  // in the order pressed
// The server repeats only the last key pressed, and only while it is down:
// then it is gDownKeys.back().
bool gLastKeyRepeats = false;
// Modifier keys down: they do not repeat, and Shift or Ctrl going down does
// not stop another key's repeats.
bool gModifierDown[kCodes];

void SetHeld(int code, bool held) {
  if (code > 0 && code < kCodes) gHeld[code].store(held, std::memory_order_release);
}

// A character from freeglut's keyboard callback as a key code: printable keys
// and control characters by their code, Delete as the special key it is.
int CharacterCode(unsigned char key) { return key == 127 ? kKeyDelete : key; }

int SpecialCode(int key) {
  if (key >= GLUT_KEY_F1 && key <= GLUT_KEY_F10) return kKeyF1 + (key - GLUT_KEY_F1) * 0x100;
  switch (key) {
    case GLUT_KEY_F11: return kKeyF11;
    case GLUT_KEY_F12: return kKeyF12;
    case GLUT_KEY_LEFT: return kKeyLeft;
    case GLUT_KEY_UP: return kKeyUp;
    case GLUT_KEY_RIGHT: return kKeyRight;
    case GLUT_KEY_DOWN: return kKeyDown;
    case GLUT_KEY_PAGE_UP: return kKeyPageUp;
    case GLUT_KEY_PAGE_DOWN: return kKeyPageDown;
    case GLUT_KEY_HOME: return kKeyHome;
    case GLUT_KEY_END: return kKeyEnd;
    case GLUT_KEY_INSERT: return kKeyInsert;
    case GLUT_KEY_DELETE: return kKeyDelete;
    case GLUT_KEY_SHIFT_L: return kKeyLeftShift;
    case GLUT_KEY_SHIFT_R: return kKeyRightShift;
    case GLUT_KEY_CTRL_L:
    case GLUT_KEY_CTRL_R: return kKeyCtrl;
    case GLUT_KEY_ALT_L:
    case GLUT_KEY_ALT_R: return kKeyAlt;
    default: return 0;
  }
}

bool IsModifier(int code) {
  return code == kKeyLeftShift || code == kKeyRightShift || code == kKeyCtrl || code == kKeyAlt;
}

// The code of a key that types no character, by its keysym, as freeglut
// reports it (the keypad's keys too, with NumLock off).
int KeysymCode(KeySym sym) {
  if (sym >= XK_F1 && sym <= XK_F10) return kKeyF1 + static_cast<int>(sym - XK_F1) * 0x100;
  switch (sym) {
    case XK_F11: return kKeyF11;
    case XK_F12: return kKeyF12;
    case XK_Left: case XK_KP_Left: return kKeyLeft;
    case XK_Up: case XK_KP_Up: return kKeyUp;
    case XK_Right: case XK_KP_Right: return kKeyRight;
    case XK_Down: case XK_KP_Down: return kKeyDown;
    case XK_Prior: case XK_KP_Prior: return kKeyPageUp;
    case XK_Next: case XK_KP_Next: return kKeyPageDown;
    case XK_Home: case XK_KP_Home: return kKeyHome;
    case XK_End: case XK_KP_End: return kKeyEnd;
    case XK_Insert: case XK_KP_Insert: return kKeyInsert;
    case XK_Delete: case XK_KP_Delete: return kKeyDelete;
    default: return 0;
  }
}

// What the key with this keycode reports under an X modifier state.
int CodeTyped(unsigned keycode, unsigned state) {
  XKeyEvent event{};
  event.type = KeyPress;
  event.display = gDisplay;
  event.keycode = keycode;
  event.state = state;
  char text[8];
  KeySym sym = NoSymbol;
  int length = XLookupString(&event, text, sizeof text, &sym, nullptr);
  if (length == 1) return CharacterCode(static_cast<unsigned char>(text[0]));
  return length == 0 ? KeysymCode(sym) : 0;
}

// The X modifier states an event with freeglut's modifiers may have had.
// freeglut reports Shift, Ctrl and Alt as they were at the event, and Caps
// Lock as Shift too; the locks and the layout group are read as they are now,
// and AltGr, which freeglut does not report, may be down or not.
std::vector<unsigned> StatesOf(int modifiers) {
  unsigned state = 0;
  if (modifiers & GLUT_ACTIVE_SHIFT) state |= ShiftMask;
  if (modifiers & GLUT_ACTIVE_CTRL) state |= ControlMask;
  if (modifiers & GLUT_ACTIVE_ALT) state |= Mod1Mask;
  XkbStateRec keyboard{};
  if (gDisplay && XkbGetState(gDisplay, XkbUseCoreKbd, &keyboard) == Success)
    state |= keyboard.locked_mods | static_cast<unsigned>(XkbBuildCoreState(0, keyboard.group));
  std::vector<unsigned> states{state};
  if ((state & ShiftMask) && (state & LockMask)) states.push_back(state & ~ShiftMask);
  for (size_t i = 0, n = states.size(); i < n; ++i) states.push_back(states[i] ^ Mod5Mask);
  return states;
}

bool KeycodeTypes(unsigned keycode, int code, const std::vector<unsigned>& states) {
  for (unsigned state : states)
    if (CodeTyped(keycode, state) == code) return true;
  return false;
}

bool KeyTypes(const DownKey& key, int code, const std::vector<unsigned>& states) {
  for (unsigned keycode : key.keycodes)
    if (KeycodeTypes(keycode, code, states)) return true;
  return false;
}

std::vector<unsigned> KeycodesTyping(int code, const std::vector<unsigned>& states) {
  std::vector<unsigned> keycodes;
  int first = 0, last = -1;
  if (gDisplay) XDisplayKeycodes(gDisplay, &first, &last);
  for (int keycode = first; keycode <= last; ++keycode)
    if (KeycodeTypes(static_cast<unsigned>(keycode), code, states)) keycodes.push_back(static_cast<unsigned>(keycode));
  return keycodes;
}

bool CodeDown(int code) {
  for (const DownKey& key : gDownKeys)
    if (key.code == code) return true;
  return false;
}

void KeyPressed(int code) {
  if (code <= 0 || code >= kCodes) return;
  std::vector<unsigned> states = StatesOf(glutGetModifiers());
  if (gLastKeyRepeats && KeyTypes(gDownKeys.back(), code, states)) return;
  bool alreadyHeld = CodeDown(code);
  gDownKeys.push_back({code, KeycodesTyping(code, states)});
  gLastKeyRepeats = true;
  // Another key of the same code (the keypad's 7 beside the 7 held) adds no press.
  if (alreadyHeld || real::BoxTakesKey(code)) return;
  gPresses.fetch_add(1, std::memory_order_relaxed);
  SetHeld(code, true);
}

void KeyReleased(int code) {
  if (code <= 0 || code >= kCodes) return;
  std::vector<unsigned> states = StatesOf(glutGetModifiers());
  // The latest key that types the code now, else one pressed as it.
  auto released = gDownKeys.end();
  for (auto key = gDownKeys.rbegin(); key != gDownKeys.rend() && released == gDownKeys.end(); ++key)
    if (KeyTypes(*key, code, states)) released = std::prev(key.base());
  for (auto key = gDownKeys.rbegin(); key != gDownKeys.rend() && released == gDownKeys.end(); ++key)
    if (key->code == code) released = std::prev(key.base());
  if (released == gDownKeys.end()) {
    SetHeld(code, false);  // went down before the window had the keyboard
    return;
  }
  int heldCode = released->code;
  if (released == std::prev(gDownKeys.end())) gLastKeyRepeats = false;
  gDownKeys.erase(released);
  if (!CodeDown(heldCode)) SetHeld(heldCode, false);
}

void ModifierPressed(int code) {
  if (gModifierDown[code]) return;
  gModifierDown[code] = true;
  if (!real::BoxTakesKey(code)) SetHeld(code, true);
}

void ModifierReleased(int code) {
  gModifierDown[code] = false;
  SetHeld(code, false);
}

void OnKey(unsigned char key, int, int) { KeyPressed(CharacterCode(key)); }
void OnKeyUp(unsigned char key, int, int) { KeyReleased(CharacterCode(key)); }
void OnSpecial(int key, int, int) {
  int code = SpecialCode(key);
  IsModifier(code) ? ModifierPressed(code) : KeyPressed(code);
}
void OnSpecialUp(int key, int, int) {
  int code = SpecialCode(key);
  IsModifier(code) ? ModifierReleased(code) : KeyReleased(code);
}

}  // namespace

namespace real {

void RegisterKeyboardCallbacks(bool repeatsArePresses) {
  gDisplay = glXGetCurrentDisplay();
  // freeglut's repeat filter takes a release for a repeat when the key is down
  // again by the time it reads the release, and drops it with the next press
  // of any key: events read late lose presses. Repeats that come as presses
  // alone need no filter: a press that the last key pressed types is dropped here.
  if (!repeatsArePresses) glutIgnoreKeyRepeat(1);
  glutKeyboardFunc(OnKey);
  glutKeyboardUpFunc(OnKeyUp);
  glutSpecialFunc(OnSpecial);
  glutSpecialUpFunc(OnSpecialUp);
}

}  // namespace real

namespace backend {

bool KeyHeld(int code) { return code > 0 && code < kCodes && gHeld[code].load(std::memory_order_acquire); }

void DropKeyPresses() { gPressesAtDrop = gPresses.load(std::memory_order_acquire); }

bool KeyPressedSinceDrop() { return gPresses.load(std::memory_order_acquire) != gPressesAtDrop; }

}  // namespace backend
