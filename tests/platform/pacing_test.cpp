// pacing_test.cpp -- the shared frame schedule, waits on the virtual clock
// with their 9-ms event checks, and the random stream.
#include <chrono>
#include <vector>

#include "platform_fixture.h"

namespace {

class PacingTest : public PlatformTest {};

TEST_F(PacingTest, FrameLimitKeepsOneScheduleForAllCallers) {
  FrameLimit(30);
  EXPECT_EQ(headless::NowMs(), 0);  // the first call returns at once
  FrameLimit(30);
  EXPECT_DOUBLE_EQ(headless::NowMs(), 1000.0 / 30);
  // Work that takes 20 ms: the wait makes up the rest of the period.
  Delay(0.02);
  FrameLimit(30);
  EXPECT_DOUBLE_EQ(headless::NowMs(), 2000.0 / 30);
  // Another rate continues the same schedule.
  FrameLimit(5);
  EXPECT_DOUBLE_EQ(headless::NowMs(), 2000.0 / 30 + 200);
}

TEST_F(PacingTest, FrameLimitCatchesUpWhenAtMost32MsLateElseRestarts) {
  FrameLimit(10);
  Delay(0.13);  // 30 ms late for the pass due at 100
  FrameLimit(10);
  EXPECT_DOUBLE_EQ(headless::NowMs(), 130);
  FrameLimit(10);  // the schedule kept 100: next due at 200
  EXPECT_DOUBLE_EQ(headless::NowMs(), 200);
  Delay(0.14);  // 40 ms late for 300
  FrameLimit(10);
  EXPECT_DOUBLE_EQ(headless::NowMs(), 340);
  FrameLimit(10);  // restarted at 340
  EXPECT_DOUBLE_EQ(headless::NowMs(), 440);
}

std::vector<double> Fired;

TEST_F(PacingTest, FrameLimitRunsTheEventCheckEvery9MsWhileItWaits) {
  Fired.clear();
  int t = AllocTimer();
  SetTimerHandler(t, 0.001, [] { Fired.push_back(headless::NowMs()); });
  SetTimerState(t, TimerState::On);
  FrameLimit(20);
  FrameLimit(20);  // waits 50 ms: checks at 9 to 45, the last at 50
  EXPECT_EQ(Fired, (std::vector<double>{9, 18, 27, 36, 45, 50}));
}

std::vector<double> Ticks;

TEST_F(PacingTest, WaitsTickEvery9MsAndCostNoRealTime) {
  Ticks.clear();
  headless::SetInputScript([](double now) { Ticks.push_back(now); });
  auto start = std::chrono::steady_clock::now();
  Delay(5);
  auto spent = std::chrono::steady_clock::now() - start;
  EXPECT_EQ(headless::NowMs(), 5000);
  EXPECT_LT(spent, std::chrono::milliseconds(500));
  ASSERT_EQ(Ticks.size(), 556u);  // 555 ticks of 9 ms and the last 5 ms
  EXPECT_EQ(Ticks[0], 9);
  EXPECT_EQ(Ticks[554], 4995);
  EXPECT_EQ(Ticks[555], 5000);
}

TEST_F(PacingTest, TheTimeLimitEndsAWait) {
  headless::SetTimeLimit(1000);
  EXPECT_EQ(headless::Run([] { Delay(60); }), ProgramEnd::Reason::TimeLimit);
  EXPECT_LT(headless::NowMs(), 1010);
}

TEST_F(PacingTest, ALoopThatNeverWaitsStillSeesTimePass) {
  headless::SetTimeLimit(1000);
  headless::SetInputScript([](double now) {
    if (now > 500) headless::HoldKey(kKeyEsc);
  });
  static bool escape;
  escape = false;
  EXPECT_EQ(headless::Run([] {
              while (!KeyDown(kKeyEsc)) {
              }
              escape = true;
              ExitProgram();
            }),
            ProgramEnd::Reason::ExitProgram);
  EXPECT_TRUE(escape);
}

TEST_F(PacingTest, RandomNumbersAreInZeroToOneAndReplayFromASeed) {
  SeedRandom(12345);
  std::vector<float> first;
  double sum = 0;
  for (int i = 0; i < 100000; ++i) {
    float r = RandomNumber();
    ASSERT_GE(r, 0.0f);
    ASSERT_LT(r, 1.0f);
    // A roll of 1 to N never gives N + 1.
    ASSERT_LE(IntPart(6 * r) + 1, 6);
    if (i < 10) first.push_back(r);
    sum += r;
  }
  EXPECT_NEAR(sum / 100000, 0.5, 0.01);
  SeedRandom(12345);
  for (float r : first) EXPECT_EQ(RandomNumber(), r);
  SeedRandom(12346);
  EXPECT_NE(RandomNumber(), first[0]);
}

TEST_F(PacingTest, TimerSecondsFollowsTheClock) {
  double start = TimerSeconds();
  Delay(2.5);
  EXPECT_DOUBLE_EQ(TimerSeconds() - start, 2.5);
}

}  // namespace
