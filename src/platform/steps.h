// steps.h -- the step model: event checks, periodic timers, run-time errors and
// the end of the program.
//
// Every platform operation ends with an event check; Delay and FrameLimit run
// one every 9 ms while they wait. An event check first dispatches a pending
// error, else runs the handlers of due timers in number order. Handlers thus
// run only between the game's steps, never inside an operation.
#pragma once

#include <cstdint>
#include <string>

#include "numbers.h"

// Runs the event check now. Game code may call it where a step has no
// platform operation; the operations call it themselves.
void EventCheck();

// --- Timers ---------------------------------------------------------------

using TimerHandler = void (*)();
enum class TimerState { On, Off, Stop };

// Next free timer number from 1 (timer 0 exists from the start). A new timer is off.
int AllocTimer();
// Binds handler with a period in seconds; drops a held event, restarts the
// period, keeps the timer on or off.
void SetTimerHandler(int timer, double seconds, TimerHandler handler, SourcePos pos = SourcePos::current());
// On; off (drops a held event, restarts the period); stop (counts on, holds one
// event until switched on again). Error 5 for a timer never allocated.
//
// A timer that is on or stopped is due at an event check more than one period
// after its mark; the mark then advances one period, or restarts at now when
// still a whole period behind. The first check after a (re)start only sets the
// mark. A handler never runs inside itself: an event that comes while it runs
// is dropped. Other timers' handlers may run inside it.
void SetTimerState(int timer, TimerState state, SourcePos pos = SourcePos::current());

// --- Errors ---------------------------------------------------------------

// Raises run-time error n at the caller's position. The first error wins.
// Once InstallErrorHandler has run (outside the handler) it leaves the
// statement and the interrupted calls at once, for good, by throwing
// ErrorUnwind; an operation's own error does the same at the operation's end.
// Before that (and inside the handler) the error waits for the next event
// check, which shows the "Unhandled Error #" Yes/No box: Yes goes on, No ends
// the program. The critical errors (11, 257, 259, 260, 261) show their box and
// end the program at once.
void RaiseError(int n, SourcePos pos = SourcePos::current());

// Arms the error handler (after dispatching an error still pending from an
// earlier step). The handler itself is the game's catch of ErrorUnwind in its
// main module; while it runs no timer handler runs.
void InstallErrorHandler();

// Thrown by RaiseError and the event check to leave the interrupted steps for
// the error handler. Only the main module catches it.
struct ErrorUnwind {};

int LastErrorNumber();
int ErrorLine();          // line of the error (in the main module or an included file)
int ErrorIncludeLine();   // line inside an included source file, 0 for the main module
ByteString ErrorIncludeFile();  // included file's name, empty for the main module

// File name whose errors count as the main module's ("Main" on the error screen).
constexpr const char* kMainModuleFile = "Main.cpp";

// --- The end ---------------------------------------------------------------

// Closes all files, prints "Press any key to continue" on the last text row of
// the destination in its colours, drops earlier keys, waits for a new key press
// and ends the program. No timer handler runs from here on.
[[noreturn]] void EndProgram();
// Ends the program at once.
[[noreturn]] void ExitProgram();

// Thrown to end the program; the back end's runner catches it. Game code never
// catches it.
struct ProgramEnd {
  enum class Reason { EndProgram, ExitProgram, CriticalError, UnhandledNo, TimeLimit, WindowClosed } reason;
};
