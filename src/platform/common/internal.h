// internal.h -- what the shared platform files and the back ends tell each
// other. The game never includes it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "image.h"

// --- Steps (steps.cpp, errors.cpp, timers.cpp) -----------------------------------
// True while a raised error waits for its event check: operations return at once.
bool ErrorPending();
// An operation's run-time error: recorded (the first error wins) for the event
// check that ends the operation, so that no operation is left half done.
// RaiseError is the game's, for its own statements.
void RaiseOperationError(int n, SourcePos pos);
// Shows a critical-error box and ends the program (throws ProgramEnd).
[[noreturn]] void CriticalError(int number, SourcePos pos = SourcePos::current());
// Holds event checks back while one platform operation calls others, so that
// no handler runs inside it; the operation checks once at its end.
class HoldEventChecks {
 public:
  HoldEventChecks();
  ~HoldEventChecks();
  HoldEventChecks(const HoldEventChecks&) = delete;
  HoldEventChecks& operator=(const HoldEventChecks&) = delete;
};
// The timer half of the event check (timers.cpp): due handlers in number order.
void RunDueTimers();
// The error half of the event check (errors.cpp): dispatches a pending error.
void DispatchPendingError();
// True once the error handler has been entered; from then on no timer runs.
bool InErrorHandler();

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
  // Rows that a clear or a scroll left blank and has not written yet: while
  // blankRows[y] is set, row y reads as `blank` in every pixel, whatever its
  // stored pixels hold. The drawing operations fill such a row in before they
  // touch it (image_store.h); blankCount 0 means every row is stored.
  std::vector<uint8_t> blankRows;
  int blankCount = 0;
  Color blank = 0;
  // Opaque boxes drawn but not yet written, oldest first: every operation but
  // the few that know them (image_store.h) writes them before it starts, so
  // that a layer only read at points until its next clear never writes them.
  struct Box {
    int x1, y1, x2, y2;  // inside the image, corners included
    Color c;
  };
  std::vector<Box> pendingBoxes;
};
// The image a handle names (a negative handle made by NewImage or LoadImage,
// or kLegacyScreen) with every pixel stored, or nullptr: for reading or
// writing its pixels directly.
Image* FindImage(ImageHandle handle);
// Every pending box of im written and every blank row filled in.
void StoreAllPixels(Image& im);

// --- Files (files.cpp, fields.cpp) ---------------------------------------------
// The field reader over a file's bytes. A read starts at pos and leaves it past
// the field and its separator; false when the data ends before a field.
bool ReadTextField(std::span<const uint8_t> data, size_t& pos, ByteString& field);
// The leading decimal number of the field ReadTextField reads (0 when it does
// not begin with one; infinite when beyond double range).
bool ReadNumberField(std::span<const uint8_t> data, size_t& pos, double& value);
// The host path of a game file name: relative to the working folder, with
// backslashes as folder separators. A leading separator or ".." never leads
// out of the working folder; nothing else in the name is interpreted.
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
void ResetTimers();
void ResetInput();
void ResetWindow();
