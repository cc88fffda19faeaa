// real.h -- what the files of the real back end tell each other. Two threads
// meet here: the window thread (the process's main thread, inside freeglut's
// loop) and the program thread (all game code). Each function says which
// thread calls it.
#pragma once

#include <atomic>
#include <cstdint>
#include <vector>

namespace real {

// --- Ending (run.cpp) ------------------------------------------------------------
// Set once the window is gone (closed, or the loop returned); the program
// thread's next Poll ends the program.
extern std::atomic<bool> gWindowGone;

// --- Frames (frames.cpp) -----------------------------------------------------------
// A copy of the displayed image as the window thread shows it: opaque
// 0xAARRGGBB pixels, alpha ignored. An empty frame (width 0) shows black.
struct Frame {
  int width = 0;
  int height = 0;
  std::vector<uint32_t> pixels;
};
// Program thread: copies the displayed image into the free frame and makes it
// the newest one, unless it shows just what the last one did. At a wait (idle
// time) at most every 15 ms; at an event check between the game's steps only
// when nothing has looked at the picture for 33 ms, so a game that waits for
// its frames loses no time to the copy.
enum class Publish { Now, AtWait, AtPoll };
void PublishFrame(Publish when);
// Any thread: true while a frame handed over has not been taken.
bool FrameWaiting();
// Window thread: the newest complete frame if one came since the last call,
// else nullptr. The frame stays the window thread's until the next call.
const Frame* TakeNewestFrame();

// --- Presentation (present.cpp) -------------------------------------------------------
// Main thread, before the window and any other thread exist (setenv is not
// thread-safe): keeps Mesa's software renderer to few rendering threads.
void HoldSoftwareRendererThreads();
// Window thread: GLEW, the texture and the chosen path; after the window exists.
void InitPresentation();
// Window thread: the display callback: newest frame, box overlay, swap.
void DrawWindow();
// Window thread: true when a present would show something the last did not:
// a new frame, a box opened or closed, a reshaped window.
bool SomethingNewToShow();
// Window thread: size of the window in pixels, from the reshape callback.
void WindowResized(int width, int height);
// Window thread: the picture area that window pixels map to: the shown
// frame's size, or the window's own size while nothing is shown.
void PictureSize(int& width, int& height);
int WindowWidth();
int WindowHeight();
// True when the framebuffer-object path is in use.
bool UsingFramebufferObjects();

// --- Window requests (window.cpp) ----------------------------------------------------
// Program thread: the window size the displayed image asks for while windowed.
void RequestWindowSize(int width, int height);
// Window thread: carries out what the program thread asked for since the last call.
void ApplyWindowRequests();

// --- Input (keyboard.cpp, mouse.cpp) -------------------------------------------------
// Window thread: freeglut's input callbacks. repeatsArePresses: the server
// sends a held key's repeats as presses alone (detectable auto-repeat).
void RegisterKeyboardCallbacks(bool repeatsArePresses);
void RegisterMouseCallbacks();
// Program thread: the size of the image just given to be shown (0 x 0 for
// none). Events map to it at once, before its first frame is drawn, so a
// move right after a change of screen lands in the new picture's pixels.
void SetShownPictureSize(int width, int height);
// Window thread: the picture size that window pixels map to, the shown
// image's as soon as it is given.
void MappedPictureSize(int& width, int& height);
// Window thread: an event position in window pixels to picture pixels.
void WindowToPicture(int wx, int wy, int& px, int& py);

// --- Pointer (pointer.cpp) -------------------------------------------------------------
// Main thread, after the window exists and before the program thread starts:
// the pointer's own display connection, watching the window.
void InitPointer(unsigned long window);
// Window thread, at each presentation tick: carries out the pointer calls,
// keeps the confinement on the picture as window and picture change, and
// notices a window destroyed from outside (gWindowGone).
void TrackPointer();

// --- Message boxes (boxes.cpp) -------------------------------------------------------
// Window thread: a key or a click for the open box; false when no box is open
// (the input then goes to the game).
bool BoxTakesKey(int code);
bool BoxTakesClick(int px, int py);
// Window thread: the box picture and its top-left corner in picture pixels,
// centred on a picture of the given size; false when no box is open. The
// pixels are copied only when changed is set (first call after a new box).
bool BoxOverlay(int pictureW, int pictureH, std::vector<uint32_t>& pixels, int& w, int& h, int& x, int& y,
                bool& changed);
// Any thread: how many times a box has opened or closed so far.
long BoxChanges();
// Main thread: wakes a program thread that waits for an answer (the window is gone).
void WakeBoxWaiter();

// --- Sound device (voices.cpp) -----------------------------------------------------------
// Main thread, before the program thread starts and after it has ended.
void OpenSoundDevice();
void CloseSoundDevice();

// --- Presentation figures (present.cpp, frames.cpp), for the stand-in's report ---
struct PresentStats {
  long publishes = 0;         // frames copied by the program thread
  double publishMs = 0;       // program-thread milliseconds spent copying
  long pollPublishes = 0;     // of them, copies between the game's steps rather than in waits
  double pollPublishMs = 0;
  long presents = 0;          // frames drawn by the window thread
  long uploads = 0;           // of them, with a new frame uploaded
  double uploadDrawMs = 0;    // window-thread milliseconds spent uploading, drawing, swapping
  double firstPresentMs = 0;  // clock of the first and last present
  double lastPresentMs = 0;
};
// Any thread: the figures so far.
PresentStats CurrentPresentStats();
// The program thread's share of them (frames.cpp).
void ProgramPresentStats(PresentStats& stats);

}  // namespace real
