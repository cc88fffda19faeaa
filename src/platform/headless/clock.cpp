// clock.cpp -- the headless virtual clock: waits jump ahead at once, and the
// test's input script runs at every wait tick.
#include <cmath>
#include <functional>
#include <limits>

#include "backend.h"
#include "headless.h"
#include "headless/headless_parts.h"

namespace {

// Event checks in a row without a wait after which a spinning loop is taken
// to have used one wait tick of virtual time (so that a loop that only polls
// keys still sees its script run and its time limit end it).
constexpr int kSpinChecks = 20000;
constexpr double kSpinTickMs = 9;

struct ClockState {
  double nowMs = 0;                                      // virtual milliseconds since the start
  double limitMs = std::numeric_limits<double>::infinity();  // the run ends after this
  std::function<void(double)> script;                    // the test's input, called at wait ticks
  bool inScript = false;                                 // a script's own waits do not call it again
  int checksSinceWait = 0;
};
ClockState Clock;

void RunScript() {
  if (!Clock.script || Clock.inScript) return;
  struct Leave {
    ~Leave() { Clock.inScript = false; }
  } leave;
  Clock.inScript = true;
  Clock.script(Clock.nowMs);
}

}  // namespace

namespace backend {

double NowMs() { return Clock.nowMs; }

void WaitUntil(double ms) {
  if (ms > Clock.nowMs) {
    Clock.nowMs = ms;
    Clock.checksSinceWait = 0;
  }
  RunScript();
}

double SecondsSinceMidnight() { return std::fmod(Clock.nowMs / 1000.0, 86400.0); }

void Poll() {
  if (++Clock.checksSinceWait >= kSpinChecks) {
    Clock.checksSinceWait = 0;
    Clock.nowMs += kSpinTickMs;
    RunScript();
  }
  if (Clock.nowMs > Clock.limitMs) throw ProgramEnd{ProgramEnd::Reason::TimeLimit};
}

}  // namespace backend

namespace headless {

double NowMs() { return Clock.nowMs; }
void SetInputScript(std::function<void(double nowMs)> script) { Clock.script = std::move(script); }
void SetTimeLimit(double ms) { Clock.limitMs = ms; }
void ResetClock() { Clock = ClockState{}; }

}  // namespace headless
