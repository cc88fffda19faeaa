// input_window_test.cpp -- held keys, the mouse queue and the window calls as
// the game sees them through the headless back end.
#include <set>
#include <vector>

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

TEST_F(InputTest, SetScreenShowsTheImageAndMakesItDestinationAndSource) {
  ImageHandle a = NewImage(64, 32, 32);
  ImageHandle b = NewImage(64, 32, 32);
  SetDestImage(a);
  SetSourceImage(a);
  SetScreen(b);
  EXPECT_EQ(DisplayedImage(), b);
  EXPECT_EQ(DestImage(), b);
  EXPECT_EQ(SourceImage(), b);
  EXPECT_FALSE(headless::LegacyScreenShown());
  EXPECT_TRUE(headless::MessageBoxes().empty());
}

TEST_F(InputTest, SetScreen12ShowsTheLegacyScreenWithItsCursorHome) {
  SetScreen(kLegacyScreen);
  PrintText("Developed by", false);
  ImageHandle layer = NewImage(64, 32, 32);
  SetScreen(layer);
  SetScreen(kLegacyScreen);
  EXPECT_TRUE(headless::LegacyScreenShown());
  EXPECT_EQ(DisplayedImage(), kLegacyScreen);
  EXPECT_EQ(DestImage(), kLegacyScreen);
  EXPECT_EQ(TextColumns(), 80);
  EXPECT_EQ(TextRows(), 30);
  auto screen = [] {
    int w = 0, h = 0;
    const uint32_t* pixels = headless::Pixels(kLegacyScreen, &w, &h);
    return std::vector<uint32_t>(pixels, pixels + w * h);
  };
  ASSERT_EQ(screen().size(), 640u * 480u);
  // The cursor is back at row 1, column 1: the next text overprints the first.
  std::vector<uint32_t> before = screen();
  PrintText("Developed by", false);
  EXPECT_EQ(screen(), before);
}

// The colours found in rows [top, bottom) of an image's first columns.
std::set<uint32_t> ColoursIn(ImageHandle image, int top, int bottom, int columns) {
  int w = 0, h = 0;
  const uint32_t* pixels = headless::Pixels(image, &w, &h);
  std::set<uint32_t> colours;
  for (int y = top; y < bottom; ++y) {
    for (int x = 0; x < columns && x < w; ++x) colours.insert(pixels[y * w + x]);
  }
  return colours;
}

TEST_F(InputTest, EndProgramPromptsOnTheLastRowInTheCurrentColours) {
  static ImageHandle page;
  page = NewImage(320, 64, 32);
  SetDestImage(page);
  SetColor(RgbColor(255, 0, 0), RgbColor(0, 0, 255));
  headless::SetInputScript([](double now) {
    if (now > 100) headless::TapKey(' ');
  });
  EXPECT_EQ(headless::Run([] { EndProgram(); }), ProgramEnd::Reason::EndProgram);
  // Row 4 (pixels 48 to 63) holds the 25 characters in red on blue.
  EXPECT_EQ(ColoursIn(page, 48, 64, 25 * 8), (std::set<uint32_t>{0xFFFF0000, 0xFF0000FF}));
  EXPECT_EQ(ColoursIn(page, 48, 64, 320), (std::set<uint32_t>{0xFFFF0000, 0xFF0000FF, 0}));
  EXPECT_EQ(ColoursIn(page, 0, 48, 320), (std::set<uint32_t>{0}));
}

}  // namespace
