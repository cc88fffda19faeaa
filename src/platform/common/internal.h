// internal.h -- what the shared platform files and the back ends tell each
// other. The game never includes it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "image.h"

// --- Steps (steps.cpp) ---------------------------------------------------------
// True while a raised error waits for its event check: operations return at once.
bool ErrorPending();
// Shows a critical-error box and ends the program (throws ProgramEnd).
[[noreturn]] void CriticalError(int number, SourcePos pos = SourcePos::current());

// --- Images (images.cpp) -------------------------------------------------------
struct Image {
  int width = 0;
  int height = 0;
  std::vector<Color> pixels;  // row-major, width * height, 0xAARRGGBB straight alpha
  bool legacy = false;        // the 640 x 480 screen: colours are palette indexes
  // Text state of the image as a destination.
  Color foreground = 0xFFFFFFFF;
  Color background = 0xFF000000;
  int row = 1;
  int column = 1;
  bool wrapPending = false;
};
// The image a handle names (a negative handle made by NewImage or LoadImage,
// or kLegacyScreen), or nullptr.
Image* FindImage(ImageHandle handle);

// --- Files (files.cpp) ---------------------------------------------------------
// The host path of a game file name: relative to the working folder, with
// backslashes as folder separators. Nothing else in the name is interpreted.
std::string HostPath(std::string_view name);
void SetWorkingFolderPath(const std::string& folder);
// Reads a whole file of at most maxBytes; false when missing, unreadable or larger.
bool ReadWholeFile(const std::string& hostPath, size_t maxBytes, std::vector<uint8_t>& bytes);

// --- Sound (sound.cpp) ---------------------------------------------------------
// The back-end voice of a loaded sound; 0 for handle 0 or an unknown handle.
int SoundVoice(int32_t handle);

// --- Program start (each file's state back to zero, for the headless back end) ---
void ResetSteps();
void ResetImages();
void ResetFiles();
void ResetSounds();
void ResetPacing();
