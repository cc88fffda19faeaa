// boss3_test.cpp -- the third boss and its parts: the five phases and their
// changes, the refill, the lasers and bolts, the body's and the parts' boxes,
// the front part's path, the death and the music.
#include "boss_fixture.h"

namespace kindtest {
namespace {

using Boss3Test = BossTest;

// A body in slot 96 already in the given phase, its start health kept.
SpriteRecord& BodyIn(int16_t phase, float y = 360) {
  SpawnBoss("Boss3", 96);
  SpriteRecord& s = Sprite(96);
  s.Frame = phase;
  s.Repeats = 100;
  s.PosY = y;
  return s;
}

TEST_F(Boss3Test, FirstUpdateSwapsTheMusicKeepsTheStartHealthAndMakesTheShieldingParts) {
  SpawnBoss("Boss3", 96);
  Player1.PosY = 650;
  Frame();
  EXPECT_EQ(TakeMusic(), kToBoss);
  const SpriteRecord& s = Sprite(96);
  EXPECT_EQ(s.Frame, 1);
  EXPECT_EQ(s.Repeats, 100);
  EXPECT_FLOAT_EQ(s.PosY, 367) << "it follows the ship at once";
  for (int slot : {97, 98}) {
    const SpriteRecord& p = Sprite(slot);
    EXPECT_EQ(p.Kind.View(), slot == 97 ? "Bos3t" : "Bos3b");
    EXPECT_EQ(p.Size, 150);
    EXPECT_EQ(p.Health, 50);
    EXPECT_FLOAT_EQ(p.PosY, 367);
  }
  // The parts' boxes, painted in the same frame, cover the body's square.
  EXPECT_EQ(CollisionAt(1105, 217), RgbColor(255, 0, 97) & 0xFFFFFF);
  EXPECT_EQ(CollisionAt(1105, 366), RgbColor(255, 0, 97) & 0xFFFFFF);
  EXPECT_EQ(CollisionAt(1105, 367), RgbColor(0, 255, 98) & 0xFFFFFF) << "the bottom part owns the centre row";
  EXPECT_EQ(CollisionAt(955, 517), RgbColor(0, 255, 98) & 0xFFFFFF);
  EXPECT_EQ(PictureAt(Boss3Pics, 1105, 300), 3) << "the bottom part's picture, drawn last over the square";
}

struct FollowCase {
  float shipY, wantY;
};

TEST_F(Boss3Test, TheBodyFollowsTheShipBySevenPixels) {
  const FollowCase cases[] = {{363, 360}, {366.5f, 360}, {367, 367}, {380, 367}, {359, 353}, {300, 353}};
  for (const FollowCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "ship at " << c.shipY);
    SpriteRecord& s = BodyIn(1);
    Occupy(97, "Bos3t");
    Player1.PosY = c.shipY;
    Step(96, StepBoss3);
    EXPECT_FLOAT_EQ(s.PosY, c.wantY);
  }
}

TEST_F(Boss3Test, PhaseOneFiresBallsFromItsCentreAndEndsWithBothParts) {
  SpriteRecord& s = BodyIn(1);
  Player1.PosY = 360;
  Occupy(98, "Bos3b");
  SeedRolls({{8, 3}});
  Step(96, StepBoss3);
  EXPECT_EQ(s.Frame, 1);
  std::vector<int> balls = SlotsOf("Ball1");
  ASSERT_EQ(balls.size(), 1u);
  EXPECT_FLOAT_EQ(Sprite(balls[0]).PosX, 1105);
  EXPECT_FLOAT_EQ(Sprite(balls[0]).PosY, 360);
  EXPECT_FLOAT_EQ(Sprite(balls[0]).SpeedX, -20);
  EXPECT_FLOAT_EQ(Sprite(balls[0]).SpeedY, 0);
  EXPECT_EQ(BlueAt(1105, 360), 0) << "no box of its own while shielded";
  EXPECT_EQ(PictureAt(Boss3Pics, 1105, 360), 4) << "the front over the middle";
  Sprite(98).Active = 0;
  Step(96, StepBoss3);
  EXPECT_EQ(s.Frame, 2);
}

// The pause lasts exactly 100 updates; the body neither moves nor fires, and
// its health counts for nothing.
TEST_F(Boss3Test, ThePauseLastsAHundredUpdatesThenTheFrontPartSeparates) {
  SpriteRecord& s = BodyIn(2);
  s.Health = 50;
  Player1.PosY = 100;
  for (int update = 1; update <= 99; ++update) Step(96, StepBoss3);
  EXPECT_EQ(s.Frame, 2);
  Step(96, StepBoss3);
  EXPECT_EQ(s.Frame, 3);
  EXPECT_FLOAT_EQ(s.PosY, 360);
  EXPECT_TRUE(SlotsOf("Ball1").empty());
  Step(96, StepBoss3);
  EXPECT_EQ(s.Frame, 4);
  EXPECT_FLOAT_EQ(BurstStep, 11);
  std::vector<int> sparks = SlotsOf("Expl1");
  ASSERT_EQ(sparks.size(), 10u);
  for (size_t i = 0; i < sparks.size(); ++i) {
    const SpriteRecord& e = Sprite(sparks[i]);
    EXPECT_FLOAT_EQ(e.PosX, 1125);
    EXPECT_FLOAT_EQ(e.PosY, 320 + 10 * static_cast<float>(i));
    EXPECT_EQ(e.SoundMode, 4);
    EXPECT_EQ(e.Size, 15);
  }
  const SpriteRecord& f = Sprite(98);
  EXPECT_EQ(f.Kind.View(), "Bos3f");
  EXPECT_EQ(f.Health, 25) << "half of what the body has left";
  EXPECT_FLOAT_EQ(f.SpeedX, -2);
  EXPECT_FLOAT_EQ(f.SpeedY, 7);
  EXPECT_EQ(f.Size, 150);
}

struct RefillCase {
  int16_t health, want;
};

// While the front part lives, a body below 20 is refilled: it cannot die.
TEST_F(Boss3Test, PhaseFourRefillsTheBodyBelowTwenty) {
  const RefillCase cases[] = {{20, 20}, {19, 100}, {0, 100}, {-80, 100}, {57, 57}};
  for (const RefillCase& c : cases) {
    SCOPED_TRACE(c.health);
    SpriteRecord& s = BodyIn(4);
    s.Health = c.health;
    Occupy(98, "Bos3f");
    Occupy(94, "Lase3");
    Step(96, StepBoss3);
    EXPECT_EQ(s.Active, 1);
    EXPECT_EQ(s.Frame, 4);
    EXPECT_EQ(s.Health, c.want);
  }
}

TEST_F(Boss3Test, TheFrontPartsEndRestoresTheStartHealthForTheLastPhase) {
  SpriteRecord& s = BodyIn(4);
  s.Health = 30;
  Occupy(94, "Lase3");
  Step(96, StepBoss3);
  EXPECT_EQ(s.Frame, 5);
  EXPECT_EQ(s.Health, 100);
}

// The body's box from phase 4 on: the right half of its square, 60 pixels
// above and below the centre; the left half lets shots through.
TEST_F(Boss3Test, TheExposedBodyIsBoxedOverTheRightHalfOfItsSquare) {
  for (int16_t phase : {4, 5}) {
    SCOPED_TRACE(phase);
    ClearLayers();
    BodyIn(phase);
    Player1.PosY = 360;
    Occupy(98, "Bos3f", 10, 10);
    Occupy(94, "Lase3");
    Step(96, StepBoss3);
    const Color box = RgbColor(0, 255, 96) & 0xFFFFFF;
    EXPECT_EQ(CollisionAt(1105, 300), box);
    EXPECT_EQ(CollisionAt(1255, 420), box);
    EXPECT_EQ(CollisionAt(1104, 360), 0u);
    EXPECT_EQ(CollisionAt(1200, 299), 0u);
    EXPECT_EQ(CollisionAt(1200, 421), 0u);
    EXPECT_EQ(PictureAt(Boss3Pics, 1000, 360), 1) << "the middle alone";
  }
}

struct LaserCase {
  int16_t phase;
  float roll;
  bool busy94;
  float wantX;  // 0: no new laser
};

TEST_F(Boss3Test, LasersOnEightInThirtyWhileSlotNinetyFourIsFreeFromTheCentreThenTheLeftEdge) {
  const LaserCase cases[] = {{4, 8, false, 1105}, {5, 8, false, 955}, {4, -8, false, 0}, {5, 8, true, 0}};
  for (const LaserCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "phase " << c.phase << " roll " << c.roll << " busy " << c.busy94);
    for (SpriteRecord& s : Sprite) s.Active = 0;
    BodyIn(c.phase);
    Occupy(98, "Bos3f", 10, 10);
    if (c.busy94) Occupy(94, "Ship1");
    SeedRolls(c.busy94 ? std::vector<std::pair<float, float>>{{10, -3}}
                       : std::vector<std::pair<float, float>>{{30, c.roll}, {10, -3}});
    Step(96, StepBoss3);
    bool laser = Sprite(94).Active == 1 && Sprite(94).Kind == "Lase3";
    EXPECT_EQ(laser, c.wantX != 0);
    if (laser) {
      EXPECT_FLOAT_EQ(Sprite(94).PosX, c.wantX);
    }
    EXPECT_TRUE(SlotsOf("Lase4").empty());
  }
}

