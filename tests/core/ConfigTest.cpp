// The configuration file and the start-up steps that use it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameFolder.h"
#include "core/Config.h"
#include "core/Main.h"
#include "core/Records.h"

using namespace coretest;

namespace {

// Start-up as far as it goes within a few virtual seconds; the error screen,
// if it comes, is left with Esc.
ProgramEnd::Reason RunStartUp(double ms = 3000) {
  // The limit and the script have to be in place before Run starts the program.
  headless::SetTimeLimit(ms);
  headless::SetInputScript([](double now) {
    // Taps Esc during the first 9 ms of every 200 virtual ms, so a tap comes soon after the error
    // screen, whenever that appears: 405 % 200 = 5 taps, 450 % 200 = 50 does not.
    if (static_cast<int>(now) % 200 < 9) headless::TapKey(kKeyEsc);
  });
  return headless::Run(MainProgram);
}

// The version as it is written into the file, and the whole window title it must lead to.
struct VersionCase {
  std::string field;
  std::string title;
};

// GoogleTest finds this by argument lookup and prints the field instead of the struct's raw bytes.
void PrintTo(const VersionCase& c, std::ostream* os) { *os << c.field; }

class VersionTitle : public testing::TestWithParam<VersionCase> {};

TEST_P(VersionTitle, TitleHoldsExactlyFiveCharactersOfTheVersion) {
  GameFolder folder;
  folder.WriteConfig(GetParam().field, 1280, 720, 1, 1);
  RunStartUp();
  EXPECT_EQ(headless::WindowTitle(), GetParam().title);
  EXPECT_TRUE(headless::FullScreen());
  EXPECT_TRUE(headless::CursorHidden());
}

// A longer version is cut to five characters, a shorter one is padded with blanks, and quotes keep
// a comma inside the field without becoming part of it.
INSTANTIATE_TEST_SUITE_P(Lengths, VersionTitle,
                         testing::Values(VersionCase{"LongVersion", "Duskvoyager LongV"},
                                         VersionCase{"v1", "Duskvoyager v1   "},
                                         VersionCase{"\"a,b\"", "Duskvoyager a,b  "}));

TEST(Configuration, FieldsOnSeparateLinesReadLikeOneLine) {
  GameFolder folder;
  // The same eight fields three ways: split over two lines, one to a line, and with tabs, blanks,
  // a lone carriage return and no final line end.
  for (const char* text : {"1.2.3,1280,720,32,2,3,360.5,640\r\n", "1.2.3\n1280\n720\n32\n2\n3\n360.5\n640\n",
                           "\t 1.2.3  , 1280, 720\r\n32\r2,3\n360.5,640"}) {
    SCOPED_TRACE(text);
    folder.Write("Duskvoyager.inf", text);
    // Without this reset, values left by the previous text could satisfy the checks even if this
    // one were not read.
    Game = GameInfo{};
    Player1 = PlayerRecord{};
    ClipExtraH = ClipExtraW = 0;
    RunProgramBody(ReadConfiguration);
    EXPECT_EQ(Game.Version.View(), "1.2.3");
    EXPECT_EQ(Game.ScreenWidth, 1280);
    EXPECT_EQ(Game.ScreenHeight, 720);
    EXPECT_EQ(Game.ScreenMode, 32);
    EXPECT_EQ(Game.DesignerMode, 2);
    EXPECT_EQ(Player1.Stage, 3);
    // The height extra comes before the width extra in the file.
    EXPECT_FLOAT_EQ(ClipExtraH, 360.5f);
    EXPECT_FLOAT_EQ(ClipExtraW, 640);
    EXPECT_TRUE(headless::MessageBoxes().empty());
  }
}

TEST(Configuration, LettersInANumberFieldReadAsZeroWithoutABox) {
  GameFolder folder;
  // Text without digits counts as 0 and raises nothing, unlike a number too large for its field,
  // which the OutOfRange case below expects to fail.
  folder.Write("Duskvoyager.inf", "v,wide,720,32,x,1,a,b\n");
  RunProgramBody(ReadConfiguration);
  EXPECT_EQ(Game.ScreenWidth, 0);
  EXPECT_EQ(Game.ScreenHeight, 720);
  EXPECT_EQ(Game.DesignerMode, 0);
  EXPECT_EQ(Player1.Stage, 1);
  EXPECT_EQ(ClipExtraH, 0);
  EXPECT_TRUE(headless::MessageBoxes().empty());
}

// Each failing read brings up a box of its own; Yes goes on with the next field.
struct FailureCase {
  const char* name;
  const char* file;  // nullptr: no configuration file
  std::vector<int> errors;  // one box each
  // Five characters in each case: zero bytes if the file was missing, blanks if it was merely
  // empty.
  std::string version;
  int16_t width;
  int16_t height;
};

void PrintTo(const FailureCase& c, std::ostream* os) { *os << c.name; }

class ConfigurationFailure : public testing::TestWithParam<FailureCase> {};

TEST_P(ConfigurationFailure, EveryFailedReadShowsABoxAndLeavesZero) {
  const FailureCase& c = GetParam();
  GameFolder folder;
  if (c.file) folder.Write("Duskvoyager.inf", c.file);
  headless::SetMessageBoxAnswer([](const std::string&, const std::string&) { return true; });
  RunProgramBody(ReadConfiguration);
  // ASSERT stops the test here on a mismatch, since the loop below indexes the boxes by the
  // expected count and could otherwise run past their end.
  ASSERT_EQ(headless::MessageBoxes().size(), c.errors.size());
  for (size_t i = 0; i < c.errors.size(); ++i) {
    const headless::BoxRecord& box = headless::MessageBoxes()[i];
    EXPECT_EQ(box.caption, "Unhandled Error #" + std::to_string(c.errors[i]));
    EXPECT_TRUE(box.yesNo);
    EXPECT_TRUE(box.answeredYes);
  }
  EXPECT_EQ(Game.Version.View(), c.version);
  EXPECT_EQ(Game.ScreenWidth, c.width);
  EXPECT_EQ(Game.ScreenHeight, c.height);
}

// The file has eight fields. Missing expects one box more than that, Short has two fields and
// fails on the other six, and Empty fails on all eight. In OutOfRange, 40000 exceeds the int16_t
// maximum of 32767, so the width stays 0 while the height after it still reads 720.
INSTANTIATE_TEST_SUITE_P(
    Cases, ConfigurationFailure,
    testing::Values(FailureCase{"Missing", nullptr, {53, 52, 52, 52, 52, 52, 52, 52, 52}, std::string(5, '\0'), 0, 0},
                    FailureCase{"Short", "v9,1280", {62, 62, 62, 62, 62, 62}, "v9   ", 1280, 0},
                    FailureCase{"Empty", "", {62, 62, 62, 62, 62, 62, 62, 62}, "     ", 0, 0},
                    FailureCase{"OutOfRange", "v,40000,720,32,0,1,0,0", {6}, "v    ", 0, 720}),
    [](const testing::TestParamInfo<FailureCase>& info) { return std::string(info.param.name); });

TEST(StartUp, MissingConfigurationAnsweredYesEndsOnTheErrorScreenWithError5) {
  GameFolder folder;
  headless::SetMessageBoxAnswer([](const std::string&, const std::string&) { return true; });
  RunStartUp();
  // Nine boxes for the configuration and none after: the first layer image of
  // width 0 fails after the error handler is armed, and the error screen
  // shows it though no layer was made.
  EXPECT_EQ(headless::MessageBoxes().size(), 9u);
  EXPECT_EQ(LastErrorNumber(), 5);
  EXPECT_TRUE(ErrorIncludeFile().empty());
  EXPECT_NE(ComposeBuffer, 0);
  EXPECT_EQ(DisplayedImage(), ComposeBuffer);
  // The zero bytes are built by count because a literal converted to a string would end at the
  // first one.
  EXPECT_EQ(headless::WindowTitle(), std::string("Duskvoyager ") + std::string(5, '\0'));
}

// A number field is read up to its separator: what follows the number (a
// unit, a second number) is dropped, and every later field stays in place.
TEST(StartUp, NumbersFollowedByMoreTextInTheirFieldStartTheGame) {
  GameFolder folder;
  // Pictures, sounds, music and the file of stage 1 are all supplied so that start-up can reach
  // the main loop.
  folder.WritePictures();
  folder.WriteSounds();
  folder.WriteWav("Music\\m.wav");
  folder.Write("Stages\\1.txt", "m.wav,x,x,x,x,x,x,x,x,x,x\n");
  // "720 720" must give 720, not 720720, and the line end after it must still separate it from "32
  // bits".
  folder.Write("Duskvoyager.inf", "v,1280 px,720 720\r\n32 bits,1,1 stage,0,0\r\n");
  // Designer mode: Esc in the main loop ends the program at once.
  headless::SetTimeLimit(20000);
  headless::SetInputScript([](double now) {
    // Esc is held only from 10000 virtual ms on, which leaves start-up time to finish and another
    // 10000 ms before the limit.
    if (now > 10000) headless::HoldKey(kKeyEsc);
  });
  EXPECT_EQ(headless::Run(MainProgram), ProgramEnd::Reason::ExitProgram);
  EXPECT_EQ(Game.ScreenWidth, 1280);
  EXPECT_EQ(Game.ScreenHeight, 720);
  EXPECT_EQ(Game.ScreenMode, 32);
  EXPECT_EQ(Game.DesignerMode, 1);
  EXPECT_EQ(Player1.Stage, 1);
  int width = 0, height = 0;
  // The screen image's real size shows that the parsed numbers were also used to make the layers.
  EXPECT_NE(headless::Pixels(ScreenImage, &width, &height), nullptr);
  EXPECT_EQ(width, 1280);
  EXPECT_EQ(height, 720);
  EXPECT_EQ(LastErrorNumber(), 0);
  EXPECT_TRUE(headless::MessageBoxes().empty());
}

TEST(StartUp, PointerIsConfinedToTheWidenedScreenAndMovedToTheCorner) {
  GameFolder folder;
  // The last two arguments are the height and width extras: 720 + 360 = 1080 and 1280 + 640 =
  // 1920.
  folder.WriteConfig("v", 1280, 720, 1, 1, 360, 640);
  RunStartUp();
  const RECT r = headless::LastClipRect();
  EXPECT_EQ(r.left, 0);
  EXPECT_EQ(r.top, 0);
  EXPECT_EQ(r.right, 1920);
  EXPECT_EQ(r.bottom, 1080);
  EXPECT_EQ(headless::CursorX(), 0);
  EXPECT_EQ(headless::CursorY(), 0);
}

TEST(StartUp, ConfinementSumsRoundHalfToEven) {
  GameFolder folder;
  // 720 + 0.5 = 720.5 goes down to the even 720, where rounding halves up would give 721; 1280 +
  // 1.5 = 1281.5 goes up to the even 1282, where truncation would give 1281.
  folder.Write("Duskvoyager.inf", "v,1280,720,32,1,1,0.5,1.5\n");
  RunStartUp();
  EXPECT_EQ(headless::LastClipRect().bottom, 720);
  EXPECT_EQ(headless::LastClipRect().right, 1282);
}

TEST(InitGame, StarsFillTheirLayersInsideTheScreenFarLayerFirst) {
  GameFolder folder;
  RunProgramBody([] { PrepareScreen(300, 200); });
  for (int i = 1; i <= 45; ++i) {
    SCOPED_TRACE(i);
    // Integer division puts stars 1 to 15 in layer 1, 16 to 30 in layer 2 and 31 to 45 in layer 3.
    EXPECT_EQ(Stars(i).Layer, (i - 1) / 15 + 1);
    EXPECT_GE(Stars(i).X, 1);
    EXPECT_LE(Stars(i).X, 300);
    EXPECT_GE(Stars(i).Y, 1);
    EXPECT_LE(Stars(i).Y, 200);
  }
  // The elements on either side of the 45 stars must stay untouched.
  EXPECT_EQ(Stars(0).Layer, 0);
  EXPECT_EQ(Stars(46).Layer, 0);
  // The same seed again: the first two numbers are star 31's x and y.
  RunProgramBody([] {
    SeedRandom(1);
    // Declarators in one declaration are initialised left to right, so x surely takes the first
    // number and y the second.
    const float x = RandomNumber(), y = RandomNumber();
    // Truncating and adding 1 maps a number from 0 up to but not including 1 onto the columns 1 to
    // 300.
    EXPECT_EQ(Stars(31).X, static_cast<int>(x * 300.0f) + 1);
    EXPECT_EQ(Stars(31).Y, static_cast<int>(y * 200.0f) + 1);
  });
  EXPECT_EQ(Player1.Lives, 3);
  EXPECT_EQ(Player1.Health, 5);
}

TEST(InitGame, MakesSixScreenSizedLayersAndShowsTheScreenImage) {
  GameFolder folder;
  RunProgramBody([] {
    PrepareScreen(320, 240);
    for (ImageHandle h : {HudLayer, ScreenImage, SpriteLayer, StarLayer, ComposeBuffer, CollisionLayer}) {
      // Rules out both 0, a handle never set, and -1, a failed load.
      EXPECT_LE(h, -2);
      EXPECT_EQ(ImageWidth(h), 320);
      EXPECT_EQ(ImageHeight(h), 240);
    }
    EXPECT_EQ(DisplayedImage(), ScreenImage);
    EXPECT_EQ(DestImage(), ScreenImage);
  });
}

}  // namespace
