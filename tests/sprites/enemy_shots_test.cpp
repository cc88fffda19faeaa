// enemy_shots_test.cpp -- the enemy bolt and ball: flight and edges, the
// one-pixel hit test, the damage, the spark and what each update draws.
#include "kind_fixture.h"

namespace kindtest {
namespace {

using EnemyShotsTest = KindTest;

// A shot whose test point (one pixel left of its square) lands inside the
// player's box after this update's move.
int ShotIntoThePlayer(std::string_view kind) {
  float x = Player1.PosX + 30 + 6 + 10;  // the move of -10 brings the test point to PosX + 30
  float y = Player1.PosY + 7;
  return kind == "Ball1" ? SpawnBall(x, y, -10, 0) : SpawnBolt(x, y, -10, 0);
}

TEST_F(EnemyShotsTest, BallCyclesItsPicturesFromTheSecond) {
  int slot = SpawnBall(900, 300, -1, 0);
  std::vector<int> shown;
  for (int frame = 0; frame < 6; ++frame) {
    ClearLayers();
    Step(slot, StepBall1);
    shown.push_back(PictureAt(Balls, static_cast<int>(Sprite(slot).PosX), 300));
  }
  EXPECT_EQ(shown, (std::vector<int>{2, 3, 4, 1, 2, 3}));
  EXPECT_EQ(BlueAt(static_cast<int>(Sprite(slot).PosX) + 5, 295), slot);  // box (255, 255, slot)
  EXPECT_EQ(CollisionAt(static_cast<int>(Sprite(slot).PosX), 300), (255u << 16 | 255u << 8 | slot));
}

TEST_F(EnemyShotsTest, EachShotSoundsOnItsFirstUpdateOnly) {
  int ball = SpawnBall(900, 300, -1, 0);
  int bolt = SpawnBolt(900, 400, -1, 0);
  int quiet = Spawn("Ball1", 900, 500, -1, 0, 5, 0, 1, 3, 99, 1, 0);
  for (int frame = 0; frame < 3; ++frame) {
    Step(ball, StepBall1);
    Step(bolt, StepLase4);
    Step(quiet, StepBall1);
  }
  EXPECT_EQ(TakeEffects(), (std::vector<int>{4, 12}));
  EXPECT_EQ(Sprite(bolt).Frame, 1);
}

struct DamageCase {
  int16_t health;
  std::vector<std::string_view> shots;
  int16_t expected;
};

TEST_F(EnemyShotsTest, HitsLowerTheShield) {
  const DamageCase cases[] = {
      {1, {"Lase4"}, 0},          {1, {"Ball1"}, 0},          {1, {"Ball1", "Ball1"}, -1},
      {1, {"Lase4", "Lase4"}, 0}, {5, {"Lase4"}, 3},          {5, {"Ball1", "Lase4"}, 2},
      {-1, {"Ball1"}, -2},
  };
  for (const DamageCase& c : cases) {
    ClearLayers();
    PaintPlayerBox();
    Player1.Health = c.health;
    std::vector<int> slots;
    for (std::string_view kind : c.shots) slots.push_back(ShotIntoThePlayer(kind));
    for (int slot : slots) Step(slot, Sprite(slot).Kind == "Ball1" ? StepBall1 : StepLase4);
    EXPECT_EQ(Player1.Health, c.expected) << "from " << c.health << " with " << c.shots.size() << " shots";
    EXPECT_EQ(CollisionDetector, 254);
    ClearSprites();
  }
}

TEST_F(EnemyShotsTest, HitEndsTheShotWithASparkAndDrawsNothing) {
  for (std::string_view kind : {"Ball1", "Lase4"}) {
    ClearLayers();
    PaintPlayerBox();
    int slot = ShotIntoThePlayer(kind);
    float x = Sprite(slot).PosX - 10, y = Sprite(slot).PosY;
    TakeEffects();
    Step(slot, kind == "Ball1" ? StepBall1 : StepLase4);
    // The spark took the shot's own slot; the shot's step drew nothing there.
    const SpriteRecord& spark = Sprite(slot);
    EXPECT_EQ(spark.Kind.View(), "Expl1") << kind;
    EXPECT_EQ(spark.Active, 1);
    EXPECT_FLOAT_EQ(spark.PosX, x);
    EXPECT_FLOAT_EQ(spark.PosY, y);
    EXPECT_EQ(spark.Size, 15);
    EXPECT_EQ(spark.SizeStep, 0);
    EXPECT_EQ(spark.SoundMode, 2);  // the ship-hit sound when it starts
    EXPECT_EQ(spark.EndMode, 2);
    EXPECT_EQ(PictureAt(kind == "Ball1" ? Balls : Bolt, static_cast<int>(x), static_cast<int>(y)), 0) << kind;
    EXPECT_EQ(TakeEffects(), std::vector<int>{kind == "Ball1" ? 4 : 12}) << kind;
    Step(slot, StepExpl1);
    EXPECT_EQ(TakeEffects(), std::vector<int>{5});
    ClearSprites();
  }
}

TEST_F(EnemyShotsTest, OnlyTheTestPointCounts) {
  PaintPlayerBox();  // rows PosY - 2 to PosY + 17
  // Centre rows just above and below the box: the 11 x 11 squares overlap the ship, no hit.
  int above = SpawnBall(Player1.PosX + 46, Player1.PosY - 3, -10, 0);
  int below = SpawnBolt(Player1.PosX + 46, Player1.PosY + 18, -10, 0);
  Step(above, StepBall1);
  Step(below, StepLase4);
  EXPECT_EQ(Player1.Health, 5);
  EXPECT_EQ(Sprite(above).Kind.View(), "Ball1");
  EXPECT_EQ(Sprite(below).Kind.View(), "Lase4");
  EXPECT_EQ(Sprite(above).Active + Sprite(below).Active, 2);
}

TEST_F(EnemyShotsTest, BoxOfALowerSlotShieldsThePlayerForThatFrame) {
  PaintPlayerBox();
  int slot = ShotIntoThePlayer("Ball1");
  float x = Sprite(slot).PosX - 10 - 6, y = Sprite(slot).PosY;
  PaintBox(static_cast<int>(x) - 2, static_cast<int>(y) - 2, static_cast<int>(x) + 2, static_cast<int>(y) + 2,
           RgbColor(50, 50, 30));
  Step(slot, StepBall1);
  EXPECT_EQ(CollisionDetector, 30);
  EXPECT_EQ(Player1.Health, 5);
  EXPECT_EQ(Sprite(slot).Active, 1);
}

struct EdgeCase {
  std::string_view kind;
  float x, y, speedX, speedY;
  bool removed;
};

TEST_F(EnemyShotsTest, EdgesRemoveBallsAtTopBottomAndLeftAndBoltsOnlyAtTheLeft) {
  const EdgeCase cases[] = {
      {"Ball1", 400, 2, -1, -2, true},     // y 0
      {"Ball1", 400, 2.5f, -1, -2, false}, // y 0.5
      {"Ball1", 400, 718, -1, 2, true},    // y 720
      {"Ball1", 400, 717.5f, -1, 2, false},
      {"Ball1", 10, 300, -10, 0, true},    // x 0
      {"Lase4", 400, 2, -1, -5, false},    // above the screen, flies on
      {"Lase4", 400, 718, -1, 5, false},   // below it
      {"Lase4", 25, 300, -25, 0, true},
      {"Lase4", 26, 300, -25, 0, false},
  };
  for (const EdgeCase& c : cases) {
    ClearLayers();
    int slot = c.kind == "Ball1" ? SpawnBall(c.x, c.y, c.speedX, c.speedY) : SpawnBolt(c.x, c.y, c.speedX, c.speedY);
    Step(slot, c.kind == "Ball1" ? StepBall1 : StepLase4);
    EXPECT_EQ(Sprite(slot).Active, c.removed ? 0 : 1) << c.kind << " at " << c.x << ", " << c.y;
    if (c.removed) {
      EXPECT_TRUE(SlotsOf("Expl1").empty()) << "no spark";
    }
    if (c.x + c.speedX <= 0) {
      EXPECT_EQ(CollisionDetector, 255) << "test point left of the image";
    }
    ClearSprites();
  }
}

// The bolt's box carries blue 0: the player's laser and the ship's probes
// find nothing there, whatever the slot held before.
TEST_F(EnemyShotsTest, BoltBoxNamesNoSprite) {
  int ship = SpawnShip("Ship3", 500, 300, 0, 0, 1);
  Sprite(ship).Active = 0;
  int bolt = SpawnBolt(500, 300, -1, 0);
  ASSERT_EQ(bolt, ship);
  ASSERT_EQ(Sprite(bolt).ColB, bolt);  // left there by the ship
  PaintBox(490, 290, 510, 310, RgbColor(50, 50, 60));
  Step(bolt, StepLase4);
  EXPECT_EQ(PictureAt(Bolt, 499, 300), 1);
  EXPECT_EQ(BlueAt(499, 300), 0);
  EXPECT_EQ(BlueAt(494, 295), 0);
  EXPECT_EQ(BlueAt(493, 300), 60);  // outside the bolt's 11 x 11 square
}

}  // namespace
}  // namespace kindtest
