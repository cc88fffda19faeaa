// pickups_test.cpp -- the drop table and its roll, the pick-ups' drift and
// pictures, and what collecting each kind does to the ship.
#include "kind_fixture.h"
#include "sprites/PickUps.h"

namespace kindtest {
namespace {

using PickUpsTest = KindTest;

// Each pair of neighbours with different kinds sits on a bound of the table: 4 and 5, 7 and 8, 9
// and 10, 11 and 12. From 12 up the kind is the empty string, which DropPowerUp takes as no drop.
TEST(PickUpKind, RollChoosesTheKind) {
  const std::pair<float, std::string_view> cases[] = {
      {1, "Heal1"},  {4, "Heal1"},  {5, "Heal5"},  {7, "Heal5"}, {8, "Speed"}, {9, "Speed"},
      {10, "SLasp"}, {11, "SLasp"}, {12, ""},      {100, ""},
  };
  for (auto [roll, kind] : cases) EXPECT_EQ(PickUpKind(roll), kind) << "roll " << roll;
}

// The drop copies the position of the slot it is given, which is still Active here, so the pick-up
// has to land in another slot. The slot variable is checked afterwards because the caller's value
// must come back unchanged.
TEST_F(PickUpsTest, DropComesFromTheRollAtTheDestroyedSpritesPoint) {
  const std::pair<float, std::string_view> cases[] = {{3, "Heal1"}, {6, "Heal5"}, {9, "Speed"}, {11, "SLasp"}};
  for (auto [roll, kind] : cases) {
    Sprite(40).PosX = 333;
    Sprite(40).PosY = 222;
    Sprite(40).Health = 9;  // not taken by a pick-up
    // The pair is the range of the roll and the result wanted from it, so the next roll out of 100
    // gives this case's number.
    SeedRolls({{100, roll}});
    float slot = 40;
    DropPowerUp(slot);
    EXPECT_EQ(slot, 40);
    // Slot 21 is the lowest free one.
    const SpriteRecord& p = Sprite(21);
    EXPECT_EQ(p.Kind.View(), kind);
    EXPECT_EQ(p.Active, 1);
    EXPECT_FLOAT_EQ(p.PosX, 333);
    EXPECT_FLOAT_EQ(p.PosY, 222);
    EXPECT_FLOAT_EQ(p.SpeedX, -5);
    EXPECT_EQ(p.Size, 20);
    EXPECT_EQ(p.Frame, 1);
    EXPECT_EQ(p.AnimDelay, 1);
    EXPECT_EQ(p.ColB, 21);
    // Frees the slot again, or the next case's drop would land in 22 and the checks would read the
    // old pick-up.
    Sprite(21).Active = 0;
  }
}

// Two separate reasons for no drop. The roll of 12 has no kind; the later roll of 1 would give
// "Heal1", so there the lock alone stops it.
TEST_F(PickUpsTest, NoDropOnAHighRollOrWhileSpawnsAreLocked) {
  float slot = 40;
  SeedRolls({{100, 12}});
  DropPowerUp(slot);
  EXPECT_EQ(Sprite(21).Active, 0);
  Game.SpawnLock = 1;
  SeedRolls({{100, 1}});
  DropPowerUp(slot);
  EXPECT_EQ(Sprite(21).Active, 0);
}

// The first picture shows for one update and each later one for two, wrapping from 4 to 1: 1, 2 2,
// 3 3, 4 4, 1 1, 2.
TEST_F(PickUpsTest, PicturesChangeEverySecondFrameAfterTheFirst) {
  const std::pair<std::string_view, int> kinds[] = {
      {"Heal1", Heal1Pics}, {"Heal5", Heal5Pics}, {"Speed", SpeedPics}, {"SLasp", SLaspPics}};
  for (auto [kind, family] : kinds) {
    int slot = Spawn(kind, 900, 300, -5, 0, 20, 0, 0, 3, 99, 1, 1);
    // The last branch stands for "SLasp", so a kind added to the list needs its own test before
    // it.
    BoundedArray<ImageHandle, 0, 4>& pictures = kind == "Heal1"   ? Health1Images
                                                : kind == "Heal5" ? Health5Images
                                                : kind == "Speed" ? SpeedImages
                                                                  : SLaserImages;
    std::vector<int> shown;
    for (int frame = 0; frame < 10; ++frame) {
      ClearLayers();
      CurSlot = slot;
      StepPickUp(pictures);
      // Read after the step, because the picture is drawn at the moved position: x 895 in the
      // first frame, 850 in the tenth.
      shown.push_back(PictureAt(family, static_cast<int>(Sprite(slot).PosX), 300));
    }
    EXPECT_EQ(shown, (std::vector<int>{1, 2, 2, 3, 3, 4, 4, 1, 1, 2})) << kind;
    EXPECT_FLOAT_EQ(Sprite(slot).PosX, 850);
    // The box is the square of Size 20 round (850, 300), so (830, 280) is its top left corner. Red
    // and green of 255 mark a pick-up and blue carries its slot.
    EXPECT_EQ(CollisionAt(830, 280), (255u << 16 | 255u << 8 | slot)) << kind;
    Sprite(slot).Active = 0;
  }
}

// The move comes before the edge test: 3 - 5 = -2, and the slot is freed there.
TEST_F(PickUpsTest, PickUpNearTheLeftEdgeIsFreedUndrawn) {
  int slot = Spawn("Heal1", 3, 300, -5, 0, 20, 0, 0, 3, 99, 1, 1);
  CurSlot = slot;
  StepPickUp(Health1Images);
  EXPECT_EQ(Sprite(slot).Active, 0);
  EXPECT_FLOAT_EQ(Sprite(slot).PosX, -2);
  // A box round x -2 would reach x 18, so a blue of 0 at x 10 shows that none was painted.
  EXPECT_EQ(BlueAt(10, 300), 0);
  EXPECT_EQ(PictureAt(Heal1Pics, 10, 300), 0);
}

struct CollectCase {
  std::string_view kind;
  int16_t health, special;
  float shipSpeed;
  int16_t expectedHealth, expectedSpecial;
  float expectedSpeed;
  int effect;
};

TEST_F(PickUpsTest, CollectingPlaysItsSoundAndImprovesTheShip) {
  const CollectCase cases[] = {
      {"Heal1", 5, 0, 0.8f, 6, 0, 0.8f, 14},
      {"Heal5", 5, 0, 0.8f, 10, 0, 0.8f, 15},  // nothing limits the shield
      {"Heal1", 0, 0, 0.8f, 1, 0, 0.8f, 14},
      {"Speed", 5, 0, 0.8f, 5, 0, 0.9f, 16},
      {"SLasp", 5, 4, 0.8f, 5, 5, 0.8f, 17},
      {"SLasp", 5, 5, 0.8f, 5, 5, 0.8f, 17},   // capped: the sound still plays
  };
  for (const CollectCase& c : cases) {
    // All three values are set afresh for each case, so one case's gain can't carry into the next.
    Player1.Health = c.health;
    Player1.Special = c.special;
    Player1.ShipSpeed = c.shipSpeed;
    int slot = Spawn(c.kind, 300, 300, -5, 0, 20, 0, 0, 3, 99, 1, 1);
    EXPECT_TRUE(CollectPickUp(slot)) << c.kind;
    EXPECT_EQ(Sprite(slot).Active, 0);
    EXPECT_EQ(Player1.Health, c.expectedHealth) << c.kind;
    EXPECT_EQ(Player1.Special, c.expectedSpecial) << c.kind;
    EXPECT_FLOAT_EQ(Player1.ShipSpeed, c.expectedSpeed) << c.kind;
    // TakeEffects hands over the sounds played since its last call and empties the list, so each
    // case sees just its own.
    EXPECT_EQ(TakeEffects(), std::vector<int>{c.effect}) << c.kind;
    EXPECT_TRUE(SlotsOf("Expl1").empty()) << "no explosion";
  }
}

// The order of rounding matters: 0.1 is added as a double and the sum is rounded to float each
// time. Adding 0.1f in float could differ in the last bit, so the comparison is exact.
TEST_F(PickUpsTest, SpeedSumsAreFormedInDoublePrecision) {
  Player1.ShipSpeed = 0.8f;
  for (int i = 0; i < 3; ++i) {
    int slot = Spawn("Speed", 300, 300, -5, 0, 20, 0, 0, 3, 99, 1, 1);
    CollectPickUp(slot);
  }
  float expected = 0.8f;
  for (int i = 0; i < 3; ++i) expected = static_cast<float>(static_cast<double>(expected) + 0.1);
  EXPECT_EQ(Player1.ShipSpeed, expected);
  EXPECT_NEAR(Player1.ShipSpeed, 1.1f, 1e-6);
}

// The second call finds the slot already free and returns false. Health shows it too: 5 + 5 = 10,
// where a second helping would give 15.
TEST_F(PickUpsTest, APickUpIsCollectedOnceAndOtherSpritesAreNoPickUps) {
  int heal = Spawn("Heal5", 300, 300, -5, 0, 20, 0, 0, 3, 99, 1, 1);
  EXPECT_TRUE(CollectPickUp(heal));
  EXPECT_FALSE(CollectPickUp(heal));
  EXPECT_EQ(Player1.Health, 10);
  int ship = SpawnShip("Ship1", 300, 300, -3, 0, 1);
  EXPECT_FALSE(CollectPickUp(ship));
  EXPECT_EQ(Sprite(ship).Active, 1);
}

// Through the frame: probe 2 in front of the ship finds the pick-up's box.
TEST_F(PickUpsTest, TheShipCollectsAPickUpTouchingItsNose) {
  Player1.PosX = 200;
  Player1.PosY = 300;
  // The centre drifts from 278 to 273 in this frame, so the box covers x 253 to 293 and y 287 to
  // 327, with x 263, 63 right of the ship, well inside.
  Spawn("Heal1", 200 + 63 + 15, 307, -5, 0, 20, 0, 0, 3, 99, 1, 1);
  UpdateSprites();
  EXPECT_EQ(Player1.Health, 6);
  EXPECT_TRUE(SlotsOf("Heal1").empty());
  EXPECT_EQ(TakeEffects(), std::vector<int>{14});
}

}  // namespace
}  // namespace kindtest
