// headless_parts.h -- what the headless back end's own files tell each other.
#pragma once

namespace headless {

// Each part's state back to program start.
void ResetClock();    // clock.cpp: clock at 0, no time limit, no input script
void ResetDevices();  // devices.cpp: no keys, mouse events, boxes or window state
void ResetVoices();   // sound_headless.cpp: no voices, an empty sound-call log

}  // namespace headless
