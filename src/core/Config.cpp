// Config.cpp -- the configuration file: eight fields separated by commas or
// line ends, read once on StageFile before the stage scripts use that number.
#include "core/Config.h"

#include "core/Records.h"

void ReadConfiguration() {
  OpenFile("Duskvoyager.inf", FileMode::Input, StageFile);
  // The read starts from the field's current value: a read that fails on a
  // file that never opened leaves the version as it was (five zero bytes),
  // while a read past the end gives an empty text, which pads to blanks.
  ByteString version(Game.Version.View());
  ReadFieldString(StageFile, version);
  Game.Version = version;
  ReadFieldNumber(StageFile, Game.ScreenWidth);
  ReadFieldNumber(StageFile, Game.ScreenHeight);
  ReadFieldNumber(StageFile, Game.ScreenMode);
  ReadFieldNumber(StageFile, Game.DesignerMode);
  ReadFieldNumber(StageFile, Player1.Stage);
  ReadFieldNumber(StageFile, ClipExtraH);
  ReadFieldNumber(StageFile, ClipExtraW);
  CloseFile(StageFile);
}