TEST_F(Boss3Test, BoltsOnThreeInTenFromTheBodysCentre) {
  BodyIn(4, 300);
  Player1.PosY = 300;
  Occupy(98, "Bos3f", 10, 10);
  Occupy(94, "Lase3");
  std::vector<float> u = SeedRolls({{10, 3}});
  Step(96, StepBoss3);
  std::vector<int> bolts = SlotsOf("Lase4");
  ASSERT_EQ(bolts.size(), 1u);
  const SpriteRecord& b = Sprite(bolts[0]);
  EXPECT_FLOAT_EQ(b.PosX, 1105);
  EXPECT_FLOAT_EQ(b.PosY, 300);
  EXPECT_FLOAT_EQ(b.SpeedX, -25);
  EXPECT_GE(b.SpeedY, -1.9f);
  EXPECT_LE(b.SpeedY, 2.0f);
}

// Destroyed, the body still fires, follows, and is drawn and boxed once more;
// the boss track stops and the intro music loops, the level track stays paused.
TEST_F(Boss3Test, DestroyedInPhaseFiveItBurstsAndTheIntroMusicLoops) {
  SpriteRecord& s = BodyIn(5);
  s.Health = 0;
  Player1.PosY = 300;
  Occupy(98, "Ship1", 10, 10);
  Occupy(94, "Lase3");
  Step(96, StepBoss3);
  EXPECT_EQ(s.Active, 0);
  EXPECT_FLOAT_EQ(s.PosY, 353);
  std::vector<int> bursts = SlotsOf("Expl3");
  ASSERT_EQ(bursts.size(), 1u);
  EXPECT_FLOAT_EQ(Sprite(bursts[0]).PosY, 360);
  EXPECT_EQ(Sprite(bursts[0]).SoundMode, 3);
  EXPECT_EQ(CollisionAt(1105, 353), RgbColor(0, 255, 96) & 0xFFFFFF);
  EXPECT_EQ(PictureAt(Boss3Pics, 1000, 353), 1);
  EXPECT_EQ(TakeMusic(), (std::vector<std::string>{"StopSound 302", "LoopSound 303"}));
  EXPECT_EQ(Sprite(99).Active, 0) << "no big explosion for the third boss";
}

