// keyboard.cpp -- the held-key list: freeglut's key callbacks on the window
// thread set and clear one flag per key code; the program thread reads them.
#include <GL/freeglut.h>

#include <cctype>
#include <cstring>

#include "backend.h"
#include "input.h"
#include "real.h"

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
// Window thread only: keys down now, those a message box took included. The
// server repeats a held key as further presses without releases (detectable
// auto-repeat); only the first press of a key counts.
bool gDown[kCodes];

// Shifted and control characters of the same key on a US layout, so that a
// key released or repeated with a different shift or control state than it
// was pressed with is still the key that was pressed. Enter, Tab and
// Backspace share codes with Ctrl+M, Ctrl+I and Ctrl+H and stay keys of their own.
constexpr const char* kShiftPairs = "1!2@3#4$5%6^7&8*9(0)-_=+[{]}\\|;:'\"`~,<.>/?";

void SetHeld(int code, bool held) {
  if (code <= 0 || code >= kCodes) return;
  if (!held) gDown[code] = false;
  gHeld[code].store(held, std::memory_order_release);
}

// Calls f with every code the key that produced c can carry, c first.
template <class F>
void ForEachCodeOfKey(int c, F f) {
  f(c);
  if (std::isalpha(c)) {
    f(std::tolower(c));
    f(std::toupper(c));
    int control = std::toupper(c) - '@';
    if (control != 8 && control != 9 && control != 13) f(control);
  } else if (c >= 1 && c <= 26 && c != 8 && c != 9 && c != 13) {
    f(c + '@');
    f(c + '`');
  } else if (const char* at = c > 0 && c < 128 ? std::strchr(kShiftPairs, c) : nullptr) {
    int i = static_cast<int>(at - kShiftPairs);
    f(kShiftPairs[i ^ 1]);
  }
}

void ReleaseCharacter(int c) {
  ForEachCodeOfKey(c, [](int code) { SetHeld(code, false); });
}

// A held key repeats with the shift and control state of the moment: a held
// a repeats as A once Shift goes down, and is no new press.
bool KeyOfCharacterDown(int c) {
  bool down = false;
  ForEachCodeOfKey(c, [&down](int code) { down = down || (code > 0 && code < kCodes && gDown[code]); });
  return down;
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

void Pressed(int code) {
  if (code <= 0 || code >= kCodes || gDown[code]) return;
  gDown[code] = true;
  if (real::BoxTakesKey(code)) return;
  if (!IsModifier(code)) gPresses.fetch_add(1, std::memory_order_relaxed);
  SetHeld(code, true);
}

void OnKey(unsigned char key, int, int) {
  if (!KeyOfCharacterDown(key)) Pressed(CharacterCode(key));
}
void OnKeyUp(unsigned char key, int, int) {
  if (key == 127) {
    SetHeld(kKeyDelete, false);
  } else {
    ReleaseCharacter(key);
  }
}
void OnSpecial(int key, int, int) { Pressed(SpecialCode(key)); }
void OnSpecialUp(int key, int, int) { SetHeld(SpecialCode(key), false); }

}  // namespace

namespace real {

void RegisterKeyboardCallbacks(bool repeatsArePresses) {
  // freeglut's repeat filter takes a release for a repeat when the key is down
  // again by the time it reads the release, and drops it with the next press
  // of any key: events read late lose presses. Repeats that come as presses
  // alone need no filter: a press of a key already down is dropped here.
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
