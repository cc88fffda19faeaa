// main.cpp -- the process entry: the platform runs the game's main module.
#include "core/Main.h"
#include "platform/run.h"

int main() { return RunProgram(MainProgram); }
