// The error screen: the error line with its place and help, the state and
// sprite dump on three pages, the page keys, and errors inside the handler.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "ReadBack.h"
#include "core/GameFolder.h"
#include "core/Main.h"
#include "core/Records.h"
#include "errors/Error.h"
#include "sprites/Sprite.h"

using namespace coretest;
using namespace screentest;

namespace {

// Page 1's first row: "Error Code: n in source file: " in white, the file in
// green, " on line:" in white and the line in blue.
void ExpectErrorLine(int number, const std::string& file, int line) {
  const std::string head = "Error Code: " + std::to_string(number) + " in source file: ";
  const int fileAt = static_cast<int>(head.size()) + 1;
  const int onAt = fileAt + static_cast<int>(file.size());
  const std::string lineText = " " + std::to_string(line) + " ";
  EXPECT_EQ(TextAt(ComposeBuffer, 1, 1, fileAt - 1, kWhite, kBlack), head);
  EXPECT_EQ(TextAt(ComposeBuffer, 1, fileAt, static_cast<int>(file.size()), kGreen, kBlack), file);
  EXPECT_EQ(TextAt(ComposeBuffer, 1, onAt, 9, kWhite, kBlack), " on line:");
  EXPECT_EQ(TextAt(ComposeBuffer, 1, onAt + 9, static_cast<int>(lineText.size()), kBlue, kBlack), lineText);
}

std::string Row(ImageHandle page, int row, Color fg = kWhite) { return TextAt(page, row, 1, 160, fg, kBlack); }

// A whole game until its error screen; then Esc and a key end the program.
// Returns how it ended; the pages stay to be read.
ProgramEnd::Reason RunToTheErrorScreen(std::function<void(double)> play) {
  headless::HoldKey(kKeyEnter);  // through the title screen
  headless::SetInputScript([play](double now) {
    if (DisplayedImage() == ComposeBuffer && now > 1000) {
      if (KeyDown(kKeyEsc) != 0) headless::TapKey('x');
      headless::HoldKey(kKeyEsc);
      return;
    }
    play(now);
  });
  headless::SetTimeLimit(60000);
  return headless::Run(MainProgram);
}

void WriteGame(const GameFolder& folder) {
  folder.WritePictures();
  folder.WriteSounds();
  folder.WriteWav("Music\\m.wav");
  folder.WriteConfig("t", 1280, 720, 0, 1);
  folder.Write("Stages\\1.txt", "m.wav,x,x,x,x,x,x,x,x,x,x,x,x,x,x,x,x,x,x,x,x\n");
}

TEST(ErrorScreen, F10DuringPlayShowsError97InTheMainModuleWithItsHelp) {
  GameFolder folder;
  WriteGame(folder);
  bool playing = false;
  const ProgramEnd::Reason reason = RunToTheErrorScreen([&](double) {
    if (Game.TitleMode == 0 && Player1.SpawnData == "x          ") {
      playing = true;
      headless::HoldKey(kKeyF10);
    }
  });
  EXPECT_EQ(reason, ProgramEnd::Reason::EndProgram);
  ASSERT_TRUE(playing);
  EXPECT_EQ(LastErrorNumber(), 97);
  EXPECT_TRUE(ErrorIncludeFile().empty());
  ExpectErrorLine(97, "Main", ErrorLine());
  EXPECT_EQ(Row(ComposeBuffer, 2), Padded("Intentional error to cause a dump", 160));
  EXPECT_EQ(Row(ComposeBuffer, 3), std::string(160, ' '));
  EXPECT_EQ(Row(ComposeBuffer, 4).substr(0, 43), "Resolution: 1280 x 720  Collision Detector:");
  EXPECT_TRUE(headless::MessageBoxes().empty());
}

TEST(ErrorScreen, AMissingPictureGivesError258WithNoHelpLine) {
  GameFolder folder;
  WriteGame(folder);
  std::filesystem::remove(folder.Path() + "/Images/Ship3.png");
  const ProgramEnd::Reason reason = RunToTheErrorScreen([](double) {});
  EXPECT_EQ(reason, ProgramEnd::Reason::EndProgram);
  EXPECT_EQ(LastErrorNumber(), 258);
  ASSERT_FALSE(ErrorIncludeFile().empty());
  ExpectErrorLine(258, ErrorIncludeFile(), ErrorIncludeLine());
  // The empty line follows the error line at once.
  EXPECT_EQ(Row(ComposeBuffer, 2), std::string(160, ' '));
  EXPECT_EQ(Row(ComposeBuffer, 3).substr(0, 11), "Resolution:");
}

// The main module's line that holds text, counted from 1 (0 when none does).
int MainModuleLine(const std::string& text) {
  std::ifstream in(std::string(GAME_DIR) + "/../src/core/Main.cpp");
  std::string line;
  for (int n = 1; std::getline(in, line); ++n)
    if (line.find(text) != std::string::npos) return n;
  return 0;
}

// A configured screen that the layers cannot have: error 5 from InitGame's
// first layer on the error screen, with its help, though no layer exists to
// draw it on; Esc and a key end the program, and no box comes up.
struct BadScreenCase {
  const char* name;
  const char* config;
  const char* resolution;
};
void PrintTo(const BadScreenCase& c, std::ostream* os) { *os << c.name; }

class ScreenTheLayersCannotHave : public testing::TestWithParam<BadScreenCase> {};

TEST_P(ScreenTheLayersCannotHave, ShowsError5FromInitGameOnTheErrorScreen) {
  GameFolder folder;
  folder.Write("Duskvoyager.inf", GetParam().config);
  const ProgramEnd::Reason reason = RunToTheErrorScreen([](double) {});
  EXPECT_EQ(reason, ProgramEnd::Reason::EndProgram);
  EXPECT_TRUE(headless::MessageBoxes().empty());
  EXPECT_EQ(LastErrorNumber(), 5);
  EXPECT_TRUE(ErrorIncludeFile().empty());
  const int line = MainModuleLine("HudLayer = NewImage(");
  ASSERT_GT(line, 0);
  EXPECT_EQ(ErrorLine(), line);
  ExpectErrorLine(5, "Main", line);
  EXPECT_EQ(Row(ComposeBuffer, 2),
            Padded("Illegal function call: A parameter passed does not match the function type or exceeds certain "
                   "function limitations. See Illegal Function.",
                   160));
  const std::string resolution = GetParam().resolution;
  EXPECT_EQ(Row(ComposeBuffer, 4).substr(0, resolution.size()), resolution);
  EXPECT_EQ(DisplayedImage(), ComposeBuffer);
  EXPECT_EQ(TextAt(ComposeBuffer, 45, 1, 25, kRed, kBlack), "Press any key to continue");
}

INSTANTIATE_TEST_SUITE_P(
    Configurations, ScreenTheLayersCannotHave,
    testing::Values(BadScreenCase{"Mode16", "v,1280,720,16,0,1,0,0\r\n", "Resolution: 1280 x 720  Collision Detector: 0"},
                    BadScreenCase{"Width0", "v,0,720,32,0,1,0,0\r\n", "Resolution: 0 x 720  Collision Detector: 0"},
                    BadScreenCase{"NegativeHeight", "v,1280,-720,32,0,1,0,0\r\n", "Resolution: 1280 x-720  Collision Detector: 0"},
                    BadScreenCase{"TooBig", "v,16000,9000,32,0,1,0,0\r\n", "Resolution: 16000 x 9000  Collision Detector: 0"}),
    [](const testing::TestParamInfo<BadScreenCase>& info) { return std::string(info.param.name); });

// The error screen over a known state, entered as the main module enters it.
struct Dump {
  int raisedLine = 0;
  ProgramEnd::Reason reason{};
};

Dump DumpState(std::function<void()> setUp, std::function<void(double)> keys) {
  Dump dump;
  headless::SetInputScript(keys);
  headless::SetTimeLimit(60000);
  dump.reason = RunProgramBody([&] {
    PrepareScreen(1280, 720);
    setUp();
    InstallErrorHandler();
    try {
      // One line, so that the line taken is the one the error records.
      dump.raisedLine = static_cast<int>(SourcePos::current().line()); RaiseError(9);
    } catch (const ErrorUnwind&) {
      ErrorDump();
    }
  });
  return dump;
}

void SetSprite(int slot, const char* kind, float x, float y, int16_t active) {
  Sprite(slot).Kind = kind;
  Sprite(slot).PosX = x;
  Sprite(slot).PosY = y;
  Sprite(slot).Active = active;
}

void KnownState() {
  CollisionDetector = 254;
  Player1.SpawnData = "2  4";
  Player1.Wait = 1;
  Player1.Stage = 3;
  Player1.Health = -2;
  Player1.PosX = 25.5f;
  Player1.PosY = 360;
  Player1.Frame = 2;
  SetSprite(1, "Laser", 100.5f, 20, 1);
  SetSprite(20, "Laser", -3.25f, 7, 0);
  SetSprite(21, "Ship1", 640, 300, 1);
  SetSprite(64, "Aste1", 1e8f, 0.125f, 1);
  SetSprite(106, "Ball1", 1, 2, 1);
  SetSprite(107, "Expl1", 3, 4, 1);
  SetSprite(150, "Heal1", 5, 6, 0);
  SetSprite(192, "Speed", 7, 8, 1);
  SetSprite(193, "Boss1", 9, 10, 1);
}

TEST(ErrorScreen, ThreePagesHoldTheStatePlayerAndSpritesOneTo192) {
  GameFolder folder;
  const Dump dump = DumpState(KnownState, [](double now) {
    if (now > 100) headless::HoldKey(kKeyEsc);
    if (now > 200) headless::TapKey('x');
  });
  EXPECT_EQ(dump.reason, ProgramEnd::Reason::EndProgram);

  ExpectErrorLine(9, "ErrorScreenTest.cpp", dump.raisedLine);
  const std::string empty(160, ' ');
  const std::vector<std::string> page1 = {
      "",  // the error line, read above
      "Subscript out of range: An array's upper or lower dimensioned boundary has been exceeded.",
      "",
      "Resolution: 1280 x 720  Collision Detector: 254 ",
      Padded("Spawn Data: 2  4       ", 28) + Padded("Player1.Wait: 1 ", 28) + Padded("Stage: 3 ", 14) +
          "Health:-2 ",
      "",
      "Active Sprite Dump:",
  };
  for (size_t i = 1; i < page1.size(); ++i)
    EXPECT_EQ(Row(ComposeBuffer, static_cast<int>(i) + 1), Padded(page1[i], 160)) << "page 1 row " << i + 1;
  EXPECT_EQ(Row(ComposeBuffer, 8, kMagenta), Padded("Player Posx: 25.5 PosY: 360 Frame: 2 ", 160));
  EXPECT_EQ(Row(ComposeBuffer, 9), empty);
  EXPECT_EQ(Row(ComposeBuffer, 10, kRed), Padded("Sprite: 1 Laser PosX: 100.5 PosY: 20 Active:  1 ", 160));
  EXPECT_EQ(Row(ComposeBuffer, 29, kRed), Padded("Sprite: 20 Laser PosX:-3.25 PosY: 7 Active:  0 ", 160));
  EXPECT_EQ(Row(ComposeBuffer, 30), empty);

  // Pages 2 and 3: slots in the left half, 43 higher two zones further right.
  struct PageLine {
    ImageHandle page;
    int row;
    std::string left, right;
  };
  const std::string never = "     ";  // a Kind never written holds zero bytes
  for (const PageLine& l : {
           PageLine{HudLayer, 1, "Sprite: 21 Ship1 PosX: 640 PosY: 300 Active:  1 ",
                    "Sprite: 64 Aste1 PosX: 1E+08 PosY: .125 Active:  1 "},
           PageLine{HudLayer, 43, "Sprite: 63 " + never + " PosX: 0 PosY: 0 Active:  0 ",
                    "Sprite: 106 Ball1 PosX: 1 PosY: 2 Active:  1 "},
           PageLine{SpriteLayer, 1, "Sprite: 107 Expl1 PosX: 3 PosY: 4 Active:  1 ",
                    "Sprite: 150 Heal1 PosX: 5 PosY: 6 Active:  0 "},
           PageLine{SpriteLayer, 43, "Sprite: 149 " + never + " PosX: 0 PosY: 0 Active:  0 ",
                    "Sprite: 192 Speed PosX: 7 PosY: 8 Active:  1 "},
       }) {
    const std::string row = Row(l.page, l.row);
    EXPECT_EQ(row.substr(0, 70), Padded(l.left, 70)) << "row " << l.row;
    EXPECT_EQ(row.substr(70), Padded(l.right, 90)) << "row " << l.row;
  }
  EXPECT_EQ(Row(HudLayer, 44), empty);
  EXPECT_EQ(Row(SpriteLayer, 44), empty) << "slot 193 is never shown";
  // With no page key pressed the prompt goes onto page 1, which is shown, in
  // the red of its sprite lines.
  EXPECT_EQ(DisplayedImage(), ComposeBuffer);
  EXPECT_EQ(TextAt(ComposeBuffer, 45, 1, 25, kRed, kBlack), "Press any key to continue");
}

// Held together, the last of F1 to F5 decides the page; Esc then prints the
// prompt on the page shown.
TEST(ErrorScreen, PageKeysTheLastHeldOfF1ToF5Wins) {
  GameFolder folder;
  struct Step {
    std::vector<int> keys;
    ImageHandle* shown;
  };
  const std::vector<Step> steps = {
      {{}, &ComposeBuffer},
      {{kKeyF1}, &ScreenImage},
      {{kKeyF2}, &CollisionLayer},
      {{kKeyF3}, &ComposeBuffer},
      {{kKeyF4}, &HudLayer},
      {{}, &HudLayer},
      {{kKeyF5}, &SpriteLayer},
      {{kKeyF5, kKeyF1}, &SpriteLayer},
      {{kKeyF2, kKeyF4}, &HudLayer},
      {{kKeyF1, kKeyF2, kKeyF3}, &ComposeBuffer},
      {{kKeyF4, kKeyF1}, &HudLayer},
      // A single key last: keys let go in the middle of a pass may leave the
      // page of those still seen held.
      {{kKeyF4}, &HudLayer},
  };
  std::vector<ImageHandle> shown;
  size_t step = 0;
  double stepAt = 0;
  const Dump dump = DumpState([] {}, [&](double now) {
    if (DisplayedImage() != ComposeBuffer && step == 0) return;  // not yet on the error screen
    if (now < stepAt + 50) return;
    if (step > 0) shown.push_back(DisplayedImage());
    for (int k : {kKeyF1, kKeyF2, kKeyF3, kKeyF4, kKeyF5}) headless::ReleaseKey(k);
    if (step < steps.size()) {
      for (int k : steps[step].keys) headless::HoldKey(k);
    } else if (step == steps.size()) {
      headless::HoldKey(kKeyEsc);
    } else {
      headless::TapKey('x');
    }
    ++step;
    stepAt = now;
  });
  EXPECT_EQ(dump.reason, ProgramEnd::Reason::EndProgram);
  ASSERT_GE(shown.size(), steps.size());
  for (size_t i = 0; i < steps.size(); ++i) EXPECT_EQ(shown[i], *steps[i].shown) << "step " << i;
  EXPECT_EQ(TextAt(HudLayer, 45, 1, 25, kWhite, kBlack), "Press any key to continue");
}

// An error inside the handler brings up the unhandled-error box; the error
// screen is never entered a second time, whatever the answer.
struct BoxCase {
  bool yes;
  ProgramEnd::Reason reason;
};
void PrintTo(const BoxCase& c, std::ostream* os) { *os << (c.yes ? "Yes" : "No"); }

class ErrorInsideTheHandler : public testing::TestWithParam<BoxCase> {};

TEST_P(ErrorInsideTheHandler, BringsUpTheUnhandledErrorBox) {
  GameFolder folder;
  const bool yes = GetParam().yes;
  headless::SetMessageBoxAnswer([yes](const std::string&, const std::string&) { return yes; });
  const Dump dump = DumpState([] { SpriteLayer = -99; },  // page 3 names no image
                              [](double now) {
                                if (now > 100) headless::HoldKey(kKeyEsc);
                                if (now > 200) headless::TapKey('x');
                              });
  EXPECT_EQ(dump.reason, GetParam().reason);
  ASSERT_EQ(headless::MessageBoxes().size(), 1u);
  EXPECT_EQ(headless::MessageBoxes()[0].caption, "Unhandled Error #258");
  EXPECT_EQ(DisplayedImage(), ComposeBuffer);
  ExpectErrorLine(9, "ErrorScreenTest.cpp", dump.raisedLine);
}

INSTANTIATE_TEST_SUITE_P(Answers, ErrorInsideTheHandler,
                         testing::Values(BoxCase{false, ProgramEnd::Reason::UnhandledNo},
                                         BoxCase{true, ProgramEnd::Reason::EndProgram}),
                         [](const testing::TestParamInfo<BoxCase>& info) {
                           return std::string(info.param.yes ? "Yes" : "No");
                         });

// Help texts: one line (wrapping at the right edge) for the numbers that
// have one, nothing for the others.
struct HelpCase {
  float number;
  std::string text;  // empty: no help
};
void PrintTo(const HelpCase& c, std::ostream* os) { *os << "error " << c.number; }

class ErrorHelp : public testing::TestWithParam<HelpCase> {};

TEST_P(ErrorHelp, PrintsItsTextWithALineEndOrNothing) {
  GameFolder folder;
  const HelpCase& c = GetParam();
  ImageHandle page = 0;
  RunProgramBody([&] {
    page = NewImage(1280, 64, 32);
    SetDestImage(page);
    ClearImage();
    float number = c.number;
    PrintErrorHelp(number);
    PrintText("*", false);
  });
  const size_t rows = (c.text.size() + 159) / 160;
  for (size_t r = 0; r < rows; ++r)
    EXPECT_EQ(TextAt(page, static_cast<int>(r) + 1, 1, 160, kWhite, kBlack), Padded(c.text.substr(r * 160, 160), 160));
  // The line end: the next print starts the row after the text.
  EXPECT_EQ(TextAt(page, static_cast<int>(rows) + 1, 1, 2, kWhite, kBlack), "* ");
}

INSTANTIATE_TEST_SUITE_P(
    Numbers, ErrorHelp,
    testing::Values(
        HelpCase{7,
                 "Out of memory: A module has exceeded the 64K memory limitation of XB. Try breaking the code up to "
                 "smaller modules."},
        // 170 characters: two rows on 160 columns.
        HelpCase{52,
                 "Bad file name or number: The filename must follow the rules for filenames in the OS and use "
                 "filenumbers from 1 and 255. Use FREEFILE to avoid duplicate OPEN file numbers."},
        HelpCase{62, "Input past end of file: Check for the end of file with EOF when reading from a file"},
        HelpCase{97, "Intentional error to cause a dump"}, HelpCase{97.5f, ""}, HelpCase{0, ""},
        HelpCase{53, ""}, HelpCase{258, ""}),
    [](const testing::TestParamInfo<HelpCase>& info) {
      std::string name = "Error" + std::to_string(static_cast<int>(info.param.number));
      return info.param.number == static_cast<int>(info.param.number) ? name : name + "AndAHalf";
    });

}  // namespace
