// bosses_test.cpp -- the first and second boss and the second boss's parts:
// bounce, follow, balls, the shield by slots 97 and 98, the exposed phase's
// laser and hit box, deaths, the big explosion and the music swaps.
#include "boss_fixture.h"

namespace kindtest {
namespace {

using BossesTest = BossTest;

// No roll of the given N comes up v for the next count draws.
void NoRolls(float n, float v, int count) { SeedRolls(std::vector<std::pair<float, float>>(count, {n, -v})); }

TEST_F(BossesTest, FirstBossSwapsTheMusicMovesUpAndPaintsItsWholeSquare) {
  SpawnBoss("Boss1", 98);
  NoRolls(8, 3, 1);
  Frame();
  const SpriteRecord& b = Sprite(98);
  EXPECT_EQ(b.Frame, 1);
  EXPECT_FLOAT_EQ(b.PosY, 353);
  EXPECT_EQ(TakeMusic(), kToBoss);
  EXPECT_EQ(CollisionAt(1080, 253), RgbColor(1, 1, 98) & 0xFFFFFF);
  EXPECT_EQ(CollisionAt(1279, 453), RgbColor(1, 1, 98) & 0xFFFFFF);
  EXPECT_EQ(CollisionAt(1079, 353), 0u);
  EXPECT_EQ(PictureAt(Boss1Pic, 1180, 353), 1);
  EXPECT_TRUE(SlotsOf("Ball1").empty());
  Frame();
  EXPECT_TRUE(TakeMusic().empty()) << "the swap is made once";
}

struct BounceCase {
  const char* kind;
  float size, y;
  int16_t direction;
  float wantY;
  int16_t wantDirection;
};

// The turn comes when the centre, after the 7-pixel move, passes Size + 5 at
// the top or ScreenHeight - Size at the bottom, strictly.
TEST_F(BossesTest, BounceTurnsStrictlyPastItsLimits) {
  const BounceCase cases[] = {
      {"Boss1", 100, 112, 1, 105, 1}, {"Boss1", 100, 111, 1, 104, 2}, {"Boss1", 100, 613, 2, 620, 2},
      {"Boss1", 100, 614, 2, 621, 1}, {"Boss2", 100, 111, 1, 104, 2}, {"Boss2", 100, 614, 2, 621, 1},
      {"Bos3f", 150, 162, 1, 155, 1}, {"Bos3f", 150, 161, 1, 154, 2}, {"Bos3f", 150, 564, 2, 571, 1},
      {"Bos3f", 150, 563, 2, 570, 2},
  };
  for (const BounceCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.kind << " from " << c.y << " direction " << c.direction);
    Sprite(98).Active = 0;
    SpawnSprite(1000, c.y, -2, 7, c.kind, c.size, 0, 0, 1, 0, 98, 0, 100);
    SpriteRecord& s = Sprite(98);
    s.Frame = 1;  // past the first update and, for the front part, its drift
    s.Direction = c.direction;
    Occupy(97, "Heal1");  // keeps the second boss shielded
    NoRolls(10, 3, 1);
    if (c.kind == std::string_view("Boss1")) Step(98, StepBoss1);
    if (c.kind == std::string_view("Boss2")) Step(98, StepBoss2);
    if (c.kind == std::string_view("Bos3f")) Step(98, StepBos3f);
    EXPECT_FLOAT_EQ(s.PosY, c.wantY);
    EXPECT_EQ(s.Direction, c.wantDirection);
  }
}

TEST_F(BossesTest, FirstBossFiresABallFromItsSlotOnRollThree) {
  SeedRolls({{8, 3}});
  SpawnBoss("Boss1", 98);
  Step(98, StepBoss1);
  std::vector<int> balls = SlotsOf("Ball1");
  ASSERT_EQ(balls.size(), 1u);
  const SpriteRecord& ball = Sprite(balls[0]);
  EXPECT_FLOAT_EQ(ball.PosX, 1180);
  EXPECT_FLOAT_EQ(ball.PosY, 353);
  EXPECT_FLOAT_EQ(ball.SpeedX, -7);
  SeedRolls({{8, 3}});
  RandomNumber();
  EXPECT_FLOAT_EQ(ball.SpeedY, ShotSpeedFrom(RandomNumber())) << "the draw right after the roll";
  EXPECT_EQ(ball.Size, 5);
}

// A dying boss still moves and may fire, but is neither drawn nor boxed; its
// big explosion goes into slot 99 and starts in the same frame.
TEST_F(BossesTest, FirstBossDiesWithTheBigExplosionAndTheLevelMusicBack) {
  SpawnBoss("Boss1", 98);
  NoRolls(8, 3, 1);
  Frame();
  TakeMusic();
  Sprite(98).Health = 0;
  SeedRolls({{8, 3}});
  Frame();
  const SpriteRecord& b = Sprite(98);
  EXPECT_EQ(b.Active, 0);
  EXPECT_FLOAT_EQ(b.PosY, 346) << "moved once more";
  EXPECT_EQ(SlotsOf("Ball1").size(), 1u) << "and fired";
  EXPECT_EQ(CollisionAt(1180, 346), 0u);
  EXPECT_EQ(PictureAt(Boss1Pic, 1180, 346), 0);
  const SpriteRecord& e = Sprite(99);
  EXPECT_EQ(e.Kind.View(), "Expl2");
  EXPECT_EQ(e.Active, 1);
  EXPECT_FLOAT_EQ(e.PosX, 1230);
  EXPECT_FLOAT_EQ(e.PosY, 403);
  EXPECT_EQ(e.Size, 20);
  EXPECT_EQ(e.SizeStep, 20);
  EXPECT_EQ(e.AnimDelay, 2);
  EXPECT_EQ(e.Frame, 1) << "its first update came in the same frame";
  std::vector<headless::SoundCall> calls = headless::SoundCalls();
  EXPECT_EQ(TakeMusic(), kToLevel);
  bool big = false;
  for (const headless::SoundCall& c : calls) big = big || (c.op == "PlaySound" && c.handle == EffectBase + 2);
  EXPECT_TRUE(big);
}

TEST_F(BossesTest, SecondBossMakesItsPartsWhichCoverItsSquareInTheSameFrame) {
  SpawnBoss("Boss2", 96);
  NoRolls(8, 3, 3);
  Frame();
  EXPECT_EQ(TakeMusic(), kToBoss);
  const SpriteRecord& boss = Sprite(96);
  EXPECT_EQ(boss.Frame, 1);
  EXPECT_FLOAT_EQ(boss.PosY, 353) << "shielded, it bounces";
  for (int slot : {97, 98}) {
    const SpriteRecord& p = Sprite(slot);
    EXPECT_EQ(p.Kind.View(), slot == 97 ? "Bos2a" : "Bos2b");
    EXPECT_EQ(p.Size, 100);
    EXPECT_EQ(p.Health, 50);
    EXPECT_FLOAT_EQ(p.PosY, 353) << "updated after the boss in the same frame";
  }
  EXPECT_EQ(CollisionAt(1180, 253), RgbColor(255, 0, 97) & 0xFFFFFF);
  EXPECT_EQ(CollisionAt(1180, 352), RgbColor(255, 0, 97) & 0xFFFFFF);
  EXPECT_EQ(CollisionAt(1180, 353), RgbColor(0, 255, 98) & 0xFFFFFF) << "the lower part owns the centre row";
  EXPECT_EQ(CollisionAt(1080, 453), RgbColor(0, 255, 98) & 0xFFFFFF);
  EXPECT_EQ(PictureAt(Boss2Pics, 1180, 300), 3) << "the parts' pictures over the boss's";
  EXPECT_TRUE(SlotsOf("Lase3").empty());
}

struct ShieldCase {
  const char* name;
  const char* in97;  // nullptr: free
  const char* in98;
  bool exposed;
};

// Only the Active flags of slots 97 and 98 count, whatever sprite holds them.
TEST_F(BossesTest, WhateverHoldsSlotNinetySevenOrNinetyEightKeepsTheShieldUp) {
  const ShieldCase cases[] = {
      {"both free", nullptr, nullptr, true},   {"a ship in 97", "Ship1", nullptr, false},
      {"a ball in 98", nullptr, "Ball1", false}, {"parts", "Bos2a", "Bos2b", false},
  };
  for (const ShieldCase& c : cases) {
    SCOPED_TRACE(c.name);
    for (SpriteRecord& s : Sprite) s.Active = 0;
    SpawnBoss("Boss2", 96);
    Sprite(96).Frame = 1;
    Occupy(94, "Aste1");  // replaced by the exposure laser
    if (c.in97) Occupy(97, c.in97);
    if (c.in98) Occupy(98, c.in98);
    Step(96, StepBoss2);
    EXPECT_EQ(Sprite(96).Frame, c.exposed ? 2 : 1);
    EXPECT_EQ(Sprite(94).Kind.View(), c.exposed ? "Lase3" : "Aste1");
    if (c.exposed) {
      const SpriteRecord& laser = Sprite(94);
      EXPECT_EQ(laser.Frame, 0);
      EXPECT_FLOAT_EQ(laser.PosX, 1080);
      EXPECT_EQ(laser.Size, 20);
      EXPECT_EQ(laser.AnimDelay, 2);
    }
  }
}

struct FollowCase {
  float bossY, shipY, wantY;
};

// The centre rests at most 7 pixels above the ship's top edge, never below it.
TEST_F(BossesTest, ExposedSecondBossFollowsTheShipBySevenPixels) {
  const FollowCase cases[] = {{300, 300, 300}, {295, 300, 295}, {293, 300, 300}, {292.5f, 300, 299.5f},
                              {290, 300, 297}, {301, 300, 294}, {310, 300, 303}};
  for (const FollowCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "boss " << c.bossY << " ship " << c.shipY);
    SpawnBoss("Boss2", 96);
    SpriteRecord& s = Sprite(96);
    s.Frame = 2;
    s.PosY = c.bossY;
    Player1.PosY = c.shipY;
    Occupy(94, "Aste1");
    Step(96, StepBoss2);
    EXPECT_FLOAT_EQ(s.PosY, c.wantY);
  }
}

