// boss_laser_test.cpp -- the boss laser: its 37-update cycle of pictures and
// sounds, the kill band and the ship's top edge, the anchor in slot 96 read
// every update, the mirrored pictures, and the cycle run on after the boss.
#include "boss_fixture.h"

namespace kindtest {
namespace {

using BossLaserTest = BossTest;

void SpawnLaser(float soundMode = 0) {
  SpawnSprite(1080, 300, 0, 0, "Lase3", 20, 0, soundMode, 2, 1, 94, 2, 0);
}

struct Update {
  int beam;       // Laser3 picture drawn on the band, 0 none
  int lightning;  // lightning picture drawn over it, 0 none
  std::vector<int> effects;
  bool dead;      // the ship was destroyed in this update
};

// x 300 lies where the mirrored pictures show their right halves; y 285 in
// the band, y 340 only in the lightning's taller band.
Update OneUpdate() {
  ClearLayers();
  Step(94, StepLase3);
  Update u;
  u.beam = PictureAt(Laser3Pics, 300, 285);
  u.lightning = PictureAt(LightningPics, 300, 340);
  if (u.beam == 0) u.beam = PictureAt(LightningPics, 300, 285) ? -1 : 0;
  u.effects = TakeEffects();
  u.dead = Player1.Health == 0;
  return u;
}

TEST_F(BossLaserTest, ChargesFiresFadesAndEndsInThirtySevenUpdates) {
  Occupy(96, "Boss2", 1180, 300);
  SpawnLaser();
  std::vector<int> beams, lightnings;
  std::vector<std::vector<int>> effects;
  int freedIn = 0;
  for (int update = 1; update <= 40 && freedIn == 0; ++update) {
    Update u = OneUpdate();
    if (Sprite(94).Active == 0) freedIn = update;
    beams.push_back(u.beam);
    lightnings.push_back(u.lightning);
    effects.push_back(u.effects);
  }
  EXPECT_EQ(freedIn, 37);
  std::vector<int> wantBeams, wantLightnings;
  for (int p = 1; p <= 7; ++p) wantBeams.insert(wantBeams.end(), {p, p, p});
  for (int i = 0; i < 21; ++i) wantLightnings.push_back(0);
  for (int p = 1; p <= 7; ++p) {
    wantBeams.push_back(-1);  // the lightning is drawn over the whole band
    wantLightnings.push_back(p);
  }
  wantBeams.push_back(0);
  wantLightnings.push_back(0);
  for (int p = 7; p >= 1; --p) {
    wantBeams.push_back(p);
    wantLightnings.push_back(0);
  }
  wantBeams.push_back(0);
  wantLightnings.push_back(0);
  EXPECT_EQ(beams, wantBeams);
  EXPECT_EQ(lightnings, wantLightnings);
  for (size_t i = 0; i < effects.size(); ++i) {
    std::vector<int> want;
    if (i == 0) want = {9};
    if (i == 28) want = {10};
    EXPECT_EQ(effects[i], want) << "update " << i + 1;
  }
}

TEST_F(BossLaserTest, SoundModeOtherThanZeroRunsTheSameCycleSilently) {
  Occupy(96, "Boss2", 1180, 300);
  SpawnLaser(1);
  int updates = 0;
  while (Sprite(94).Active == 1 && updates < 50) {
    Step(94, StepLase3);
    ++updates;
  }
  EXPECT_EQ(updates, 37);
  EXPECT_TRUE(TakeEffects().empty());
}

struct BandCase {
  float shipY;
  bool destroyed;
};

// Only the top edge counts, strictly inside (anchor - 20, anchor + 20), and
// wherever the ship is across the screen.
TEST_F(BossLaserTest, DestroysAShipWhoseTopEdgeLiesStrictlyInsideTheBand) {
  const BandCase cases[] = {{280, false}, {280.5f, true}, {300, true}, {319.5f, true}, {320, false}, {279, false}};
  for (float shipX : {25.0f, 1240.0f}) {
    for (const BandCase& c : cases) {
      SCOPED_TRACE(testing::Message() << "ship at " << shipX << ", " << c.shipY);
      Occupy(96, "Boss2", 1180, 300);
      SpawnLaser();
      Player1.PosX = shipX;
      Player1.PosY = c.shipY;
      Player1.Health = 5;
      for (int update = 1; update <= 21; ++update) Step(94, StepLase3);
      EXPECT_EQ(Player1.Health, 5) << "charging never destroys";
      Step(94, StepLase3);
      EXPECT_EQ(Player1.Health, c.destroyed ? 0 : 5);
    }
  }
}

TEST_F(BossLaserTest, EachFiringUpdateTestsAndAHealthAtOrBelowZeroIsLeftAlone) {
  Occupy(96, "Boss2", 1180, 300);
  SpawnLaser();
  for (int update = 1; update <= 21; ++update) Step(94, StepLase3);
  Player1.PosY = 100;
  for (int update = 22; update <= 27; ++update) Step(94, StepLase3);
  EXPECT_EQ(Player1.Health, 5);
  Player1.PosY = 300;
  Step(94, StepLase3);  // the last firing update
  EXPECT_EQ(Player1.Health, 0);
  Player1.Health = -1;
  SpawnLaser();
  for (int update = 1; update <= 28; ++update) Step(94, StepLase3);
  EXPECT_EQ(Player1.Health, -1);
}

// The beam hangs on slot 96's centre as it stands when the laser's update
// comes, and is drawn mirrored from there to the left edge.
TEST_F(BossLaserTest, FollowsSlotNinetySixMirroredToTheLeftEdgeAndOutlivesTheBoss) {
  Occupy(96, "Boss2", 1180, 300);
  SpawnLaser();
  Step(94, StepLase3);
  EXPECT_EQ(PictureAt(Laser3Pics, 0, 300), 1) << "the picture's right half at the left edge";
  EXPECT_EQ(PixelOf(SpriteLayer, 1180, 300) & 0xFFFFFF, LeftHalfColour(Laser3Pics, 1) & 0xFFFFFF);
  EXPECT_EQ(PictureAt(Laser3Pics, 1181, 300), 0);
  Sprite(96).PosY = 500;
  Sprite(96).PosX = 900;
  Sprite(96).Active = 0;  // the boss is gone; its record stays
  ClearLayers();
  Step(94, StepLase3);
  EXPECT_EQ(PictureAt(Laser3Pics, 300, 500), 1);
  EXPECT_EQ(PictureAt(Laser3Pics, 300, 300), 0);
  EXPECT_EQ(PictureAt(Laser3Pics, 1000, 500), 0);
  for (int update = 3; update <= 21; ++update) Step(94, StepLase3);
  Player1.PosY = 495;
  Step(94, StepLase3);
  EXPECT_EQ(Player1.Health, 0) << "a dead boss's laser still destroys";
  EXPECT_EQ(BlueAt(600, 500), 0) << "no hit box";
}

// A laser made while one runs in slot 94 starts over with its charge.
TEST_F(BossLaserTest, ANewLaserIntoSlotNinetyFourStartsTheCycleAgain) {
  Occupy(96, "Boss2", 1180, 300);
  SpawnLaser();
  for (int update = 1; update <= 24; ++update) Step(94, StepLase3);
  EXPECT_EQ(Sprite(94).Frame, 11);
  TakeEffects();
  SpawnLaser();
  Update u = OneUpdate();
  EXPECT_EQ(u.beam, 1);
  EXPECT_EQ(u.effects, std::vector<int>{9});
  Player1.PosY = 300;
  for (int update = 2; update <= 21; ++update) Step(94, StepLase3);
  EXPECT_EQ(Player1.Health, 5);
}

// In the frame order the laser in slot 94 runs before the boss in slot 96, so
// it is drawn one frame behind a moving boss.
TEST_F(BossLaserTest, InAFrameItLagsOneUpdateBehindAMovingBoss) {
  SpawnBoss("Boss2", 96);
  Sprite(96).Frame = 2;
  Player1.PosY = 100;
  SpawnLaser();
  SeedRolls({});
  Frame();
  EXPECT_FLOAT_EQ(Sprite(96).PosY, 353);
  EXPECT_EQ(PictureAt(Laser3Pics, 300, 360 - 19), 1) << "drawn at the boss's centre before it moved";
  EXPECT_EQ(PictureAt(Laser3Pics, 300, 360 + 19), 1);
  EXPECT_EQ(PictureAt(Laser3Pics, 300, 353 - 20), 0);
}

}  // namespace
}  // namespace kindtest
