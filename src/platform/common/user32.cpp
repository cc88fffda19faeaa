// user32.cpp -- the platform's own answer to start-up's look-up of the pointer
// calls in "User32.dll": a table of the two functions the game uses.
#include <cctype>
#include <string_view>

#include "backend.h"
#include "common/internal.h"
#include "steps.h"
#include "user32.h"

namespace {

// The one library the table knows; any non-zero value would do.
constexpr uintptr_t kUser32 = 32;

bool SameNameIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) {
      return false;
    }
  }
  return true;
}

int32_t ClipCursorCall(const RECT* rect) {
  if (ErrorPending()) {
    EventCheck();
    return 0;
  }
  int32_t result = backend::ClipCursor(rect);
  EventCheck();
  return result;
}

int32_t SetCursorPosCall(int32_t x, int32_t y) {
  if (ErrorPending()) {
    EventCheck();
    return 0;
  }
  int32_t result = backend::SetCursorPos(x, y);
  EventCheck();
  return result;
}

}  // namespace

uintptr_t OpenDynamicLibrary(std::string_view name, SourcePos pos) {
  // Library names are not case-sensitive, and ".dll" may be left out.
  if (!SameNameIgnoringCase(name, "User32.dll") && !SameNameIgnoringCase(name, "User32")) CriticalError(259, pos);
  EventCheck();
  return kUser32;
}

void* FindLibraryFunction(uintptr_t library, std::string_view name, SourcePos pos) {
  if (library != kUser32) CriticalError(261, pos);
  void* function = nullptr;
  // Function names are case-sensitive.
  if (name == "ClipCursor") function = reinterpret_cast<void*>(&ClipCursorCall);
  if (name == "SetCursorPos") function = reinterpret_cast<void*>(&SetCursorPosCall);
  if (!function) CriticalError(260, pos);
  EventCheck();
  return function;
}
