// errors.cpp -- run-time errors: the first error wins. An operation's error
// waits for the event check that ends the operation; a statement's error
// enters the armed handler at once. The handler is entered by unwinding to the
// main module; before it is armed and inside it the event check shows the
// Yes/No box instead.
#include <string>
#include <string_view>

#include "backend.h"
#include "common/internal.h"
#include "steps.h"

namespace {

// The error record of the program thread.
struct ErrorState {
  bool pending = false;           // raised, not yet dispatched: operations return at once
  bool handlerInstalled = false;  // InstallErrorHandler has run
  bool inHandler = false;         // the handler has been entered; it never resumes the game
  int number = 0;                 // last error raised
  int line = 0;                   // its line (main module or included file)
  int includeLine = 0;            // its line in an included file, 0 for the main module
  std::string includeFile;        // included file's base name, empty for the main module
};
ErrorState Errors;

// Base name of a compiler-given source path.
std::string_view BaseName(std::string_view path) {
  size_t slash = path.find_last_of("/\\");
  return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

void RecordError(int number, SourcePos pos) {
  std::string_view file = BaseName(pos.file_name());
  Errors.number = number;
  Errors.line = static_cast<int>(pos.line());
  if (file == kMainModuleFile) {
    Errors.includeLine = 0;
    Errors.includeFile.clear();
  } else {
    Errors.includeLine = Errors.line;
    Errors.includeFile = std::string(file);
  }
}

bool IsCritical(int number) {
  return number == 11 || number == 257 || number == 259 || number == 260 || number == 261;
}

// What the boxes say about an error number.
std::string_view Description(int number) {
  switch (number) {
    case 5: return "Illegal function call";
    case 6: return "Overflow";
    case 7: return "Out of memory";
    case 9: return "Subscript out of range";
    case 11: return "Division by zero";
    case 52: return "Bad file name or number";
    case 53: return "File not found";
    case 55: return "File already open";
    case 62: return "Input past end of file";
    case 63: return "Bad record number";
    case 97: return "Intentional error";
    case 257: return "Out of memory";
    case 258: return "Invalid handle";
    case 259: return "Cannot find dynamic library file";
    case 260:
    case 261: return "Sub/Function does not exist in dynamic library";
    default: return "Unprintable error";
  }
}

}  // namespace

void RaiseOperationError(int n, SourcePos pos) {
  if (Errors.pending) return;
  RecordError(n, pos);
  if (IsCritical(n)) CriticalError(n, pos);
  Errors.pending = true;
}

void RaiseError(int n, SourcePos pos) {
  if (Errors.pending) return;
  RaiseOperationError(n, pos);
  // No later statement may run, nor write what the dump will show.
  if (Errors.handlerInstalled && !Errors.inHandler) DispatchPendingError();
}

bool ErrorPending() { return Errors.pending; }

void InstallErrorHandler() {
  // No argument can have raised a pending error: it belongs to an earlier
  // step, so it is dispatched first and the handler is armed after it.
  if (Errors.pending) EventCheck();
  Errors.handlerInstalled = true;
  EventCheck();
}

bool InErrorHandler() { return Errors.inHandler; }

int LastErrorNumber() { return Errors.number; }
int ErrorLine() { return Errors.line; }
int ErrorIncludeLine() { return Errors.includeLine; }
ByteString ErrorIncludeFile() { return Errors.includeFile; }

void DispatchPendingError() {
  if (!Errors.pending) return;
  Errors.pending = false;
  if (Errors.handlerInstalled && !Errors.inHandler) {
    // For good: the handler never returns into the interrupted steps.
    Errors.inHandler = true;
    throw ErrorUnwind{};
  }
  std::string caption = "Unhandled Error #" + std::to_string(Errors.number);
  std::string text = "Line: " + std::to_string(Errors.line);
  if (!Errors.includeFile.empty()) text += " (in " + Errors.includeFile + ")";
  text += "\n";
  text += Description(Errors.number);
  text += "\nContinue?";
  if (!backend::MessageBoxYesNo(caption, text)) throw ProgramEnd{ProgramEnd::Reason::UnhandledNo};
}

void CriticalError(int number, SourcePos pos) {
  RecordError(number, pos);
  Errors.pending = false;
  // Out of memory carries its own caption; the other critical errors share one.
  backend::MessageBoxOk(number == 257 ? "Critical Error #1" : "Critical Error", Description(number));
  throw ProgramEnd{ProgramEnd::Reason::CriticalError};
}

// The step model's error record back to program start.
void ResetSteps() { Errors = ErrorState{}; }
