// user32.h -- the pointer calls that start-up looks up by name in "User32.dll".
//
// On Linux the platform answers that look-up itself. Both calls take the
// displayed image's pixels, as mouse positions come (the picture is stretched
// over the screen): ClipCursor confines the pointer to a rectangle of them
// (right and bottom excluded; past the picture only as far as the screen
// reaches), SetCursorPos moves it to a point of them.
#pragma once

#include <cstdint>
#include <string_view>

#include "numbers.h"

struct RECT {
  int32_t left;
  int32_t top;
  int32_t right;
  int32_t bottom;
};

using ClipCursorFn = int32_t (*)(const RECT* rect);
using SetCursorPosFn = int32_t (*)(int32_t x, int32_t y);

// A library by name, or 0 with the critical error "Cannot find dynamic library
// file" (the program ends).
uintptr_t OpenDynamicLibrary(std::string_view name, SourcePos pos = SourcePos::current());
// A function of it by name, or nullptr with the critical error "Sub/Function
// does not exist in dynamic library" (the program ends).
void* FindLibraryFunction(uintptr_t library, std::string_view name, SourcePos pos = SourcePos::current());
