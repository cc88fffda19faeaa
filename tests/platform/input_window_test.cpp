// input_window_test.cpp -- held keys, the mouse queue and the window calls as
// the game sees them through the headless back end.
#include "platform_fixture.h"

namespace {

class InputTest : public PlatformTest {};

TEST_F(InputTest, KeyDownIsTrueOnlyWhileHeld) {
  EXPECT_EQ(KeyDown(kKeyF10), 0);
  headless::HoldKey(kKeyF10);
  headless::HoldKey('q');
  EXPECT_EQ(KeyDown(kKeyF10), -1);
  EXPECT_EQ(KeyDown('q'), -1);
  EXPECT_EQ(KeyDown('Q'), 0);  // case counts: the back end reports what is typed
  headless::ReleaseKey(kKeyF10);
  EXPECT_EQ(KeyDown(kKeyF10), 0);
  headless::TapKey(kKeyEnter);  // a tap is a press, never a held key
  EXPECT_EQ(KeyDown(kKeyEnter), 0);
}

TEST_F(InputTest, MouseEventsAreTakenInOrderAndTheLastStaysCurrent) {
  EXPECT_EQ(NextMouseEvent(), 0);
  EXPECT_EQ(MouseX(), 0);
  headless::QueueMouseEvent(10, 20, true, false);
  headless::QueueMouseEvent(30, 40, false, true);
  EXPECT_EQ(NextMouseEvent(), -1);
  EXPECT_EQ(MouseX(), 10);
  EXPECT_EQ(MouseY(), 20);
  EXPECT_EQ(MouseButton(1), -1);
  EXPECT_EQ(MouseButton(2), 0);
  EXPECT_EQ(NextMouseEvent(), -1);
  EXPECT_EQ(MouseX(), 30);
  EXPECT_EQ(MouseButton(1), 0);
  EXPECT_EQ(MouseButton(2), -1);
  EXPECT_EQ(MouseButton(3), 0);
  EXPECT_EQ(NextMouseEvent(), 0);
  EXPECT_EQ(MouseY(), 40);
}

TEST_F(InputTest, InputOperationsReturnAtOnceWhileAnErrorIsPending) {
  AnswerYes();
  headless::HoldKey(kKeyEsc);
  headless::QueueMouseEvent(1, 2, true, false);
  RaiseError(5);
  EXPECT_EQ(KeyDown(kKeyEsc), 0);
  EXPECT_EQ(headless::MessageBoxes().size(), 1u);
  RaiseError(6);
  EXPECT_EQ(NextMouseEvent(), 0);
  EXPECT_EQ(headless::MessageBoxes().size(), 2u);
  // Nothing was lost: the event is still queued.
  EXPECT_EQ(NextMouseEvent(), -1);
  EXPECT_EQ(MouseX(), 1);
}

TEST_F(InputTest, WindowCallsReachTheBackEnd) {
  SetWindowTitle("Duskvoyager 1.0  ");
  SetFullScreen(FullScreenMode::Stretched);
  HideMouseCursor();
  EXPECT_EQ(headless::WindowTitle(), "Duskvoyager 1.0  ");
  EXPECT_TRUE(headless::FullScreen());
  EXPECT_TRUE(headless::CursorHidden());
  SetFullScreen(FullScreenMode::Off);
  EXPECT_FALSE(headless::FullScreen());
}

TEST_F(InputTest, SetScreenRefusesHandlesThatNameNoScreen) {
  AnswerYes();
  SetScreen(-5);  // no image made
  SetScreen(0);   // a screen page other than the legacy screen
  ASSERT_EQ(headless::MessageBoxes().size(), 2u);
  EXPECT_EQ(headless::MessageBoxes()[0].caption, "Unhandled Error #258");
  EXPECT_EQ(headless::MessageBoxes()[1].caption, "Unhandled Error #5");
  EXPECT_EQ(DisplayedImage(), 0);
}

}  // namespace
