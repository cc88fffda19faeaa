// A whole short stage, from start-up through the title screen and play to the
// first field of the next stage, with scripted mouse input.
#include <gtest/gtest.h>

#include <string>

#include "GameFolder.h"
#include "core/Main.h"
#include "core/Records.h"
#include "sprites/Sprite.h"

using namespace coretest;

namespace {

TEST(PlayThrough, StartUpToTheNextStage) {
  GameFolder folder;
  folder.WritePictures();
  folder.WriteSounds();
  folder.WriteWav("Music\\one.wav");
  folder.WriteWav("Music\\two.wav");
  folder.WriteConfig("1.0", 1280, 720, 0, 1);
  folder.Write("Stages\\1.txt", "one.wav\r\n2\r\nwait\r\nend\r\n");
  folder.Write("Stages\\2.txt", "two.wav\r\n3\r\nx\r\nx\r\nx\r\nx\r\nx\r\nx\r\nx\r\nx\r\n");

  double stage2At = 0;
  int16_t shipSpawned = 0, flewOut = 0;
  headless::HoldKey(kKeyEnter);  // straight through the title screen
  headless::SetInputScript([&](double now) {
    // Stop once stage 2 has read its first lane field.
    if (Player1.Stage == 2 && Player1.SpawnData == "3          ") {
      if (stage2At == 0) stage2At = now;
      headless::SetTimeLimit(0);
    }
    if (Game.TitleMode != 0 || Player1.Stage != 1) return;
    // Down to the first lane, firing.
    headless::QueueMouseEvent(100, 645, true, false);
    for (int slot = 21; slot <= 190; ++slot)
      if (Sprite(slot).Active == 1 && Sprite(slot).Kind == "Ship1") shipSpawned = 1;
    if (Player1.StageState == 1) flewOut = 1;
  });
  headless::SetTimeLimit(90000);
  ProgramEnd::Reason reason = headless::Run(MainProgram);
  EXPECT_EQ(reason, ProgramEnd::Reason::TimeLimit);
  EXPECT_EQ(LastErrorNumber(), 0);
  EXPECT_EQ(shipSpawned, 1);
  EXPECT_EQ(flewOut, 1);
  EXPECT_EQ(Player1.Stage, 2);
  EXPECT_EQ(Player1.SpawnData.View(), "3          ");
  EXPECT_EQ(Player1.StageState, 0);
  EXPECT_EQ(Game.TitleMode, 0);
  EXPECT_EQ(Player1.Lives, 3);
  // Start-up, title, 5 s of "Get Ready!", the ticks, fly-out, 5 s more, one tick.
  EXPECT_GT(stage2At, 13000);
}

}  // namespace
