// timers.cpp -- the periodic timers, counted on the back end's clock and run
// by the event check on the program thread, in number order.
#include <vector>

#include "backend.h"
#include "common/internal.h"
#include "steps.h"

namespace {

struct Timer {
  TimerHandler handler = nullptr;
  double intervalMs = 0;
  TimerState state = TimerState::Off;
  bool markSet = false;  // false after a (re)start: the next check only sets the mark
  double markMs = 0;     // start of the current period
  bool held = false;     // an event that came while stopped, run when switched on
  bool running = false;  // its handler is on the program thread's stack
};

// Every timer allocated so far, by number; timer 0 exists from the start.
// Never shrinks while the program runs (handlers keep their index).
std::vector<Timer> Timers(1);

// Marks a timer's handler as running for exactly as long as the call is on the
// stack, however it is left (a return, ErrorUnwind, ProgramEnd or any other
// exception the game throws through it).
class RunningFlag {
 public:
  explicit RunningFlag(size_t timer) : timer_(timer) { Timers[timer_].running = true; }
  ~RunningFlag() {
    if (timer_ < Timers.size()) Timers[timer_].running = false;
  }
  RunningFlag(const RunningFlag&) = delete;
  RunningFlag& operator=(const RunningFlag&) = delete;

 private:
  size_t timer_;
};

void Fire(size_t timer) {
  TimerHandler handler = Timers[timer].handler;
  RunningFlag running(timer);
  handler();
}

// Advances a timer that is on or stopped; true when an event is due now.
bool Due(Timer& t, double nowMs) {
  if (!t.markSet) {
    t.markSet = true;
    t.markMs = nowMs;
    return false;
  }
  if (!(nowMs - t.markMs > t.intervalMs)) return false;
  double next = t.markMs + t.intervalMs;
  // A whole interval behind even after one step: start counting from now.
  t.markMs = nowMs - next >= t.intervalMs ? nowMs : next;
  return true;
}

Timer* TimerOrError(int timer, SourcePos pos) {
  if (timer < 0 || static_cast<size_t>(timer) >= Timers.size()) {
    RaiseOperationError(5, pos);
    return nullptr;
  }
  return &Timers[static_cast<size_t>(timer)];
}

}  // namespace

void RunDueTimers() {
  if (InErrorHandler()) return;
  for (size_t i = 0; i < Timers.size(); ++i) {
    Timer& t = Timers[i];
    if (t.state == TimerState::Off) continue;
    bool event = Due(t, backend::NowMs());
    if (event && t.state == TimerState::Stop) t.held = true;
    if (t.state != TimerState::On || !(event || t.held) || t.running || !t.handler) continue;
    t.held = false;
    Fire(i);
    // The error goes first; the rest wait for the next check.
    if (ErrorPending()) return;
  }
}

int AllocTimer() {
  // A pending error belongs to an earlier step (there is no argument to raise
  // it): dispatched first, then the timer is made.
  if (ErrorPending()) EventCheck();
  Timers.emplace_back();
  int number = static_cast<int>(Timers.size() - 1);
  EventCheck();
  return number;
}

void SetTimerHandler(int timer, double seconds, TimerHandler handler, SourcePos pos) {
  if (ErrorPending()) return EventCheck();
  if (!(seconds > 0 && seconds < 1e9)) {
    RaiseOperationError(5, pos);
  } else if (Timer* t = TimerOrError(timer, pos)) {
    t->handler = handler;
    t->intervalMs = seconds * 1000.0;
    t->held = false;
    t->markSet = false;
  }
  EventCheck();
}

void SetTimerState(int timer, TimerState state, SourcePos pos) {
  if (ErrorPending()) return EventCheck();
  if (Timer* t = TimerOrError(timer, pos)) {
    if (state == TimerState::Off) {
      t->held = false;
      t->markSet = false;
    }
    t->state = state;
  }
  EventCheck();
}

void ResetTimers() { Timers.assign(1, Timer{}); }
