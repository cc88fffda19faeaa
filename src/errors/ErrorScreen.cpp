// ErrorScreen.cpp -- the program-wide error handler's screen: the error and
// where it was raised, its help, the game's state and the sprite table on
// three text pages, switched with F1 to F5 until Esc ends the program.
#include <string>

#include "core/Records.h"
#include "errors/Error.h"
#include "graphics/ScreenText.h"
#include "sprites/Sprite.h"

namespace {

const Color kWhite = RgbColor(255, 255, 255);

// One help text per error number, tested in this order.
struct HelpText {
  float code;
  const char* text;
};

const HelpText kHelpTexts[] = {
    {1, "NEXT without FOR: Missing loop end or look for a missing END IF or END SELECT statement."},
    {2, "Syntax error: Mistyped keyword statements or puctuation errors can create syntax errors."},
    {3, "RETURN without GOSUB: Place sub-procedure line label after program END or EXIT in a SUB-procedure."},
    {4, "Out of Data: A READ has read past the end of DATA. Use RESTORE to reset to data start. ."},
    {5, "Illegal function call: A parameter passed does not match the function type or exceeds certain function "
        "limitations. See Illegal Function."},
    {6, "Overflow: A numerical value has exceeded the limitations of a variable type."},
    {7, "Out of memory: A module has exceeded the 64K memory limitation of XB. Try breaking the code up to smaller "
        "modules."},
    {8, "Label not defined: GOTO or GOSUB tries to branch to a label that doesn't exist."},
    {9, "Subscript out of range: An array's upper or lower dimensioned boundary has been exceeded."},
    {52, "Bad file name or number: The filename must follow the rules for filenames in the OS and use filenumbers "
         "from 1 and 255. Use FREEFILE to avoid duplicate OPEN file numbers."},
    {55, "File already open: CLOSE a file to open it in a different mode."},
    {62, "Input past end of file: Check for the end of file with EOF when reading from a file"},
    {97, "Intentional error to cause a dump"},
};

// "Error Code: n in source file: <file> on line: n", the file in green and
// the line in blue.
void PrintErrorLine() {
  const ByteString includeFile = ErrorIncludeFile();
  const bool mainModule = includeFile.empty();
  PrintItems({"Error Code:", FormatUInt32(static_cast<uint32_t>(LastErrorNumber())), "in source file: "}, false);
  SetColor(RgbColor(0, 255, 0));
  PrintItems({mainModule ? ByteString("Main") : includeFile}, false);
  SetColor(kWhite);
  PrintItems({" on line:"}, false);
  SetColor(RgbColor(0, 0, 255));
  PrintItems({FormatInt32(mainModule ? ErrorLine() : ErrorIncludeLine())});
  SetColor(kWhite);
}

void PrintState() {
  PrintItems({"Resolution:", FormatInt16(Game.ScreenWidth), "x", FormatInt16(Game.ScreenHeight),
              " Collision Detector:", FormatInt16(CollisionDetector)});
  PrintItems({"Spawn Data: ", Player1.SpawnData}, false);
  PrintNextZone();
  PrintItems({"Player1.Wait:", FormatInt16(Player1.Wait)}, false);
  PrintNextZone();
  PrintItems({"Stage:", FormatInt16(Player1.Stage)}, false);
  PrintNextZone();
  PrintItems({"Health:", FormatInt16(Player1.Health)});
}

void PrintSpriteEntry(float slot, bool lineEnd) {
  const SpriteRecord& s = Sprite(slot);
  PrintItems({"Sprite:", FormatSingle(slot), s.Kind, " PosX:", FormatSingle(s.PosX), "PosY:", FormatSingle(s.PosY),
              "Active: ", FormatInt16(s.Active)},
             lineEnd);
}

// A page of 43 lines: slots first to first + 42 on the left, 43 higher on the right.
void PrintSpritePage(ImageHandle page, float first) {
  SetDestImage(page);
  ClearImage();
  for (float i = first; i <= first + 42; ++i) {
    PrintSpriteEntry(i, false);
    PrintNextZone();
    PrintNextZone();
    PrintSpriteEntry(i + 43, true);
  }
}

// A page the dump writes. An error in InitGame before it made the layers
// (error 5 for a configured size or mode that NewImage refuses) leaves none:
// the page is then made here, at the size the pages are laid out for.
void MakeMissingPage(ImageHandle& page) {
  if (page == 0) page = NewImage(1280, 720, 32);
}

}  // namespace

void ErrorDump() {
  FrameLimit(5);
  MakeMissingPage(ComposeBuffer);
  MakeMissingPage(HudLayer);
  MakeMissingPage(SpriteLayer);
  SetDestImage(ComposeBuffer);
  ClearImage();
  SetScreen(ComposeBuffer);
  PrintErrorLine();
  float number = static_cast<float>(LastErrorNumber());
  PrintErrorHelp(number);
  PrintItems({""});
  PrintState();
  PrintItems({""});
  PrintItems({"Active Sprite Dump:"});
  SetColor(RgbColor(254, 0, 254));
  PrintItems({"Player Posx:", FormatSingle(Player1.PosX), "PosY:", FormatSingle(Player1.PosY), "Frame:",
              FormatInt16(Player1.Frame)});
  PrintItems({""});
  SetColor(RgbColor(255, 0, 0));
  for (float i = 1; i <= 20; ++i) PrintSpriteEntry(i, true);
  PrintSpritePage(HudLayer, 21);
  PrintSpritePage(SpriteLayer, 107);

  // No frame limit: the keys are polled as fast as the loop runs. With several
  // held, the last in the order F1 to F5 is shown, and only that one, so the
  // window never flickers between them.
  for (;;) {
    ImageHandle page = 0;
    if (KeyDown(kKeyF1) != 0) page = ScreenImage;
    if (KeyDown(kKeyF2) != 0) page = CollisionLayer;
    if (KeyDown(kKeyF3) != 0) page = ComposeBuffer;
    if (KeyDown(kKeyF4) != 0) page = HudLayer;
    if (KeyDown(kKeyF5) != 0) page = SpriteLayer;
    if (page != 0) SetScreen(page);
    if (KeyDown(kKeyEsc) != 0) {
      // The prompt goes onto the page being shown, not onto the last page written.
      SetDestImage(DisplayedImage());
      EndProgram();
    }
  }
}

void PrintErrorHelp(float& number) {
  for (const HelpText& help : kHelpTexts) {
    if (number == help.code) {
      PrintItems({help.text});
      return;
    }
  }
}
