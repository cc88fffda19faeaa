// The credits: eleven rows of 80 characters on the legacy screen, in a window,
// and the prompt that ignores keys pressed before it.
#include <gtest/gtest.h>

#include <string>

#include "ReadBack.h"
#include "core/GameFolder.h"
#include "graphics/Graphics.h"

using namespace coretest;
using namespace screentest;

namespace {

TEST(Credits, RowsAndColoursOnTheLegacyScreenThenThePrompt) {
  GameFolder folder;
  bool pressedEarly = false;
  double pressedAt = 0;
  std::string promptRow;
  headless::HoldKey(kKeyEsc);  // the Esc that left the title screen
  headless::SetInputScript([&](double now) {
    if (!headless::LegacyScreenShown()) {
      // Before the prompt: at the credits' own frame limit.
      headless::TapKey(kKeyEnter);
      pressedEarly = true;
      return;
    }
    if (pressedAt == 0 && now > 500) {
      promptRow = TextAt(kLegacyScreen, 30, 1, 80, kVga[15], kVga[0]);
      pressedAt = now;
      headless::TapKey('x');
    }
  });
  headless::SetTimeLimit(10000);
  SetFullScreen(FullScreenMode::Stretched);
  const ProgramEnd::Reason reason = RunProgramBody([] { ShowCredits(); });
  EXPECT_EQ(reason, ProgramEnd::Reason::EndProgram);
  EXPECT_TRUE(pressedEarly);
  ASSERT_GT(pressedAt, 0) << "a key pressed before the prompt ended the wait";
  EXPECT_GE(headless::NowMs(), pressedAt);
  EXPECT_TRUE(headless::LegacyScreenShown());
  EXPECT_FALSE(headless::FullScreen());

  const Color yellow = kVga[14], white = kVga[15], red = kVga[4], blue = kVga[1], black = kVga[0];
  EXPECT_EQ(TextAt(kLegacyScreen, 1, 1, 33, yellow, red), std::string(20, ' ') + "Developed by ");
  EXPECT_EQ(TextAt(kLegacyScreen, 1, 34, 13, yellow, blue), "Vaskerandolin");
  EXPECT_EQ(TextAt(kLegacyScreen, 1, 47, 34, yellow, red), " 2019" + std::string(29, ' '));
  // Rows 2 to 10 are a white-on-red band across all 80 columns.
  for (int row = 2; row <= 10; ++row) {
    const std::string text = TextAt(kLegacyScreen, row, 1, 80, white, red);
    EXPECT_EQ(text.find_first_of("#?"), std::string::npos) << "row " << row << ": " << text;
    const bool blank = row == 2 || row == 7 || row == 10;
    EXPECT_EQ(text == std::string(80, ' '), blank) << "row " << row << ": " << text;
  }
  EXPECT_EQ(TextAt(kLegacyScreen, 4, 1, 80, white, red), Padded("Source code available there too", 80));
  EXPECT_EQ(TextAt(kLegacyScreen, 11, 1, 80, white, black), std::string(80, ' '));
  EXPECT_EQ(TextAt(kLegacyScreen, 12, 1, 80, white, black), std::string(80, ' '));
  EXPECT_EQ(promptRow, Padded("Press any key to continue", 80));
}

}  // namespace
