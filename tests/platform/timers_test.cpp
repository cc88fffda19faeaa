// timers_test.cpp -- timers on the virtual clock: due times and the mark's
// advance, on/off/stop, number order, and handlers that wait or throw.
#include <algorithm>
#include <vector>

#include "common/internal.h"

#include "platform_fixture.h"

namespace {

class TimerTest : public PlatformTest {};

// Virtual times at which the handlers below ran.
std::vector<double> Fired;
void RecordFire() { Fired.push_back(headless::NowMs()); }

TEST_F(TimerTest, NumbersStartAtOneAndAnUnknownTimerIsError5) {
  EXPECT_EQ(AllocTimer(), 1);
  EXPECT_EQ(AllocTimer(), 2);
  AnswerYes();
  SetTimerState(0, TimerState::On);  // timer 0 exists from the start
  EXPECT_TRUE(headless::MessageBoxes().empty());
  SetTimerState(3, TimerState::On);
  ASSERT_EQ(headless::MessageBoxes().size(), 1u);
  EXPECT_EQ(headless::MessageBoxes()[0].caption, "Unhandled Error #5");
}

TEST_F(TimerTest, DueOnceMoreThanAnIntervalPastTheMarkWhichAdvancesOneInterval) {
  Fired.clear();
  int t = AllocTimer();
  SetTimerHandler(t, 0.1, RecordFire);
  SetTimerState(t, TimerState::On);  // its own event check sets the mark at 0
  Delay(1);                          // checks every 9 ms
  // The first check past each 100 ms step; 900 is not past 900, so 909.
  EXPECT_EQ(Fired, (std::vector<double>{108, 207, 306, 405, 504, 603, 702, 801, 909}));
}

TEST_F(TimerTest, MarkJumpsToNowWhenAWholeIntervalBehind) {
  Fired.clear();
  int t = AllocTimer();
  SetTimerHandler(t, 0.1, RecordFire);
  SetTimerState(t, TimerState::On);
  {
    // 350 ms with no event check at all.
    HoldEventChecks hold;
    Delay(0.35);
  }
  EventCheck();  // one event, not a burst of the missed ones; the mark restarts at 350
  Delay(0.2);
  EXPECT_EQ(Fired, (std::vector<double>{350, 458}));
}

TEST_F(TimerTest, EventsThatComeWhileItsHandlerRunsAreDropped) {
  Fired.clear();
  static int t;
  t = AllocTimer();
  SetTimerHandler(t, 0.1, [] {
    RecordFire();
    // The first run holds the program for 250 ms, past two due times.
    if (Fired.size() == 1) Delay(0.25);
  });
  SetTimerState(t, TimerState::On);
  Delay(0.6);
  EXPECT_EQ(Fired, (std::vector<double>{108, 403, 502}));
}

TEST_F(TimerTest, OffDropsTheEventAndRestartsThePeriod) {
  Fired.clear();
  int t = AllocTimer();
  SetTimerHandler(t, 0.1, RecordFire);
  SetTimerState(t, TimerState::On);
  Delay(0.09);
  SetTimerState(t, TimerState::Off);
  Delay(0.5);
  EXPECT_TRUE(Fired.empty());
  SetTimerState(t, TimerState::On);  // mark at 590
  Delay(0.21);
  EXPECT_EQ(Fired, (std::vector<double>{698, 797}));
}

TEST_F(TimerTest, StopHoldsOneEventUntilOn) {
  Fired.clear();
  int t = AllocTimer();
  SetTimerHandler(t, 0.1, RecordFire);
  SetTimerState(t, TimerState::On);
  SetTimerState(t, TimerState::Stop);
  Delay(0.55);  // five periods pass, one event is held
  EXPECT_TRUE(Fired.empty());
  SetTimerState(t, TimerState::On);  // the held event runs at once
  EXPECT_EQ(Fired, (std::vector<double>{550}));
  // Stopped, the timer kept counting: the next period ends at 600.
  Delay(0.1);
  EXPECT_EQ(Fired, (std::vector<double>{550, 604}));
}

TEST_F(TimerTest, SetTimerHandlerDropsAHeldEventAndRestartsThePeriod) {
  Fired.clear();
  int t = AllocTimer();
  SetTimerHandler(t, 0.1, RecordFire);
  SetTimerState(t, TimerState::Stop);
  Delay(0.25);
  SetTimerHandler(t, 0.1, RecordFire);  // mark 250, held event gone
  SetTimerState(t, TimerState::On);
  EXPECT_TRUE(Fired.empty());
  Delay(0.11);
  EXPECT_EQ(Fired, (std::vector<double>{358}));
}

std::vector<int> Order;

TEST_F(TimerTest, DueHandlersRunInNumberOrder) {
  Order.clear();
  int a = AllocTimer();
  int b = AllocTimer();
  SetTimerHandler(b, 0.05, [] { Order.push_back(2); });
  SetTimerHandler(a, 0.05, [] { Order.push_back(1); });
  SetTimerState(b, TimerState::On);
  SetTimerState(a, TimerState::On);
  Delay(0.06);
  EXPECT_EQ(Order, (std::vector<int>{1, 2}));
}

// A slow handler that waits: the other timer runs inside it, it never runs
// inside itself.
int Depth, MaxDepth, SlowRuns, FastRuns, FastInsideSlow;

TEST_F(TimerTest, AWaitingHandlerLetsOthersRunButIsNotReEntered) {
  Depth = MaxDepth = SlowRuns = FastRuns = FastInsideSlow = 0;
  int slow = AllocTimer();
  int fast = AllocTimer();
  SetTimerHandler(slow, 0.02, [] {
    ++SlowRuns;
    MaxDepth = std::max(MaxDepth, ++Depth);
    Delay(0.2);
    --Depth;
  });
  SetTimerHandler(fast, 0.03, [] {
    ++FastRuns;
    if (Depth > 0) ++FastInsideSlow;
  });
  SetTimerState(slow, TimerState::On);
  SetTimerState(fast, TimerState::On);
  Delay(1);
  EXPECT_EQ(MaxDepth, 1);
  EXPECT_GE(SlowRuns, 4);
  EXPECT_GT(FastInsideSlow, 10);
}

struct Restart {};

TEST_F(TimerTest, AHandlerLeftByAnExceptionRunsAgainLater) {
  Fired.clear();
  int t = AllocTimer();
  SetTimerHandler(t, 0.1, [] {
    RecordFire();
    throw Restart{};  // as the game leaves a finished game
  });
  SetTimerState(t, TimerState::On);
  EXPECT_THROW(Delay(1), Restart);
  EXPECT_THROW(Delay(1), Restart);
  EXPECT_EQ(Fired, (std::vector<double>{108, 207}));
}

TEST_F(TimerTest, AHandlerLeftByTheEndOfTheProgramIsNotLeftRunning) {
  static int t;
  Fired.clear();
  t = AllocTimer();
  SetTimerHandler(t, 0.1, [] {
    RecordFire();
    if (Fired.size() == 1) ExitProgram();
  });
  SetTimerState(t, TimerState::On);
  EXPECT_EQ(headless::Run([] { Delay(1); }), ProgramEnd::Reason::ExitProgram);
  Delay(0.1);
  EXPECT_EQ(Fired, (std::vector<double>{108, 207}));
}

}  // namespace