// A front part refused under the spawn lock counts as destroyed.
TEST_F(Boss3Test, UnderTheSpawnLockTheSeparationGivesNoFrontPartAndPhaseFiveFollows) {
  SpriteRecord& s = BodyIn(3);
  Game.SpawnLock = 1;
  Step(96, StepBoss3);
  EXPECT_EQ(SlotsOf("Expl1").size(), 10u) << "explosions are never refused";
  EXPECT_EQ(Sprite(98).Active, 0);
  Step(96, StepBoss3);
  EXPECT_EQ(s.Frame, 5);
}

// Drift: 2 pixels left per update for 50 updates without firing, updated in
// the separation frame itself; then the bounce and the bolts.
TEST_F(Boss3Test, TheFrontPartDriftsAHundredPixelsThenBouncesAndFires) {
  BodyIn(3);
  Frame();
  SpriteRecord& f = Sprite(98);
  ASSERT_EQ(f.Kind.View(), "Bos3f");
  EXPECT_EQ(f.AnimCount, 1);
  EXPECT_FLOAT_EQ(f.PosX, 1103);
  for (int update = 2; update <= 49; ++update) Step(98, StepBos3f);
  EXPECT_EQ(f.Frame, 0);
  EXPECT_TRUE(SlotsOf("Lase4").empty());
  Step(98, StepBos3f);
  EXPECT_EQ(f.Frame, 1);
  EXPECT_FLOAT_EQ(f.PosX, 1005);
  EXPECT_FLOAT_EQ(f.PosY, 360);
  SeedRolls({{10, 3}});
  Step(98, StepBos3f);
  EXPECT_FLOAT_EQ(f.PosY, 353) << "it climbs first";
  EXPECT_FLOAT_EQ(f.PosX, 1005);
  std::vector<int> bolts = SlotsOf("Lase4");
  ASSERT_EQ(bolts.size(), 1u);
  EXPECT_FLOAT_EQ(Sprite(bolts[0]).PosX, 1005);
  EXPECT_FLOAT_EQ(Sprite(bolts[0]).PosY, 353);
}

