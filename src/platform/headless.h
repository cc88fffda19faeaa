// headless.h -- control of the headless back end, for tests: a virtual clock,
// scripted keys and mouse, answered message boxes, and what the program showed
// and played.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "image.h"
#include "steps.h"
#include "user32.h"

namespace headless {

// Back to the state at program start: no images, timers, files, sounds or
// errors; clock at 0; no input. The working folder stays.
void ResetPlatform();
// Folder that relative file names resolve against (default: the current one).
void SetWorkingFolder(const std::string& folder);

// Virtual milliseconds since the start.
double NowMs();
// Called with the virtual time at every wait tick (every 9 ms inside Delay,
// FrameLimit and EndProgram's wait) and at every FrameLimit return: the place
// to script input. Never called again from inside itself. A loop that never
// waits is taken to spend one 9-ms tick per 20000 event checks, so that it
// too sees its script and its time limit.
void SetInputScript(std::function<void(double nowMs)> script);
// After this virtual time the next event check ends the run (TimeLimit).
void SetTimeLimit(double ms);

void HoldKey(int code);
void ReleaseKey(int code);
// A key pressed and released, as one press for EndProgram's wait.
void TapKey(int code);
void QueueMouseEvent(int x, int y, bool left, bool right);

struct BoxRecord {
  std::string caption;
  std::string text;
  bool yesNo;
  bool answeredYes;
};
// Answers Yes/No boxes (default: No). The log holds every box shown.
void SetMessageBoxAnswer(std::function<bool(const std::string& caption, const std::string& text)> answer);
const std::vector<BoxRecord>& MessageBoxes();

// Runs entry on the calling thread until the program ends; the reason it
// ended (ExitProgram when entry returns).
ProgramEnd::Reason Run(void (*entry)());

// What the window shows.
std::string WindowTitle();
bool FullScreen();
bool CursorHidden();
bool LegacyScreenShown();
RECT LastClipRect();
int CursorX();
int CursorY();

// Pixels of an image (row-major, width * height), or nullptr.
const uint32_t* Pixels(ImageHandle image, int* width, int* height);

struct SoundCall {
  std::string op;  // "PlaySound", "LoopSound", "StopSound", "PauseSound", "SetSoundVolume"
  int32_t handle;
  double value;    // the volume for SetSoundVolume
  double atMs;
};
const std::vector<SoundCall>& SoundCalls();
void ClearSoundCalls();
// Decoded length in frames and channel count of a loaded sound (0 when none).
size_t SoundFrames(int32_t handle);
int SoundChannels(int32_t handle);
// What a loaded sound does now on the virtual clock (Stopped for 0 or an
// unknown handle), and its volume (1 until set).
enum class SoundState { Stopped, Playing, Paused };
SoundState SoundStateOf(int32_t handle);
float SoundVolume(int32_t handle);

}  // namespace headless
