// run.cpp -- running a program on the headless back end: on the calling
// thread, until it ends, and back to program start between runs.
#include "common/internal.h"
#include "headless.h"
#include "headless/headless_parts.h"
#include "run.h"

namespace headless {

ProgramEnd::Reason Run(void (*entry)()) {
  try {
    entry();
  } catch (const ProgramEnd& end) {
    return end.reason;
  }
  // An entry that returns ends the program at once.
  return ProgramEnd::Reason::ExitProgram;
}

void ResetPlatform() {
  ResetSteps();
  ResetTimers();
  ResetImages();
  ResetFiles();
  ResetSounds();
  ResetPacing();
  ResetInput();
  ResetWindow();
  ResetClock();
  ResetDevices();
  ResetVoices();
}

void SetWorkingFolder(const std::string& folder) { SetWorkingFolderPath(folder); }

const uint32_t* Pixels(ImageHandle image, int* width, int* height) {
  const Image* im = FindImage(image);
  if (width) *width = im ? im->width : 0;
  if (height) *height = im ? im->height : 0;
  return im ? im->pixels.data() : nullptr;
}

}  // namespace headless

int RunProgram(void (*entry)()) {
  return headless::Run(entry) == ProgramEnd::Reason::CriticalError ? 1 : 0;
}
