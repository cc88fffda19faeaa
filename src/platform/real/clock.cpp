// clock.cpp -- real time for the program thread: the monotonic clock, waits
// that sleep, and the local time of day.
#include <chrono>
#include <ctime>
#include <thread>

#include "backend.h"
#include "real.h"

namespace {

using Clock = std::chrono::steady_clock;
// Zero of NowMs: the first time anyone asks.
const Clock::time_point gEpoch = Clock::now();

}  // namespace

namespace backend {

double NowMs() { return std::chrono::duration<double, std::milli>(Clock::now() - gEpoch).count(); }

void WaitUntil(double ms) {
  // A wait is idle time: the best moment to hand the window a fresh frame.
  real::PublishFrame(real::Publish::AtWait);
  std::this_thread::sleep_until(gEpoch + std::chrono::duration_cast<Clock::duration>(
                                             std::chrono::duration<double, std::milli>(ms)));
}

double SecondsSinceMidnight() {
  auto now = std::chrono::system_clock::now();
  std::time_t t = std::chrono::system_clock::to_time_t(now);
  std::tm local{};
  localtime_r(&t, &local);
  double whole = local.tm_hour * 3600.0 + local.tm_min * 60.0 + local.tm_sec;
  auto sinceSecond = now - std::chrono::system_clock::from_time_t(t);
  return whole + std::chrono::duration<double>(sinceSecond).count();
}

}  // namespace backend
