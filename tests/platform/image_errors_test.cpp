// The errors of images, drawing and text: 258 for a negative handle naming no
// image, 5 for bad sizes, modes, cursor positions and legacy colours, each at
// the caller's line; and nothing drawn while an error is pending.
#include <functional>
#include <string>
#include <vector>

#include "image_test_util.h"
#include "platform_fixture.h"

namespace {

// Makes bad image, drawing and cursor calls and checks how their errors are reported, in two ways.
// With the error handler installed, an error leaves the call as an ErrorUnwind exception, and its
// number, file and line can be read afterwards. Without it, the tests answer the message box with
// yes and check what the calls after the error still do. The table tests reset the platform before
// each case, so one case's error cannot reach the next.
class ImageErrorTest : public PlatformTest {
 protected:
  // Runs op with the error handler armed; the error it raised, and its line.
  void ExpectError(int number, const std::function<void()>& op, const std::string& what) {
    headless::ResetPlatform();
    InstallErrorHandler();
    // The size matters to the cursor cases: with 8 x 16 cells, 80 x 48 gives 10 columns and 3
    // rows, so column 11 and row 4 are the first ones outside. As the first image it gets handle
    // -2, which the PutImage cases use as their valid side.
    ImageHandle im = NewImage(80, 48, 32);
    SetDestImage(im);
    SetSourceImage(im);
    bool unwound = false;
    try {
      op();
    } catch (const ErrorUnwind&) {
      unwound = true;
    }
    EXPECT_TRUE(unwound) << what;
    EXPECT_EQ(LastErrorNumber(), number) << what;
    EXPECT_EQ(ErrorIncludeFile(), "image_errors_test.cpp") << what;
  }
};

// INT32_MIN is included because its negation does not fit in 32 bits, which matters to a lookup
// that turns handles into indexes.
TEST_F(ImageErrorTest, NegativeHandlesNamingNoImageRaise258) {
  struct Case {
    const char* what;
    std::function<void()> op;
  } cases[] = {
      {"SetDestImage", [] { SetDestImage(-5); }},
      {"SetSourceImage", [] { SetSourceImage(-1); }},
      {"PutImage source", [] { PutImage(-7, -2); }},
      {"PutImage dest", [] { PutImage(-2, -7); }},
      {"PutImage at a point", [] { PutImage(0, 0, -1, -2); }},
      {"PutImage scaled", [] { PutImage(0, 0, 9, 9, -1, -2); }},
      {"SetClearColor", [] { SetClearColor(0, -3); }},
      {"ImageWidth", [] { ImageWidth(-1); }},
      {"ImageHeight", [] { ImageHeight(INT32_MIN); }},
  };
  for (const Case& c : cases) ExpectError(258, c.op, c.what);
}

// A missing page with a handle of 0 or more raises 5, not the 258 of negative handles. The colour
// case selects the legacy screen first, because colours are palette indexes there and 16 is no
// index.
TEST_F(ImageErrorTest, BadSizesModesCursorsAndColoursRaise5) {
  struct Case {
    const char* what;
    std::function<void()> op;
  } cases[] = {
      {"zero width", [] { NewImage(0, 5, 32); }},
      {"negative height", [] { NewImage(5, -1, 32); }},
      {"mode 16", [] { NewImage(5, 5, 16); }},
      {"wider than the cap", [] { NewImage(100000, 1, 32); }},
      {"more pixels than the cap", [] { NewImage(16384, 16384, 32); }},
      {"cursor row 0", [] { SetTextCursor(0, 1); }},
      {"cursor column 0", [] { SetTextCursor(1, 0); }},
      {"cursor below the last row", [] { SetTextCursor(4, 1); }},
      {"cursor past the last column", [] { SetTextCursor(1, 11); }},
      {"a screen page that does not exist", [] { SetDestImage(3); }},
      {"legacy colour 16", [] {
         SetDestImage(kLegacyScreen);
         SetColor(16);
       }},
  };
  for (const Case& c : cases) ExpectError(5, c.op, c.what);
}

TEST_F(ImageErrorTest, ErrorCarriesTheCallersLine) {
  InstallErrorHandler();
  // The call must stay exactly two lines below this one; a line added or removed between them
  // breaks the comparison.
  int line = __LINE__ + 2;
  try {
    SetDestImage(-9);
  } catch (const ErrorUnwind&) {
  }
  EXPECT_EQ(LastErrorNumber(), 258);
  EXPECT_EQ(ErrorIncludeLine(), line);
}

TEST_F(ImageErrorTest, FailedNewImageGivesMinusOneAndTakesNoHandle) {
  AnswerYes();
  EXPECT_EQ(NewImage(0, 0, 32), -1);
  EXPECT_EQ(headless::MessageBoxes().size(), 1u);
  // The first good image still gets -2, so the failed call used up no handle.
  EXPECT_EQ(NewImage(1, 1, 32), -2);
}

TEST_F(ImageErrorTest, NothingIsDrawnWhileAnErrorIsPending) {
  AnswerYes();
  ImageHandle im = NewImage(8, 16, 32);
  SetDestImage(im);
  // The error is left pending: the DrawLine after it draws nothing, and by the time it returns the
  // box has been shown and answered.
  RaiseError(9);
  DrawLine(0, 0, 7, 15, 0xFFFFFFFF, LineKind::FilledBox);
  for (Color p : FindImage(im)->pixels) EXPECT_EQ(p, 0u);
  ASSERT_EQ(headless::MessageBoxes().size(), 1u);
  EXPECT_EQ(headless::MessageBoxes()[0].caption, "Unhandled Error #9");
  // Yes went on: drawing works again.
  DrawLine(0, 0, 7, 15, 0xFFFFFFFF, LineKind::FilledBox);
  EXPECT_EQ(PixelAt(im, 3, 3), 0xFFFFFFFFu);
}

TEST_F(ImageErrorTest, ClearImageAfterAnEarlierStepsErrorStillClears) {
  AnswerYes();
  ImageHandle im = NewImage(8, 16, 32);
  SetDestImage(im);
  RaiseError(9);
  ClearImage();  // no argument could have raised it: dispatched, then the clear
  EXPECT_EQ(headless::MessageBoxes().size(), 1u);
  // A new image starts at 0 in each pixel, so opaque black here proves that the clear ran, where
  // DrawLine would have been skipped.
  EXPECT_EQ(PixelAt(im, 0, 0), 0xFF000000u);
}

}  // namespace