TEST_F(Boss3Test, TheFrontPartsBoxIsSmallAndMostlyLeftOfItsCentre) {
  SpawnSprite(1000, 400, -2, 7, "Bos3f", 150, 0, 0, 1, 0, 98, 0, 25);
  Sprite(98).Frame = 1;
  SeedRolls({{10, -3}});
  Step(98, StepBos3f);
  const Color box = RgbColor(255, 0, 98) & 0xFFFFFF;
  EXPECT_EQ(CollisionAt(940, 363), box);
  EXPECT_EQ(CollisionAt(1030, 423), box);
  EXPECT_EQ(CollisionAt(939, 393), 0u);
  EXPECT_EQ(CollisionAt(1031, 393), 0u);
  EXPECT_EQ(CollisionAt(1000, 362), 0u);
  EXPECT_EQ(CollisionAt(1000, 424), 0u);
  EXPECT_EQ(PictureAt(Boss3Pics, 1100, 393), 4);
}

// Unlike the other parts, a destroyed front part moves, may fire and is drawn
// and boxed once more in the update of its death.
TEST_F(Boss3Test, ADestroyedFrontPartIsDrawnOnceMoreAndTheBodyEntersItsLastPhase) {
  SpriteRecord& body = BodyIn(4);
  Occupy(94, "Lase3");
  SpawnSprite(1000, 400, -2, 7, "Bos3f", 150, 0, 0, 1, 0, 98, 0, 0);
  Sprite(98).Frame = 1;
  Step(98, StepBos3f);
  EXPECT_EQ(Sprite(98).Active, 0);
  EXPECT_FLOAT_EQ(Sprite(98).PosY, 393);
  EXPECT_EQ(SlotsOf("Expl3").size(), 1u);
  EXPECT_EQ(BlueAt(1000, 393), 98);
  EXPECT_EQ(PictureAt(Boss3Pics, 1100, 393), 4);
  body.Health = 5;
  Step(96, StepBoss3);
  EXPECT_EQ(body.Frame, 5);
  EXPECT_EQ(body.Health, 100);
}

// Top and bottom parts: balls 75 pixels above or below slot 96's centre; a
// dying part still follows and may fire, but is neither drawn nor boxed.
TEST_F(Boss3Test, TopAndBottomPartsFireFromTheirHalvesAndAreNotDrawnWhenDestroyed) {
  for (const char* kind : {"Bos3t", "Bos3b"}) {
    for (int16_t health : {50, 0}) {
      SCOPED_TRACE(testing::Message() << kind << " health " << health);
      for (SpriteRecord& s : Sprite) s.Active = 0;
      ClearLayers();
      Occupy(96, "Boss3", 1105, 400);
      int slot = kind == std::string_view("Bos3t") ? 97 : 98;
      SpawnSprite(1105, 393, 0, 0, kind, 150, 0, 0, 1, 0, slot, 0, health);
      SeedRolls({{8, 3}});
      Step(slot, StepBoss3Part);
      const SpriteRecord& p = Sprite(slot);
      EXPECT_EQ(p.Active, health > 0 ? 1 : 0);
      EXPECT_FLOAT_EQ(p.PosY, 400);
      std::vector<int> balls = SlotsOf("Ball1");
      ASSERT_EQ(balls.size(), 1u);
      EXPECT_FLOAT_EQ(Sprite(balls[0]).PosY, slot == 97 ? 325 : 475);
      EXPECT_FLOAT_EQ(Sprite(balls[0]).SpeedX, -20);
      int y = slot == 97 ? 300 : 500;
      Color box = slot == 97 ? RgbColor(255, 0, 97) : RgbColor(0, 255, 98);
      EXPECT_EQ(CollisionAt(1105, y), health > 0 ? box & 0xFFFFFF : 0u);
      EXPECT_EQ(PictureAt(Boss3Pics, 1105, y), health > 0 ? (slot == 97 ? 2 : 3) : 0);
      if (health == 0) {
        ASSERT_EQ(SlotsOf("Expl3").size(), 1u);
        EXPECT_FLOAT_EQ(Sprite(SlotsOf("Expl3")[0]).PosY, 393) << "where it was";
      }
    }
  }
}

}  // namespace
}  // namespace kindtest
