// The main loop: steering per mouse event, firing, designer mode, the fly-out.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "GameFolder.h"
#include "audio/Audio.h"
#include "core/Main.h"
#include "core/Records.h"
#include "sprites/Sprite.h"

using namespace coretest;

namespace {

// Drives GameLoop on the headless back end with queued mouse events and checks the global state it
// leaves behind. RunPasses prepares the screen, lets the test's setup change the globals, queues
// the events and then caps the clock, which fixes the number of passes. Player1, Sprite, Game and
// SpecialActive are globals, and the expectations read them after the run has ended. The Esc test
// calls RunProgramBody directly because it needs the reason the run ended, which RunPasses does
// not return.
constexpr double kPassMs = 1000.0 / 30;

struct MouseEvt {
  int x, y;
  bool left = false, right = false;
};

// Runs exactly `passes` passes of GameLoop on a 1280 x 720 screen with the
// ship hidden (so that the sprite update neither clamps nor draws it).
void RunPasses(int passes, const std::function<void()>& setup, const std::vector<MouseEvt>& events,
               std::function<void(double)> script = nullptr, int height = 720) {
  // Setup runs after the loading and after Hidden is set, so a test can override either. The limit
  // comes last and counts from the clock at that moment. It lands 20 ms past the start of the last
  // wanted pass, before the next is due: two passes give 33.3 + 20 = 53.3 ms, while a third would
  // start at 66.7 ms.
  RunProgramBody([&] {
    PrepareScreen(1280, height);
    LoadSpriteImages();
    Player1.Hidden = 1;
    setup();
    for (const MouseEvt& e : events) headless::QueueMouseEvent(e.x, e.y, e.left, e.right);
    if (script) headless::SetInputScript(script);
    headless::SetTimeLimit(headless::NowMs() + (passes - 1) * kPassMs + 20);
    GameLoop();
  });
}

// One event moves the ship 0.8 pixels per axis toward the pointer, which is where wantX and wantY
// come from: ten events aimed right take 100 to 108. wantFrame is 1 for level flight, 2 for
// climbing and 3 for diving.
struct SteerCase {
  const char* name;
  float x, y;
  std::vector<MouseEvt> events;
  int passes;
  float wantX, wantY;
  int wantFrame;
};

void PrintTo(const SteerCase& c, std::ostream* os) { *os << c.name; }

class Steering : public testing::TestWithParam<SteerCase> {};

TEST_P(Steering, ShipChasesThePointerOneStepPerEventAndAxis) {
  GameFolder folder;
  folder.WritePictures();
  const SteerCase& c = GetParam();
  RunPasses(c.passes, [&] {
    Player1.PosX = c.x;
    Player1.PosY = c.y;
  }, c.events);
  EXPECT_FLOAT_EQ(Player1.PosX, c.wantX);
  EXPECT_FLOAT_EQ(Player1.PosY, c.wantY);
  EXPECT_EQ(Player1.Frame, c.wantFrame);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Steering,
    testing::Values(
        // 0.8 right overshoots the pointer; the second test steps back.
        SteerCase{"HalfPixelRightSettlesBack", 99.5f, 300, {{100, 300}}, 1, 99.5f, 300, 1},
        SteerCase{"BelowDivesForThatFrame", 100, 100, {{100, 500}, {100, 500}}, 1, 100, 101.6f, 3},
        SteerCase{"NextFrameWithoutEventsIsLevel", 100, 100, {{100, 500}, {100, 500}}, 2, 100, 101.6f, 1},
        SteerCase{"AboveClimbs", 100, 100, {{100, 0}}, 1, 100, 99.2f, 2},
        SteerCase{"ManyEventsManySteps", 100, 100, std::vector<MouseEvt>(10, MouseEvt{900, 100}), 1, 108, 100, 1},
        SteerCase{"RightEdgeClampsToScreenWidth", 1279.5f, 300, {{1280, 300}}, 1, 1280, 300, 1},
        SteerCase{"LeftEdgeClampsToFive", 5.5f, 300, {{0, 300}}, 1, 5, 300, 1},
        SteerCase{"TopClampsToZero", 100, 0.5f, {{100, 0}}, 1, 100, 0, 2},
        SteerCase{"BottomClampsTwentyAboveTheEdge", 100, 699.5f, {{100, 720}}, 1, 100, 700, 3}),
    [](const testing::TestParamInfo<SteerCase>& info) { return std::string(info.param.name); });

TEST(MainLoop, LockedEventsAreTakenAndDropped) {
  GameFolder folder;
  folder.WritePictures();
  // Both events are queued before the loop starts, while the lock is on. The script lifts the lock
  // once the clock passes 10 ms, so events kept for later would still steer the ship away from
  // 100, 100.
  RunPasses(2, [] {
    Player1.PosX = 100;
    Player1.PosY = 100;
    Player1.ControlLock = 1;
  }, {{900, 600}, {900, 600}}, [](double now) {
    if (now > 10) Player1.ControlLock = 0;
  });
  EXPECT_FLOAT_EQ(Player1.PosX, 100);
  EXPECT_FLOAT_EQ(Player1.PosY, 100);
}

int CountKind(std::string_view kind, int from, int to) {
  int n = 0;
  for (int slot = from; slot <= to; ++slot)
    if (Sprite(slot).Active == 1 && Sprite(slot).Kind == kind) ++n;
  return n;
}

TEST(MainLoop, RightButtonFiresTheSpecialLaserOnlyWithAChargeAndNoneRunning) {
  struct Case {
    int16_t special;
    int16_t active;
    int beams;
    int16_t specialAfter;
  };
  // A beam needs Special above 0 and SpecialActive at 0, and it costs one charge. Only the last
  // case meets both conditions, so its Special goes from 1 to 0.
  for (const Case& c : {Case{0, 0, 0, 0}, Case{1, 1, 0, 1}, Case{2, 1, 0, 2}, Case{1, 0, 1, 0}}) {
    SCOPED_TRACE(testing::Message() << "Special " << c.special << " SpecialActive " << c.active);
    GameFolder folder;
    folder.WritePictures();
    // The table is global; blanking it keeps sprites of an earlier run out of the count.
    for (SpriteRecord& s : Sprite) s = SpriteRecord{};
    RunPasses(1, [&] {
      Player1.PosX = 200;
      Player1.PosY = 300;
      Player1.Special = c.special;
      SpecialActive = c.active;
    }, {{200, 300, false, true}, {900, 300}});
    EXPECT_EQ(CountKind("SLase", 1, 21), c.beams);
    EXPECT_EQ(Player1.Special, c.specialAfter);
    if (c.beams == 1) {
      const SpriteRecord& beam = Sprite(1);
      EXPECT_EQ(beam.Kind.View(), "SLase");
      EXPECT_FLOAT_EQ(beam.PosX, 350);
      EXPECT_FLOAT_EQ(beam.PosY, 305);
      EXPECT_EQ(SpecialActive, 1);
      EXPECT_EQ(Player1.ControlLock, 1);
      // The firing locks the controls: the next event of the frame is dropped.
      EXPECT_FLOAT_EQ(Player1.PosX, 200);
    } else {
      EXPECT_GT(Player1.PosX, 200);
    }
  }
}

TEST(MainLoop, DesignerModeParksTheShipAndDropsEvents) {
  GameFolder folder;
  folder.WritePictures();
  // A height of 721 makes the half 360.5, which shows that the parking height keeps its fraction.
  RunPasses(2, [] { Game.DesignerMode = 1; }, {{900, 600}, {900, 600}}, nullptr, 721);
  EXPECT_FLOAT_EQ(Player1.PosX, -150);
  EXPECT_FLOAT_EQ(Player1.PosY, 360.5f);
  EXPECT_EQ(Player1.Hidden, 1);
  EXPECT_EQ(Player1.ControlLock, 1);
}

TEST(MainLoop, DesignerModeTwoNeitherParksNorLocks) {
  GameFolder folder;
  folder.WritePictures();
  RunPasses(1, [] {
    Game.DesignerMode = 2;
    Player1.PosX = 100;
    Player1.PosY = 100;
  }, {{900, 100}});
  EXPECT_FLOAT_EQ(Player1.PosX, 100.8f);
  EXPECT_EQ(Player1.ControlLock, 0);
}

TEST(MainLoop, EscEndsDesignerModeAtOnceButOnlyThere) {
  for (int16_t mode : {1, 2}) {
    SCOPED_TRACE(mode);
    GameFolder folder;
    folder.WritePictures();
    ProgramEnd::Reason reason = RunProgramBody([&] {
      PrepareScreen(1280, 720);
      LoadSpriteImages();
      Game.DesignerMode = mode;
      headless::HoldKey(kKeyEsc);
      headless::SetTimeLimit(headless::NowMs() + 200);
      GameLoop();
    });
    // Mode 1 quits on Esc before the 200 ms are up; in mode 2 the held key does not end the run,
    // so the limit does.
    EXPECT_EQ(reason, mode == 1 ? ProgramEnd::Reason::ExitProgram : ProgramEnd::Reason::TimeLimit);
  }
}

TEST(MainLoop, FlyOutMovesFiftyPerPassAndEndsPastScreenWidthPlusFifty) {
  struct Case {
    float x;
    float wantX;
    int16_t wantState;
  };
  // The move comes before the test, and the limit of 1280 + 50 = 1330 must be passed, not just
  // reached: 1280 lands on 1330 and stays in state 1, 1281 lands on 1331 and goes to state 2.
  for (const Case& c : {Case{1000, 1050, 1}, Case{1280, 1330, 1}, Case{1281, 1331, 2}}) {
    SCOPED_TRACE(c.x);
    GameFolder folder;
    folder.WritePictures();
    RunPasses(1, [&] {
      Player1.PosX = c.x;
      Player1.StageState = 1;
    }, {{0, 0}});
    EXPECT_FLOAT_EQ(Player1.PosX, c.wantX);
    EXPECT_EQ(Player1.StageState, c.wantState);
    EXPECT_EQ(Player1.ControlLock, 1);
  }
}

TEST(MainLoop, LeftButtonHeldInOneEventKeepsFiring) {
  GameFolder folder;
  folder.WritePictures();
  folder.WriteSounds();
  // One event with the button down, then none for a second: the fire timer
  // stays on and the ship keeps shooting.
  RunPasses(30, [] {
    LoadSounds();
    Player1.Hidden = 0;
    Player1.PosX = 100;
    Player1.PosY = 300;
  }, {{100, 300, true, false}});
  int shots = 0;
  for (int slot = 1; slot <= 21; ++slot)
    if (Sprite(slot).Kind == "Laser") ++shots;
  EXPECT_GE(shots, 5);
}

}  // namespace
