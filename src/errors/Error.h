// Error.h -- the error screen with its state and sprite dump.
#pragma once

// The error screen; never returns (Esc ends the program).
[[noreturn]] void ErrorDump();
// One line of help for an error number, or nothing.
void PrintErrorHelp(float& number);