struct LaserRollCase {
  const char* name;
  const char* in94;  // nullptr: free
  float roll;        // the roll of 30 the next draw gives
  bool laser;
};

// While anything holds slot 94 the boss draws no roll at all.
TEST_F(BossesTest, ExposedSecondBossStartsALaserOnEightInThirtyOnlyWhileSlotNinetyFourIsFree) {
  const LaserRollCase cases[] = {
      {"free, 8", nullptr, 8, true}, {"free, not 8", nullptr, -8, false}, {"asteroid, 8", "Aste1", 8, false},
      {"laser, 8", "Lase3", 8, false}};
  for (const LaserRollCase& c : cases) {
    SCOPED_TRACE(c.name);
    Sprite(94).Active = 0;
    SpawnBoss("Boss2", 96);
    Sprite(96).Frame = 2;
    if (c.in94) Occupy(94, c.in94);
    std::vector<float> u = SeedRolls({{30, c.roll}});
    Step(96, StepBoss2);
    EXPECT_EQ(Sprite(94).Active == 1 && Sprite(94).Kind == "Lase3" && Sprite(94).Frame == 0 && !c.in94, c.laser);
    if (c.in94) {
      EXPECT_FLOAT_EQ(RandomNumber(), u[0]) << "no roll was drawn";
    }
  }
}

