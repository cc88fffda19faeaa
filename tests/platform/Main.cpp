// Main.cpp -- stands in for the game's main module in the error-position
// tests: errors raised from a file of this name count as the main module's.
#include "platform/platform.h"

int MainModuleErrorLine = __LINE__ + 1;
void RaiseErrorInMainModule(int number) { RaiseError(number); }
