// Placeholders until the step model, files, input and window land; removed by them.
#include "backend.h"
#include "common/internal.h"
#include "platform.h"

// Conversions round and narrow their argument, the three ways to end throw ProgramEnd, and the
// remaining calls return at once with a fixed or empty result. No state is kept between calls, so
// a raised error is never pending afterwards and a timer handler never runs.
int16_t CInt16(double v, SourcePos) { return static_cast<int16_t>(RoundHalfEven(v)); }
int32_t CInt32(double v, SourcePos) { return static_cast<int32_t>(RoundHalfEven(v)); }
void RaiseIndexError(SourcePos) {}
void EventCheck() {}
// Each call returns the same number, so it does not tell timers apart.
int AllocTimer() { return 1; }
void SetTimerHandler(int, double, TimerHandler, SourcePos) {}
void SetTimerState(int, TimerState, SourcePos) {}
void RaiseError(int, SourcePos) {}
void InstallErrorHandler() {}
int LastErrorNumber() { return 0; }
int ErrorLine() { return 0; }
int ErrorIncludeLine() { return 0; }
ByteString ErrorIncludeFile() { return {}; }
void EndProgram() { throw ProgramEnd{ProgramEnd::Reason::EndProgram}; }
void ExitProgram() { throw ProgramEnd{ProgramEnd::Reason::ExitProgram}; }
bool ErrorPending() { return false; }
// Callers depend on this not returning: OpenDynamicLibrary in user32.cpp has no return after its
// failed name check.
void CriticalError(int, SourcePos) { throw ProgramEnd{ProgramEnd::Reason::CriticalError}; }
void FrameLimit(int) {}
void Delay(double) {}
double TimerSeconds() { return 0; }
float RandomNumber() { return 0; }
void SeedRandom(double) {}
int16_t KeyDown(int) { return 0; }
int16_t NextMouseEvent() { return 0; }
int MouseX() { return 0; }
int MouseY() { return 0; }
int16_t MouseButton(int) { return 0; }
void SetWindowTitle(std::string_view) {}
void SetFullScreen(FullScreenMode) {}
void HideMouseCursor() {}
void SetScreen(ImageHandle, SourcePos) {}
ImageHandle DisplayedImage() { return 0; }
void OpenFile(std::string_view, FileMode, int, SourcePos) {}
// Clearing v keeps the caller from reading its old text as a field; the fixed-length overload in
// files.h copies this result.
void ReadFieldString(int, ByteString& v, SourcePos) { v.clear(); }
void ReadFieldNumber(int, int16_t& v, SourcePos) { v = 0; }
void ReadFieldNumber(int, float& v, SourcePos) { v = 0; }
void SeekFile(int, int64_t, SourcePos) {}
void CloseFile(int) {}
void CloseFile() {}
// Any name yields a non-zero handle, yet FindLibraryFunction then finds nothing in it.
uintptr_t OpenDynamicLibrary(std::string_view, SourcePos) { return 1; }
void* FindLibraryFunction(uintptr_t, std::string_view, SourcePos) { return nullptr; }
std::string HostPath(std::string_view name) { return std::string(name); }
void SetWorkingFolderPath(const std::string&) {}
// The output vector is left untouched on this failure.
bool ReadWholeFile(const std::string&, size_t, std::vector<uint8_t>&) { return false; }
void ResetSteps() {}
void ResetFiles() {}
void ResetPacing() {}
