// ships_test.cpp -- the enemy ship kinds: follow and bounce bounds, the turn
// roll, each kind's volley, the left edge and death, and the teleport.
#include "kind_fixture.h"

namespace kindtest {
namespace {

using ShipsTest = KindTest;

// One update of a following ship: its height, the player's, its vertical speed and the height it
// should end at.
struct FollowCase {
  float shipY, playerY, speedY, expectedY;
};

// The ship rises whenever it is below the player's PosY and descends only if a full step won't
// carry it past. From 293, 293 + 7 = 300 is allowed; from 295 it would reach 302, so it stays.
// From 302 it rises to 295 and then rests there.
TEST_F(ShipsTest, FollowingShipComesToRestAtOrJustAboveThePlayersTopEdge) {
  const FollowCase cases[] = {
      {300, 300, 7, 300},  // level: stays
      {295, 300, 7, 295},  // less than SpeedY above: stays
      {293, 300, 7, 300},  // exactly SpeedY above: moves onto it
      {280, 300, 7, 287},  // farther above: descends
      {310, 300, 7, 303},  // below: rises
      {302, 300, 7, 295},  // just below: rises past it, never rests below
      {300, 100, 0, 300},  // SpeedY 0 keeps its height
  };
  for (const FollowCase& c : cases) {
    Player1.PosY = c.playerY;
    int slot = SpawnShip("Ship3", 600, c.shipY, -3, c.speedY, 1);
    Step(slot, StepShip3);
    EXPECT_FLOAT_EQ(Sprite(slot).PosY, c.expectedY) << "ship at " << c.shipY << ", player at " << c.playerY;
    EXPECT_FLOAT_EQ(Sprite(slot).PosX, 597);
    Sprite(slot).Active = 0;
  }
}

// The 28th step leaves the ship at 304, still below the player, so a 29th takes it to 297. A step
// down from there would overshoot 300, so it stays.
TEST_F(ShipsTest, FollowingShipSettlesWithoutAlternating) {
  Player1.PosY = 300;
  int slot = SpawnShip("Ship3", 600, 500, 0, 7, 1);
  std::vector<float> heights;
  for (int frame = 0; frame < 40; ++frame) {
    Step(slot, StepShip3);
    heights.push_back(Sprite(slot).PosY);
  }
  EXPECT_FLOAT_EQ(heights.back(), 297);  // 500 - 29 * 7, within 7 above 300
  // Two equal heights in a row rule out a ship that swings between 297 and 304.
  EXPECT_FLOAT_EQ(heights[heights.size() - 2], 297);
  EXPECT_FLOAT_EQ(Sprite(slot).PosX, 600);  // SpeedX 0: the title's target stands still
}

TEST_F(ShipsTest, EighthAndFifthKindsFollowToo) {
  Player1.PosY = 300;
  for (auto [kind, step] : {std::pair{"Ship8", &StepShip8}, std::pair{"Ship5", &StepShip5}}) {
    int slot = SpawnShip(kind, 600, 400, -5, 7, 3);
    Step(slot, step);
    EXPECT_FLOAT_EQ(Sprite(slot).PosY, 393) << kind;
    EXPECT_FLOAT_EQ(Sprite(slot).PosX, 595) << kind;
  }
}

// Direction 1 is up and 2 is down, before and after one update.
struct BounceCase {
  int16_t direction;
  float y, expectedY;
  int16_t expectedDirection;
};

// The ship moves first and is then compared with its bounds, both strict: above Size + 5 = 25 it
// turns down, beyond H - Size = 700 it turns up. Landing exactly on 25 or 700 keeps the direction.
TEST_F(ShipsTest, BouncingShipTurnsAtFiveFromTheTopAndAtTheBottomEdge) {
  const BounceCase cases[] = {
      {1, 32, 25, 1},   // not yet below Size + 5
      {1, 31, 24, 2},   // 24 < 25: turns down
      {1, 10, 3, 2},    // starting above the bound: one more step up, then turns
      {2, 693, 700, 2}, // 700 is not beyond H - Size
      {2, 694, 701, 1}, // 701 > 700: turns up
      {2, 100, 107, 2},
  };
  for (const BounceCase& c : cases) {
    int slot = SpawnShip("Ship4", 600, c.y, -5, 7, 2);
    // A spawned ship starts with Direction 1, so the downward cases have to set it.
    Sprite(slot).Direction = c.direction;
    Step(slot, StepShip4);
    EXPECT_FLOAT_EQ(Sprite(slot).PosY, c.expectedY) << "from " << c.y;
    EXPECT_EQ(Sprite(slot).Direction, c.expectedDirection) << "from " << c.y;
    Sprite(slot).Active = 0;
  }
}

// The turn changes Direction only after the move, so the ship is still drawn at 24 and comes back
// to 31 in the following update.
TEST_F(ShipsTest, BounceTurnShowsInTheNextFrame) {
  int slot = SpawnShip("Ship4", 600, 31, -5, 7, 2);  // spawned moving up
  EXPECT_EQ(Sprite(slot).Direction, 1);
  Step(slot, StepShip4);
  EXPECT_FLOAT_EQ(Sprite(slot).PosY, 24);
  Step(slot, StepShip4);
  EXPECT_FLOAT_EQ(Sprite(slot).PosY, 31);
}

TEST_F(ShipsTest, SeventhKindsTurnRollReversesTheDirectionFromTheNextFrame) {
  for (int16_t direction : {1, 2}) {
    int slot = SpawnShip("Ship7", 600, 300, -5, 7, 3);
    Sprite(slot).Direction = direction;
    // A negative result asks for any roll but that number. Here the turn roll out of 25 comes up
    // 5, which turns the ship, while neither fire roll gives 3.
    SeedRolls({{25, 5}, {10, -3}, {10, -3}});
    Step(slot, StepShip7);
    EXPECT_FLOAT_EQ(Sprite(slot).PosY, direction == 1 ? 293 : 307) << "the move of this frame keeps its way";
    EXPECT_EQ(Sprite(slot).Direction, direction == 1 ? 2 : 1);
    EXPECT_EQ(TurnRoll, 5);
    SeedRolls({{25, -5}, {10, -3}, {10, -3}});
    Step(slot, StepShip7);
    // The second update moves the other way by the same 7, which brings the ship back to its
    // starting height.
    EXPECT_FLOAT_EQ(Sprite(slot).PosY, 300);
    Sprite(slot).Active = 0;
  }
}

// One shot the kind should have fired: kind, height offset from the ship's
// centre, speeds; speedY NAN stands for "the next ShotSpeedY drawn".
struct Shot {
  std::string_view kind;
  float dy, speedX, speedY;
};

// One kind's update function with the rolls to seed and the shots expected from them, listed in
// the order they take their slots.
struct VolleyCase {
  std::string_view kind;
  void (*step)();
  std::vector<std::pair<float, float>> rolls;  // the kind's rolls in order, each firing (3)
  std::vector<Shot> shots;
};

// The ship moves before it fires, so every shot starts at x 600 - 5 = 595. SpeedY 0 keeps the ship
// at 300, and a shot's height is then 300 plus its offset.
TEST_F(ShipsTest, EachKindFiresItsVolleyOnItsRolls) {
  const float draw = NAN;
  const VolleyCase cases[] = {
      {"Ship8", StepShip8, {{10, 3}}, {{"Lase4", -20, -25, draw}, {"Lase4", 20, -25, draw}}},
      {"Ship7", StepShip7, {{25, -5}, {10, 3}, {10, 3}}, {{"Lase4", -20, -25, 0}, {"Lase4", 20, -25, 0}}},
      {"Ship6", StepShip6, {{25, -5}, {6, 3}, {10, 3}}, {{"Ball1", -20, -15, 0}, {"Ball1", 20, -15, 0}}},
      {"Ship5", StepShip5, {{10, 3}, {10, 3}}, {{"Ball1", -20, -15, 0}, {"Ball1", 20, -15, 0}}},
      {"Ship4", StepShip4, {{10, 3}}, {{"Ball1", -20, -12, draw}}},
      {"Ship2", StepShip2, {{20, 3}}, {{"Ball1", 0, -20, 0}}},
      {"Ship1", StepShip1, {{20, 3}}, {{"Ball1", 0, -7, draw}}},
  };
  for (const VolleyCase& c : cases) {
    Player1.PosY = 300;
    int ship = SpawnShip(c.kind, 600, 300, -5, 0, 3);
    // The draws: the kind's rolls, each firing one followed by its shot's speed when it has one.
    std::vector<float> u;
    // Each shot of this kind draws its own SpeedY after the one fire roll. The two drawn speeds
    // must differ, or a shared or swapped draw would pass unnoticed.
    if (c.kind == "Ship8") {
      u = SeedWhere(3, [](const std::vector<float>& v) {
        return RollFrom(10, v[0]) == 3 && ShotSpeedFrom(v[1]) != ShotSpeedFrom(v[2]);
      });
    } else if (c.kind == "Ship4") {
      // roll, speed, second roll (not firing)
      u = SeedWhere(3, [](const std::vector<float>& v) { return RollFrom(10, v[0]) == 3 && RollFrom(10, v[2]) != 3; });
    } else if (c.kind == "Ship1") {
      u = SeedWhere(2, [](const std::vector<float>& v) { return RollFrom(20, v[0]) == 3; });
    } else {
      // These kinds give their shots a fixed SpeedY, so only the rolls matter. The {25, -5} in
      // front keeps "Ship7" from turning and "Ship6" from teleporting.
      u = SeedRolls(c.rolls);
    }
    Step(ship, c.step);
    std::vector<int> shots;
    // The shots take the lowest free slots after the ship's, so slot order is firing order.
    for (int i = ship + 1; i <= 190; ++i)
      if (Sprite(i).Active == 1) shots.push_back(i);
    // Stops here on a wrong count, because the loop below uses the same index for both lists.
    ASSERT_EQ(shots.size(), c.shots.size()) << c.kind;
    for (size_t k = 0; k < shots.size(); ++k) {
      const SpriteRecord& s = Sprite(shots[k]);
      const Shot& e = c.shots[k];
      EXPECT_EQ(s.Kind.View(), e.kind) << c.kind;
      EXPECT_FLOAT_EQ(s.PosX, 595) << c.kind;
      EXPECT_FLOAT_EQ(s.PosY, 300 + e.dy) << c.kind << " shot " << k;
      EXPECT_FLOAT_EQ(s.SpeedX, e.speedX) << c.kind;
      float speedY = e.speedY;
      // NAN never equals anything, itself included, so it has to be found with isnan. The draws
      // are the fire roll at u[0], then the speeds: u[1] and u[2] for the two shots of "Ship8",
      // u[1] alone for the other kinds.
      if (std::isnan(speedY)) speedY = ShotSpeedFrom(c.kind == "Ship8" ? u[1 + k] : u[1]);
      EXPECT_FLOAT_EQ(s.SpeedY, speedY) << c.kind << " shot " << k;
      EXPECT_EQ(s.Size, 5);
      EXPECT_EQ(s.Frame, 0);
      EXPECT_EQ(s.SoundMode, 0);
    }
    ClearSprites();
  }
}

TEST_F(ShipsTest, NoShotWhenNoRollFires) {
  const std::pair<void (*)(), std::vector<std::pair<float, float>>> cases[] = {
      {StepShip8, {{10, -3}}},
      {StepShip7, {{25, -5}, {10, -3}, {10, -3}}},
      {StepShip6, {{25, -5}, {6, -3}, {10, -3}}},
      {StepShip5, {{10, -3}, {10, -3}}},
      {StepShip4, {{10, -3}, {10, -3}}},
      {StepShip2, {{20, -3}}},
      {StepShip1, {{20, -3}}},
  };
  // Runs parallel to the cases above, with k as the common index, so both lists must keep the same
  // order.
  const char* kinds[] = {"Ship8", "Ship7", "Ship6", "Ship5", "Ship4", "Ship2", "Ship1"};
  int k = 0;
  for (const auto& [step, rolls] : cases) {
    int ship = SpawnShip(kinds[k], 600, 300, -5, 0, 3);
    SeedRolls(rolls);
    Step(ship, step);
    // The slot after the ship's is still the lowest free one, so the update spawned nothing.
    EXPECT_EQ(FreeSpriteSlot(), ship + 1) << kinds[k];
    Sprite(ship).Active = 0;
    ++k;
  }
}

TEST_F(ShipsTest, LiveShipIsDrawnAndBoxedInItsSquare) {
  // The null entry at 0 lets the kind's number serve directly as the index; the loop starts at 1.
  void (*steps[])() = {nullptr, StepShip1, StepShip2, StepShip3, StepShip4,
                       StepShip5, StepShip6, StepShip7, StepShip8};
  for (int kind = 1; kind <= 8; ++kind) {
    ClearLayers();
    std::string name = "Ship" + std::to_string(kind);
    int slot = SpawnShip(name, 603, 300, -3, 0, 3);
    SeedRolls({{25, -5}});  // "Ship6" does not teleport
    Step(slot, steps[kind]);
    // The number of a ship's picture is its kind's number. 603 - 3 puts the centre on x 600, and
    // Size 20 makes the box run from 580 to 620 with both ends included, so 621 is the first
    // column outside.
    EXPECT_EQ(PictureAt(Ships, 600, 300), kind) << name;
    EXPECT_EQ(CollisionAt(580, 280), (50u << 16 | 50u << 8 | slot)) << name;
    EXPECT_EQ(BlueAt(620, 320), slot) << name;
    EXPECT_EQ(BlueAt(621, 300), 0) << name;
    ClearSprites();
  }
}

// 3 - 3 = 0 already counts as gone. The ship has Health left, so it vanishes without an explosion,
// a box or a picture.
TEST_F(ShipsTest, ShipAtTheLeftEdgeIsGoneWithoutExplosion) {
  int slot = SpawnShip("Ship3", 3, 300, -3, 0, 1);
  Step(slot, StepShip3);
  EXPECT_EQ(Sprite(slot).Active, 0);
  EXPECT_TRUE(SlotsOf("Expl1").empty());
  EXPECT_EQ(BlueAt(0, 300), 0);
  EXPECT_EQ(PictureAt(Ships, 0, 300), 0);
}

// Leaving the screen and dying are tested separately. At x -1 the edge frees the slot, and Health
// 0 still brings on the drop and the explosion.
TEST_F(ShipsTest, ShipFreedByTheEdgeStillGoesThroughItsDeath) {
  int slot = SpawnShip("Ship3", 2, 300, -3, 0, 0);
  SeedRolls({{100, 2}});  // the drop: "Heal1"
  Step(slot, StepShip3);
  // The pick-up takes the ship's own slot, the explosion the next one, both at the ship's last point.
  EXPECT_EQ(Sprite(slot).Kind.View(), "Heal1");
  EXPECT_FLOAT_EQ(Sprite(slot).PosX, -1);
  // The drop is made before the explosion: it takes the lowest free slot, which is the ship's, and
  // leaves the next one to "Expl1".
  ASSERT_EQ(SlotsOf("Expl1"), std::vector<int>{slot + 1});
  const SpriteRecord& e = Sprite(slot + 1);
  EXPECT_FLOAT_EQ(e.PosX, -1);
  EXPECT_FLOAT_EQ(e.PosY, 300);
  EXPECT_EQ(e.Size, 20);
  EXPECT_EQ(e.SizeStep, 1);
  EXPECT_EQ(e.SoundMode, 0);
  EXPECT_EQ(e.EndMode, 2);
  EXPECT_EQ(e.AnimDelay, 1);
}

TEST_F(ShipsTest, DestroyedShipDrawsNothingForItsSlotEvenWhenAPickUpTookIt) {
  int slot = SpawnShip("Ship5", 600, 300, -5, 0, 0);
  // "Ship5" makes its two fire rolls before the drop roll, so the third draw picks the pick-up.
  SeedWhere(3, [](const std::vector<float>& u) {
    return RollFrom(10, u[0]) != 3 && RollFrom(10, u[1]) != 3 && RollFrom(100, u[2]) == 6;  // "Heal5"
  });
  Step(slot, StepShip5);
  EXPECT_EQ(Sprite(slot).Kind.View(), "Heal5");
  EXPECT_EQ(Sprite(slot).Active, 1);
  // The slot is Active again, but as a pick-up. A ship's box painted on that evidence would carry
  // the pick-up's slot, so none may appear.
  EXPECT_EQ(BlueAt(595, 300), 0);
  EXPECT_EQ(PictureAt(Ships, 595, 300), 0);
  EXPECT_EQ(PictureAt(Heal5Pics, 595, 300), 0);  // its first update comes next frame
  EXPECT_EQ(SlotsOf("Expl1").size(), 1u);
}

// These two kinds settle their death first and fire afterwards, the reverse of "Ship5". The ball
// still starts from the ship's moved position, 600 - 3 = 597, although the slot now holds the
// explosion.
TEST_F(ShipsTest, DyingFirstAndSecondKindsStillFireFromTheirLastPosition) {
  for (auto [kind, step] : {std::pair{"Ship1", &StepShip1}, std::pair{"Ship2", &StepShip2}}) {
    int slot = SpawnShip(kind, 600, 300, -3, 0, 0);
    // No drop, then the fire roll.
    SeedWhere(3, [](const std::vector<float>& u) { return RollFrom(100, u[0]) >= 12 && RollFrom(20, u[1]) == 3; });
    Step(slot, step);
    EXPECT_EQ(SlotsOf("Expl1"), std::vector<int>{slot}) << kind;  // the explosion took the freed slot
    ASSERT_EQ(SlotsOf("Ball1").size(), 1u) << kind;
    const SpriteRecord& ball = Sprite(SlotsOf("Ball1")[0]);
    EXPECT_FLOAT_EQ(ball.PosX, 597) << kind;
    EXPECT_FLOAT_EQ(ball.PosY, 300) << kind;
    EXPECT_EQ(BlueAt(597, 300), 0) << kind << ": no box for the dead ship";
    ClearSprites();
  }
}

TEST_F(ShipsTest, DamagedShipMovesAndFiresBeforeItExplodes) {
  int slot = SpawnShip("Ship5", 600, 300, -5, 0, 2);
  // Lowered after the spawn, as a hit would do it, so the next update finds a ship without Health.
  Sprite(slot).Health = 0;
  // The draws in order: a fire roll that fires, one that doesn't, and a drop roll of 12 or more,
  // so that the ball and the explosion are the only new sprites.
  SeedWhere(3, [](const std::vector<float>& u) {
    return RollFrom(10, u[0]) == 3 && RollFrom(10, u[1]) != 3 && RollFrom(100, u[2]) >= 12;
  });
  Step(slot, StepShip5);
  EXPECT_EQ(SlotsOf("Ball1").size(), 1u);
  ASSERT_EQ(SlotsOf("Expl1").size(), 1u);
  EXPECT_FLOAT_EQ(Sprite(SlotsOf("Expl1")[0]).PosX, 595);
}

// The teleport, frame by frame from the one whose roll fires (frame 0).
TEST_F(ShipsTest, TeleportTakesTwentyOneFramesWithoutABox) {
  Player1.PosY = 300;
  int slot = SpawnShip("Ship6", 900, 500, -5, 7, 2);
  SeedRolls({{25, 5}, {6, -3}, {10, -3}});
  // Frames 0 to 20 are the teleport, 21 updates in all; frame 21 is the first one back in flight.
  for (int frame = 0; frame <= 21; ++frame) {
    ClearLayers();
    // The two heights tell when the player's PosY is read: once, at frame 10. The 456 of the next
    // frame must have no effect.
    if (frame == 10) Player1.PosY = 123;  // the height taken is the one at the jump
    if (frame == 11) Player1.PosY = 456;
    // Without this roll a new teleport could start at once and put off the ship's death.
    if (frame == 21) SeedRolls({{25, -5}, {6, -3}, {10, -3}});
    // Health 0 has no effect during the teleport; the ship stays Active until frame 21.
    if (frame == 5) Sprite(slot).Health = 0;  // the special laser's sweep meanwhile
    Step(slot, StepShip6);
    const SpriteRecord& s = Sprite(slot);
    // The drift of 5 a frame never pauses: 895 at frame 0, 845 at the jump, 790 at frame 21. By
    // then the slot may already hold what the dead ship left, which stands at the same last point.
    EXPECT_FLOAT_EQ(s.PosX, 900 - 5 * (frame + 1)) << "frame " << frame;
    int x = static_cast<int>(s.PosX), y = static_cast<int>(s.PosY);
    // Pictures 1 to 10 run forward in frames 0 to 9, nothing shows at the jump, and 10 to 1 run
    // backward in frames 11 to 20.
    int expectedPicture = frame <= 9 ? frame + 1 : frame == 10 ? 0 : frame <= 20 ? 21 - frame : 0;
    if (frame < 21) {
      ASSERT_EQ(s.Active, 1) << "frame " << frame;
      EXPECT_EQ(PictureAt(Teleport, x, y), expectedPicture) << "frame " << frame;
      EXPECT_EQ(BlueAt(x, y), 0) << "frame " << frame;
      EXPECT_EQ(FreeSpriteSlot(), slot + 1) << "no shot at frame " << frame;
    }
    EXPECT_FLOAT_EQ(s.PosY, frame < 10 ? 500 : 123) << "frame " << frame;
    std::vector<int> played = TakeEffects();
    // Effect 11 plays twice, when the ship starts to vanish and when it jumps. Frame 21 is silent
    // because the new explosion hasn't had its own update yet.
    if (frame == 0 || frame == 10) {
      EXPECT_EQ(played, std::vector<int>{11}) << "frame " << frame;
    } else {
      EXPECT_TRUE(played.empty()) << "frame " << frame;
    }
    if (frame == 21) break;
  }
  // Back in flight: the damage taken meanwhile destroys it now.
  EXPECT_TRUE(SlotsOf("Ship6").empty());
  EXPECT_FALSE(SlotsOf("Expl1").empty());
}

// The ship reaches x 0 in its 12th update and drifts on to 60 - 21 * 5 = -45, still Active. The
// first update in flight applies the edge and frees it, with no explosion since it has Health
// left.
TEST_F(ShipsTest, TeleportingShipIsNotRemovedAtTheEdgeUntilBackInFlight) {
  Player1.PosY = 300;
  int slot = SpawnShip("Ship6", 60, 300, -5, 7, 2);
  SeedRolls({{25, 5}, {6, -3}, {10, -3}});
  for (int frame = 0; frame < 21; ++frame) Step(slot, StepShip6);
  EXPECT_EQ(Sprite(slot).Active, 1);
  EXPECT_FLOAT_EQ(Sprite(slot).PosX, -45);
  // Frame is back at 1 once the last teleport update is done, which puts the next update in normal
  // flight.
  EXPECT_EQ(Sprite(slot).Frame, 1);
  SeedRolls({{25, -5}, {6, -3}, {10, -3}});
  ClearLayers();
  Step(slot, StepShip6);
  EXPECT_EQ(Sprite(slot).Active, 0);
  EXPECT_TRUE(SlotsOf("Expl1").empty());
}

}  // namespace
}  // namespace kindtest
