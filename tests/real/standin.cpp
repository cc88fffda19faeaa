// standin.cpp -- a small program on the real back end that stands in for the
// game in the X tests: it shows a known picture, echoes keys and mouse events
// to its output and into its picture, and on command key plays a sound,
// raises an error, shows a box of known text, draws straight onto the
// displayed image, shows a run of pictures, switches to the legacy screen or
// ends.
//
// Output lines: "ready", "key <code> down|up", "mouse <x> <y> <left> <right>",
// "continued", "box answered", "sound <handle>", "clipped <result>",
// "moved <result>", "legacy", "stats ...", "animated".
#include <cstdio>
#include <vector>

#include "backend.h"
#include "common/internal.h"
#include "platform.h"
#include "real/real.h"
#include "run.h"

namespace {

constexpr int kWidth = 640;  // half the test screen, so the picture is stretched twice
constexpr int kHeight = 360;

ImageHandle gPicture = 0;  // the displayed image
ImageHandle gCanvas = 0;   // drawn off screen, then copied whole, as the game does
SoundHandle gTone = 0;
int gMouseX = -1;  // last mouse event, drawn as a marker
int gMouseY = -1;
// Pictures in the run that a command shows, each unlike the one before.
constexpr int kRunPictures = 60;

// Every code the game could ask for.
std::vector<int> WatchedKeys() {
  std::vector<int> codes;
  for (int c = 1; c < 256; ++c) codes.push_back(c);
  for (int c : {kKeyF1, kKeyF2, kKeyF3, kKeyF4, kKeyF5, kKeyF6, kKeyF7, kKeyF8, kKeyF9, kKeyF10, kKeyF11,
                kKeyF12, kKeyUp, kKeyDown, kKeyLeft, kKeyRight, kKeyHome, kKeyEnd, kKeyPageUp, kKeyPageDown,
                kKeyInsert, kKeyDelete, 0x2A00, 0x3600, 0x1D00, 0x3800})
    codes.push_back(c);
  return codes;
}

void Say(const char* format, int a = 0, int b = 0, int c = 0, int d = 0) {
  std::printf(format, a, b, c, d);
  std::printf("\n");
  std::fflush(stdout);
}

// Four quadrants red, green, blue, white; a grey square in the middle that
// turns yellow while a key is held; a magenta marker at the mouse; an orange
// bar along the top, bar pixels long.
void DrawPicture(bool keyHeld, int bar = 0) {
  SetDestImage(gCanvas);
  DrawLine(0, 0, kWidth / 2 - 1, kHeight / 2 - 1, RgbColor(255, 0, 0), LineKind::FilledBox);
  DrawLine(kWidth / 2, 0, kWidth - 1, kHeight / 2 - 1, RgbColor(0, 255, 0), LineKind::FilledBox);
  DrawLine(0, kHeight / 2, kWidth / 2 - 1, kHeight - 1, RgbColor(0, 0, 255), LineKind::FilledBox);
  DrawLine(kWidth / 2, kHeight / 2, kWidth - 1, kHeight - 1, RgbColor(255, 255, 255), LineKind::FilledBox);
  Color middle = keyHeld ? RgbColor(255, 255, 0) : RgbColor(128, 128, 128);
  DrawLine(kWidth / 2 - 20, kHeight / 2 - 20, kWidth / 2 + 19, kHeight / 2 + 19, middle, LineKind::FilledBox);
  if (gMouseX >= 0) DrawLine(gMouseX - 2, gMouseY - 2, gMouseX + 2, gMouseY + 2, RgbColor(255, 0, 255), LineKind::FilledBox);
  if (bar > 0) DrawLine(0, 24, bar - 1, 27, RgbColor(255, 128, 0), LineKind::FilledBox);
  SetTextCursor(1, 1);
  PrintText("Stand-in", false);
  PutImage(gCanvas, gPicture);
}

void PrintStats() {
  real::PresentStats s = real::CurrentPresentStats();
  double seconds = (s.lastPresentMs - s.firstPresentMs) / 1000.0;
  std::printf(
      "stats publishes=%ld publish_ms=%.3f between_steps=%ld between_steps_ms=%.3f presents=%ld uploads=%ld "
      "upload_draw_ms=%.3f seconds=%.2f fbo=%d\n",
      s.publishes, s.publishMs, s.pollPublishes, s.pollPublishMs, s.presents, s.uploads, s.uploadDrawMs, seconds,
      real::UsingFramebufferObjects() ? 1 : 0);
  std::fflush(stdout);
}

// Until the window has taken the picture handed over, for at most 100 ms: a
// window thread that a loaded machine holds back past the next picture would
// otherwise skip one, as it should in a game.
void WaitUntilTaken() {
  for (int ms = 0; ms < 100 && real::FrameWaiting(); ++ms) Delay(0.001);
}

// On the legacy screen: echo input until c ends the program.
[[noreturn]] void LegacyScreen(const std::vector<int>& keys, std::vector<bool>& held) {
  SetFullScreen(FullScreenMode::Off);
  SetScreen(kLegacyScreen);
  SetColor(14, 4);
  PrintText("Legacy screen", true);
  Say("legacy");
  for (;;) {
    FrameLimit(30);
    while (NextMouseEvent()) Say("mouse %d %d %d %d", MouseX(), MouseY(), MouseButton(1), MouseButton(2));
    for (size_t i = 0; i < keys.size(); ++i) {
      bool now = KeyDown(keys[i]) != 0;
      if (now == held[i]) continue;
      held[i] = now;
      Say(now ? "key %d down" : "key %d up", keys[i]);
      if (now && keys[i] == 'c') EndProgram();
    }
  }
}

void StandIn() {
  HideMouseCursor();
  SetFullScreen(FullScreenMode::Stretched);
  SetWindowTitle("Stand-in 0.1  ");
  gPicture = NewImage(kWidth, kHeight, 32);
  gCanvas = NewImage(kWidth, kHeight, 32);
  SetScreen(gPicture);
  gTone = OpenSound("tone.wav");
  std::vector<int> keys = WatchedKeys();
  std::vector<bool> held(keys.size(), false);
  DrawPicture(false);
  Say("ready");
  for (;;) {
    FrameLimit(30);
    while (NextMouseEvent()) {
      gMouseX = MouseX();
      gMouseY = MouseY();
      Say("mouse %d %d %d %d", gMouseX, gMouseY, MouseButton(1), MouseButton(2));
    }
    bool anyHeld = false;
    for (size_t i = 0; i < keys.size(); ++i) {
      bool now = KeyDown(keys[i]) != 0;
      anyHeld = anyHeld || now;
      if (now == held[i]) continue;
      held[i] = now;
      Say(now ? "key %d down" : "key %d up", keys[i]);
      if (!now) continue;
      switch (keys[i]) {
        case 'e':  // before any error handler: the Yes/No box
          RaiseError(5);
          EventCheck();
          Say("continued");
          break;
        case 'k':
          CriticalError(11);
        case 'w':  // two lines too long for a box, one of them every printable character
          backend::MessageBoxOk("Unhandled Error #62",
                                "Line: 16 (in Config.cpp)\nInput past end of file\n"
                                "Duskvoyager.inf holds the screen size, the screen mode, the designer mode and "
                                "the first stage: put it back, or play on with the defaults.\n"
                                "ABCDEFGHIJKLMNOPQRSTUVWXYZ abcdefghijklmnopqrstuvwxyz 0123456789 "
                                "!\"#$%&'()*+,-./:;<=>?@[\\]^_`{|}~");
          Say("box answered");
          break;
        case 's':
          PlaySound(gTone);
          Say("sound %d", gTone);
          break;
        case 'g':  // straight onto the displayed image, shown during the wait
          SetDestImage(gPicture);
          DrawLine(0, 0, kWidth - 1, kHeight - 1, RgbColor(0, 255, 255), LineKind::FilledBox);
          Say("cyan");
          Delay(2);
          break;
        case 'p': {  // the pointer calls as start-up finds them
          uintptr_t user32 = OpenDynamicLibrary("User32.dll");
          auto clip = reinterpret_cast<ClipCursorFn>(FindLibraryFunction(user32, "ClipCursor"));
          RECT rect{100, 100, 300, 200};
          Say("clipped %d", clip(&rect));
          break;
        }
        case 'm': {
          uintptr_t user32 = OpenDynamicLibrary("User32.dll");
          auto move = reinterpret_cast<SetCursorPosFn>(FindLibraryFunction(user32, "SetCursorPos"));
          Say("moved %d", move(150, 150));
          break;
        }
        case 'a':  // the figures, the run (the bar growing), idle time, the figures
          Delay(0.2);
          PrintStats();
          for (int n = 1; n <= kRunPictures; ++n) {
            // A whole frame time each: a frame limit that catches up after
            // a late frame would hand two over too close for the window.
            Delay(1.0 / 30);
            WaitUntilTaken();
            DrawPicture(false, 4 * n);
          }
          Delay(0.5);
          PrintStats();
          Say("animated");
          break;
        case 'l':
          LegacyScreen(keys, held);
        case 'x':
          PrintStats();
          ExitProgram();
      }
    }
    DrawPicture(anyHeld);
  }
}

}  // namespace

int main() { return RunProgram(StandIn); }
