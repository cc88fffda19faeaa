// asteroid_test.cpp -- the asteroid: drift, tumbling pictures, the strict left
// edge, and its death with pick-up roll and explosion.
#include "kind_fixture.h"

namespace kindtest {
namespace {

using AsteroidTest = KindTest;

// Every asteroid here moves 3 pixels left per update and has size 20; tests vary only position,
// animation delay and health.
int SpawnAsteroid(float x, float y, float animDelay, float health) {
  return Spawn("Aste1", x, y, -3, 0, 20, 0, 0, 3, 99, animDelay, health);
}

TEST_F(AsteroidTest, FirstDrawnThreePixelsInFromTheRightEdgeWithItsBox) {
  int slot = SpawnAsteroid(W, 300, 5, 1);
  Step(slot, StepAste1);
  EXPECT_FLOAT_EQ(Sprite(slot).PosX, W - 3);
  EXPECT_EQ(PictureAt(Asteroids, W - 3, 300), 1);
  // The box reaches 20 pixels from the centre (W - 3, 300), so its top left corner is (W - 23,
  // 280); blue carries the slot number.
  EXPECT_EQ(CollisionAt(W - 23, 280), (255u << 16 | 255u << 8 | slot));
  EXPECT_EQ(BlueAt(W - 24, 300), 0);
}

TEST_F(AsteroidTest, PicturesRunFiveThenSixFramesEach) {
  struct Case {
    float animDelay;
    std::vector<int> pictures;
  };
  // The first picture lasts AnimDelay frames and later ones AnimDelay + 1: with 1, picture 1 shows
  // once, then 2 and 3 twice each. With 0 the first frame already shows picture 2.
  const Case cases[] = {
      {5, {1, 1, 1, 1, 1, 2, 2, 2, 2, 2, 2, 3, 3, 3, 3, 3, 3, 1, 1, 1, 1, 1, 1, 2}},
      {0, {2, 3, 1, 2, 3}},
      {1, {1, 2, 2, 3, 3, 1}},
  };
  for (const Case& c : cases) {
    int slot = SpawnAsteroid(900, 300, c.animDelay, 1);
    std::vector<int> shown;
    for (size_t frame = 0; frame < c.pictures.size(); ++frame) {
      // Without this, the previous frame's picture, only 3 pixels away, could be read instead.
      ClearLayers();
      Step(slot, StepAste1);
      shown.push_back(PictureAt(Asteroids, static_cast<int>(Sprite(slot).PosX), 300));
    }
    EXPECT_EQ(shown, c.pictures) << "AnimDelay " << c.animDelay;
    Sprite(slot).Active = 0;
  }
}

TEST_F(AsteroidTest, AtZeroItMovesOnceMoreAndGoesInTheNextUpdate) {
  int slot = SpawnAsteroid(0, 300, 5, 1);
  Step(slot, StepAste1);
  EXPECT_EQ(Sprite(slot).Active, 1);
  EXPECT_FLOAT_EQ(Sprite(slot).PosX, -3);
  EXPECT_EQ(BlueAt(10, 300), slot);  // its square reaches x 17
  ClearLayers();
  Step(slot, StepAste1);
  EXPECT_EQ(Sprite(slot).Active, 0);
  // Still -3: the update that frees it no longer moves it, and leaving by the edge makes no
  // explosion.
  EXPECT_FLOAT_EQ(Sprite(slot).PosX, -3);
  EXPECT_EQ(BlueAt(10, 300), 0);
  EXPECT_TRUE(SlotsOf("Expl1").empty());
}

TEST_F(AsteroidTest, FreedByTheEdgeItStillDies) {
  // Past the edge and without health at once, so both endings fall in the same update.
  int slot = SpawnAsteroid(-1, 300, 5, 0);
  SeedRolls({{100, 8}});  // "Speed"
  Step(slot, StepAste1);
  EXPECT_EQ(Sprite(slot).Kind.View(), "Speed");
  EXPECT_FLOAT_EQ(Sprite(slot).PosX, -1);
  // The pick-up has taken the asteroid's slot, so the explosion is looked up by kind.
  ASSERT_EQ(SlotsOf("Expl1").size(), 1u);
  const SpriteRecord& e = Sprite(SlotsOf("Expl1")[0]);
  EXPECT_FLOAT_EQ(e.PosX, -1);
  EXPECT_EQ(e.Size, 15);
  EXPECT_EQ(e.SizeStep, 1);
  EXPECT_EQ(e.SoundMode, 0);
}

TEST_F(AsteroidTest, HitAsteroidExplodesOneStepFurtherLeftAndDrawsNothing) {
  int slot = SpawnAsteroid(600, 300, 5, 1);
  Step(slot, StepAste1);
  Sprite(slot).Health = 0;  // the player's laser, after the slot loop
  ClearLayers();
  SeedRolls({{100, 50}});
  Step(slot, StepAste1);
  // No pick-up: the explosion took the freed slot itself.
  EXPECT_EQ(Sprite(slot).Kind.View(), "Expl1");
  // Two updates of 3 pixels: 600 to 597, then 594 in the update of its death.
  EXPECT_FLOAT_EQ(Sprite(slot).PosX, 594);
  EXPECT_EQ(BlueAt(594, 300), 0);
  EXPECT_EQ(PictureAt(Asteroids, 594, 300), 0);
}

}  // namespace
}  // namespace kindtest
