// run.h -- starting the program on its back end.
#pragma once

// Runs entry as the program: on the real back end the window on the calling
// (main) thread and entry on a program thread of its own. Returns the process
// exit code when the program ends.
int RunProgram(void (*entry)());