TEST_F(BossesTest, ExposedSecondBossIsBoxedFiftyPixelsAboveAndBelowItsCentreInBlueNinetySix) {
  SpawnBoss("Boss2", 96);
  Sprite(96).Frame = 2;
  Player1.PosY = 360;
  Occupy(94, "Aste1", 10, 10);
  Step(96, StepBoss2);
  const Color blue96 = RgbColor(0, 0, 96) & 0xFFFFFF;
  EXPECT_EQ(CollisionAt(1080, 310), blue96);
  EXPECT_EQ(CollisionAt(1279, 410), blue96);
  EXPECT_EQ(CollisionAt(1180, 309), 0u);
  EXPECT_EQ(CollisionAt(1180, 411), 0u);
  EXPECT_EQ(PictureAt(Boss2Pics, 1180, 270), 1) << "the picture covers the whole square";
}

TEST_F(BossesTest, ExposedSecondBossDiesWithTheBigExplosionAfterFollowingOnceMore) {
  SpawnBoss("Boss2", 96);
  SpriteRecord& s = Sprite(96);
  s.Frame = 2;
  s.Health = 0;
  Player1.PosY = 100;
  SeedRolls({{30, 8}});
  Step(96, StepBoss2);
  EXPECT_EQ(s.Active, 0);
  EXPECT_FLOAT_EQ(s.PosY, 353);
  EXPECT_EQ(Sprite(94).Kind.View(), "Lase3") << "a dying boss may still start a laser";
  EXPECT_EQ(Sprite(99).Kind.View(), "Expl2");
  EXPECT_FLOAT_EQ(Sprite(99).PosX, 1230);
  EXPECT_FLOAT_EQ(Sprite(99).PosY, 410) << "placed before the last follow";
  EXPECT_EQ(CollisionAt(1180, 353), 0u);
  EXPECT_EQ(PictureAt(Boss2Pics, 1180, 353), 0);
  EXPECT_EQ(TakeMusic(), kToLevel);
}

