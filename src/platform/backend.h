// backend.h -- what each back end provides to the shared platform code: the
// clock and waits, the window and presentation, input, message boxes, the
// pointer and the sound device. One back end is linked into each program:
// headless/ (memory, virtual clock, scripted input) or real/ (freeglut,
// OpenGL, OpenAL). Only platform code includes this header.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "image.h"
#include "user32.h"

namespace backend {

// --- Clock -----------------------------------------------------------------
// Milliseconds on a monotonic clock; only differences matter.
double NowMs();
// Holds the program thread until NowMs() >= ms (the headless clock just jumps).
void WaitUntil(double ms);
// Seconds since local midnight.
double SecondsSinceMidnight();

// Called at every event check: lets the back end present, take input, and
// notice a closed window (it may throw ProgramEnd{WindowClosed}).
void Poll();

// --- Window ----------------------------------------------------------------
void SetWindowTitle(std::string_view title);
void SetFullScreen(bool stretched);
void HideMouseCursor();
// The image to present from now on (the legacy screen is an image too, shown
// in a 640 x 480 window).
void ShowImage(ImageHandle image, bool legacyScreen);

// --- Input -----------------------------------------------------------------
struct MouseEvent {
  int x;  // pixels of the displayed image
  int y;
  bool left;
  bool right;
};
bool KeyHeld(int code);
// Forgets key presses made so far; KeyPressedSinceDrop then tells of a new one.
void DropKeyPresses();
bool KeyPressedSinceDrop();
bool NextMouse(MouseEvent& event);

// --- Message boxes -----------------------------------------------------------
// Shows a box with Yes and No; true for Yes.
bool MessageBoxYesNo(std::string_view caption, std::string_view text);
// Shows a box with OK.
void MessageBoxOk(std::string_view caption, std::string_view text);

// --- Pointer (the User32 calls) -------------------------------------------
int32_t ClipCursor(const RECT* rect);
int32_t SetCursorPos(int32_t x, int32_t y);

// --- Sound device --------------------------------------------------------------
// Sample rate the device plays at; decoded sounds are resampled to it once.
int DeviceRate();
enum class VoiceState { Stopped, Playing, Paused };
// A voice over a whole decoded sound (interleaved signed 16-bit at DeviceRate).
// The back end copies what it keeps: the samples are freed when this returns.
// Returns 0 when the device cannot take it.
int CreateVoice(const int16_t* samples, size_t frames, int channels);
// Frees a voice and its samples; CreateVoice may hand its number out again.
void ReleaseVoice(int voice);
void VoiceStart(int voice, bool loop);  // from the beginning
void VoiceResume(int voice);
void VoicePause(int voice);
void VoiceStop(int voice);
void VoiceGain(int voice, float gain);
VoiceState VoiceStateOf(int voice);
// Every public sound call, for the headless back end's log.
void NoteSoundCall(std::string_view op, int32_t handle, double value);

}  // namespace backend
