// keyboard.cpp -- the held-key list: freeglut's key callbacks on the window
// thread set and clear one flag per key code; the program thread reads them.
#include <GL/freeglut.h>

#include <algorithm>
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

// Keys that type no character: freeglut's number for each, the keysyms the
// keyboard map gives it (the keypad's with NumLock off) and its code.
struct SpecialKey {
  int glut;
  KeySym sym, keypadSym;
  int code;
};
constexpr SpecialKey kSpecialKeys[] = {
    {GLUT_KEY_F1, XK_F1, XK_F1, kKeyF1},
    {GLUT_KEY_F2, XK_F2, XK_F2, kKeyF2},
    {GLUT_KEY_F3, XK_F3, XK_F3, kKeyF3},
    {GLUT_KEY_F4, XK_F4, XK_F4, kKeyF4},
    {GLUT_KEY_F5, XK_F5, XK_F5, kKeyF5},
    {GLUT_KEY_F6, XK_F6, XK_F6, kKeyF6},
    {GLUT_KEY_F7, XK_F7, XK_F7, kKeyF7},
    {GLUT_KEY_F8, XK_F8, XK_F8, kKeyF8},
    {GLUT_KEY_F9, XK_F9, XK_F9, kKeyF9},
    {GLUT_KEY_F10, XK_F10, XK_F10, kKeyF10},
    {GLUT_KEY_F11, XK_F11, XK_F11, kKeyF11},
    {GLUT_KEY_F12, XK_F12, XK_F12, kKeyF12},
    {GLUT_KEY_LEFT, XK_Left, XK_KP_Left, kKeyLeft},
    {GLUT_KEY_UP, XK_Up, XK_KP_Up, kKeyUp},
    {GLUT_KEY_RIGHT, XK_Right, XK_KP_Right, kKeyRight},
    {GLUT_KEY_DOWN, XK_Down, XK_KP_Down, kKeyDown},
    {GLUT_KEY_PAGE_UP, XK_Prior, XK_KP_Prior, kKeyPageUp},
    {GLUT_KEY_PAGE_DOWN, XK_Next, XK_KP_Next, kKeyPageDown},
    {GLUT_KEY_HOME, XK_Home, XK_KP_Home, kKeyHome},
    {GLUT_KEY_END, XK_End, XK_KP_End, kKeyEnd},
    {GLUT_KEY_INSERT, XK_Insert, XK_KP_Insert, kKeyInsert},
    {GLUT_KEY_DELETE, XK_Delete, XK_KP_Delete, kKeyDelete},
    {GLUT_KEY_SHIFT_L, XK_Shift_L, XK_Shift_L, kKeyLeftShift},
    {GLUT_KEY_SHIFT_R, XK_Shift_R, XK_Shift_R, kKeyRightShift},
    {GLUT_KEY_CTRL_L, XK_Control_L, XK_Control_L, kKeyCtrl},
    {GLUT_KEY_CTRL_R, XK_Control_R, XK_Control_R, kKeyCtrl},
    {GLUT_KEY_ALT_L, XK_Alt_L, XK_Alt_L, kKeyAlt},
    {GLUT_KEY_ALT_R, XK_Alt_R, XK_Alt_R, kKeyAlt},
};

int SpecialCode(int key) {
  for (const SpecialKey& k : kSpecialKeys)
    if (k.glut == key) return k.code;
  return 0;
}

int KeysymCode(KeySym sym) {
  for (const SpecialKey& k : kSpecialKeys)
    if (k.sym == sym || k.keypadSym == sym) return k.code;
  return 0;
}

bool IsModifier(int code) {
  return code == kKeyLeftShift || code == kKeyRightShift || code == kKeyCtrl || code == kKeyAlt;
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
  auto latest = [](auto matches) {
    auto key = std::find_if(gDownKeys.rbegin(), gDownKeys.rend(), matches);
    return key == gDownKeys.rend() ? gDownKeys.end() : std::prev(key.base());
  };
  // The latest key that types the code now, else one pressed as it.
  auto released = latest([&](const DownKey& key) { return KeyTypes(key, code, states); });
  if (released == gDownKeys.end()) released = latest([&](const DownKey& key) { return key.code == code; });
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