// A sweep needs no hit box: it lowers the shielded boss's health with its
// parts', and the boss dies in its first exposed update, after the exposure
// laser is made.
TEST_F(BossesTest, ShieldedSecondBossHitBySweepsDiesInItsFirstExposedUpdate) {
  SpawnBoss("Boss2", 96);
  Frame();
  for (int slot : {96, 97, 98}) Sprite(slot).Health = CInt16(Sprite(slot).Health - 100);
  Frame();  // the parts burst
  EXPECT_EQ(Sprite(97).Active, 0);
  EXPECT_EQ(Sprite(98).Active, 0);
  EXPECT_EQ(Sprite(96).Frame, 1);
  Frame();  // exposed: the laser, no death test yet
  EXPECT_EQ(Sprite(96).Frame, 2);
  EXPECT_EQ(Sprite(96).Active, 1);
  EXPECT_EQ(Sprite(94).Kind.View(), "Lase3");
  TakeMusic();
  Frame();
  EXPECT_EQ(Sprite(96).Active, 0);
  EXPECT_EQ(Sprite(99).Kind.View(), "Expl2");
  EXPECT_EQ(TakeMusic(), kToLevel);
}

TEST_F(BossesTest, SecondBossUnderTheSpawnLockGetsNoPartsAndIsExposedAtOnce) {
  Game.SpawnLock = 1;
  SpawnSprite(1180, 360, 0, 7, "Boss2", 100, 0, 0, 1, 0, 96, 0, 100);
  ASSERT_EQ(Sprite(96).Active, 0) << "the lock refuses the boss itself";
  Game.SpawnLock = 0;
  SpawnBoss("Boss2", 96);
  Game.SpawnLock = 1;
  Step(96, StepBoss2);
  EXPECT_EQ(Sprite(97).Active, 0);
  EXPECT_EQ(Sprite(98).Active, 0);
  EXPECT_EQ(Sprite(96).Frame, 2);
  EXPECT_EQ(Sprite(94).Active, 0) << "the exposure laser is refused too";
}

// Each part sits on slot 96's centre and fires from the middle of its half.
TEST_F(BossesTest, PartsTakeTheBossCentreAndFireFromTheirHalves) {
  for (const char* kind : {"Bos2a", "Bos2b"}) {
    SCOPED_TRACE(kind);
    for (SpriteRecord& s : Sprite) s.Active = 0;
    Occupy(96, "Boss2", 1180, 400);
    int slot = kind == std::string_view("Bos2a") ? 97 : 98;
    SpawnSprite(1180, 300, 0, 0, kind, 100, 0, 0, 1, 0, slot, 0, 50);
    SeedRolls({{8, 3}});
    ClearLayers();
    Step(slot, StepBoss2Part);
    const SpriteRecord& p = Sprite(slot);
    EXPECT_FLOAT_EQ(p.PosY, 400);
    std::vector<int> balls = SlotsOf("Ball1");
    ASSERT_EQ(balls.size(), 1u);
    EXPECT_FLOAT_EQ(Sprite(balls[0]).PosX, 1180);
    EXPECT_FLOAT_EQ(Sprite(balls[0]).PosY, slot == 97 ? 350 : 450);
    EXPECT_FLOAT_EQ(Sprite(balls[0]).SpeedX, -7);
    Color box = slot == 97 ? RgbColor(255, 0, 97) : RgbColor(0, 255, 98);
    EXPECT_EQ(CollisionAt(1180, slot == 97 ? 300 : 500), box & 0xFFFFFF);
    EXPECT_EQ(CollisionAt(1180, 400), box & 0xFFFFFF) << "both boxes hold the centre row";
    EXPECT_EQ(CollisionAt(1180, slot == 97 ? 401 : 399), 0u);
    EXPECT_EQ(PictureAt(Boss2Pics, 1180, 400), slot == 97 ? 2 : 3);
  }
}

// A dying part still follows and may fire, but its burst lands where it was
// in the previous frame and it is neither drawn nor boxed.
TEST_F(BossesTest, ADestroyedPartBurstsWhereItWasAndIsNotDrawn) {
  Occupy(96, "Boss2", 1180, 400);
  SpawnSprite(1180, 393, 0, 0, "Bos2b", 100, 0, 0, 1, 0, 98, 0, 0);
  SeedRolls({{8, 3}});
  Step(98, StepBoss2Part);
  const SpriteRecord& p = Sprite(98);
  EXPECT_EQ(p.Active, 0);
  EXPECT_FLOAT_EQ(p.PosY, 400);
  std::vector<int> bursts = SlotsOf("Expl3");
  ASSERT_EQ(bursts.size(), 1u);
  EXPECT_FLOAT_EQ(Sprite(bursts[0]).PosY, 393);
  EXPECT_EQ(Sprite(bursts[0]).SoundMode, 3);
  EXPECT_EQ(SlotsOf("Ball1").size(), 1u);
  EXPECT_EQ(CollisionAt(1180, 450), 0u);
  EXPECT_EQ(PictureAt(Boss2Pics, 1180, 450), 0);
}

}  // namespace
}  // namespace kindtest
