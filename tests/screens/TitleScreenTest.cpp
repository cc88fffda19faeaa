// The title screen: its texts over the running demonstration, Esc before
// Enter, and the start with its fly-out.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "ReadBack.h"
#include "audio/Audio.h"
#include "core/GameFolder.h"
#include "core/Records.h"
#include "graphics/Graphics.h"
#include "sprites/Sprite.h"

using namespace coretest;
using namespace screentest;

namespace {

// The records and layers of a 1280 x 720 game with every picture and sound
// loaded, as the title screen finds them at start-up.
void PrepareTitle(const GameFolder& folder) {
  folder.WritePictures();
  folder.WriteSounds();
  PrepareScreen(1280, 720);
  LoadSpriteImages();
  LoadSounds();
  LoadMusic();
  Game.Version = "1.2.3";
}

bool SoundPlayed(SoundHandle h, const char* op = "PlaySound") {
  for (const headless::SoundCall& c : headless::SoundCalls())
    if (c.handle == h && c.op == op) return true;
  return false;
}

int ActiveOfKind(const char* kind) {
  int n = 0;
  for (SpriteRecord& s : Sprite) n += s.Active == 1 && s.Kind == kind;
  return n;
}

TEST(TitleScreen, TextsStandOverARunningDemonstration) {
  GameFolder folder;
  bool returned = false;
  int lasersSeen = 0;
  headless::SetInputScript([&](double) { lasersSeen = std::max(lasersSeen, ActiveOfKind("Laser")); });
  headless::SetTimeLimit(7000);
  const ProgramEnd::Reason reason = RunProgramBody([&] {
    PrepareTitle(folder);
    TitleScreen();
    returned = true;
  });
  EXPECT_EQ(reason, ProgramEnd::Reason::TimeLimit);
  EXPECT_FALSE(returned);
  EXPECT_EQ(LastErrorNumber(), 0);

  EXPECT_EQ(TextAt(HudLayer, 1, 1, 160, kWhite, kRed), Padded(std::string(68, ' ') + "Duskvoyager", 160));
  EXPECT_EQ(TextAt(HudLayer, 2, 1, 160, kWhite, 0), std::string(160, ' ')) << "row 2 is only a line end";
  EXPECT_EQ(TextAt(HudLayer, 3, 1, 5, kWhite, kBlack), "1.2.3");
  EXPECT_EQ(TextAt(HudLayer, 11, 1, 33, kRed, kBlack), "PRESS ENTER TO START, ESC TO QUIT");

  EXPECT_TRUE(SoundPlayed(IntroMusic, "LoopSound"));
  EXPECT_EQ(Game.TitleMode, 1);
  EXPECT_EQ(Game.PlayerUnbound, 1);
  EXPECT_FLOAT_EQ(Player1.PosX, 10);
  EXPECT_FLOAT_EQ(Player1.PosY, 680);
  EXPECT_EQ(Player1.Frame, 1);
  // The title timer fires a shot every two seconds; the target takes them.
  EXPECT_GE(lasersSeen, 1);
  ASSERT_EQ(ActiveOfKind("Ship3"), 1);
  for (SpriteRecord& s : Sprite) {
    if (s.Active == 1 && s.Kind == "Ship3") {
      EXPECT_FLOAT_EQ(s.PosX, 1260);
      EXPECT_LT(s.Health, 20) << "no demonstration shot hit the target";
    }
  }
}

TEST(TitleScreen, EscIsTestedBeforeEnter) {
  GameFolder folder;
  bool returned = false;
  headless::HoldKey(kKeyEsc);
  headless::HoldKey(kKeyEnter);
  // A key after the credits' prompt ends the program.
  headless::SetInputScript([](double now) {
    if (headless::LegacyScreenShown() && now > 2000) headless::TapKey('x');
  });
  headless::SetTimeLimit(10000);
  const ProgramEnd::Reason reason = RunProgramBody([&] {
    PrepareTitle(folder);
    TitleScreen();
    returned = true;
  });
  EXPECT_EQ(reason, ProgramEnd::Reason::EndProgram);
  EXPECT_FALSE(returned);
  EXPECT_TRUE(headless::LegacyScreenShown());
  EXPECT_FALSE(SoundPlayed(SoundFx(18))) << "the start sound belongs to Enter";
  EXPECT_FLOAT_EQ(Player1.PosX, 10) << "no fly-out";
}

// Enter held from before: one frame of the demonstration, then the start
// sound and a fly-out of 27 frames (PosX 60 to 1360) on which keys are not
// read, then the ship back where it stood before.
TEST(TitleScreen, EnterHeldFromBeforeStartsAfterOneFrameAndFliesOut27Frames) {
  GameFolder folder;
  constexpr int16_t kStarX = 1260;  // a near star, 7 pixels left per frame drawn
  int16_t starAtStart = 0;
  bool returned = false;
  headless::HoldKey(kKeyEnter);
  headless::SetInputScript([&](double) {
    if (starAtStart == 0 && SoundPlayed(SoundFx(18))) {
      starAtStart = Stars(1).X;
      headless::HoldKey(kKeyEsc);
    }
  });
  headless::SetTimeLimit(20000);
  RunProgramBody([&] {
    PrepareTitle(folder);
    Stars(1).X = kStarX;
    Stars(1).Layer = 1;
    Player1.PosX = 123.5f;
    Player1.PosY = 456;
    Game.MuteExplosions = 1;
    TitleScreen();
    returned = true;
  });
  ASSERT_TRUE(returned);
  EXPECT_EQ(LastErrorNumber(), 0);
  EXPECT_FALSE(headless::LegacyScreenShown()) << "Esc was read during the fly-out";
  EXPECT_EQ(kStarX - starAtStart, 7) << "demonstration frames before the start";
  EXPECT_EQ(kStarX - Stars(1).X, 7 * (1 + 27)) << "frames drawn in all";
  EXPECT_FLOAT_EQ(Player1.PosX, 123.5f);
  EXPECT_FLOAT_EQ(Player1.PosY, 456);
  EXPECT_EQ(Game.MuteExplosions, 0);
  EXPECT_EQ(Game.PlayerUnbound, 0);
  EXPECT_EQ(Game.TitleMode, 1) << "the caller clears it";
  EXPECT_EQ(ActiveOfKind("Ship3"), 0);
  // Faded to black.
  int w = 0, h = 0;
  const uint32_t* px = headless::Pixels(ScreenImage, &w, &h);
  ASSERT_NE(px, nullptr);
  EXPECT_EQ(px[0], kBlack);
  EXPECT_EQ(px[w * h / 2 + w / 2], kBlack);
}

}  // namespace
