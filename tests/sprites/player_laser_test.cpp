// player_laser_test.cpp -- the player's shots: the two fire timers, the move
// and edge, the 21-position scan and what it skips, damage and sparks, and the
// trace that blanks a row for later readers.
#include "kind_fixture.h"

namespace kindtest {
namespace {

using PlayerLaserTest = KindTest;

// Puts a sounding player's shot in place without a fire timer: SpeedX 20, Size 0 and AnimDelay 30,
// as the timers make it.
int Shot(float x, float y) { return Spawn("Laser", x, y, 20, 0, 0, 0, 0, 1, 0, 30, 0); }

// One frame's boxes, then one laser update.
void StepShot(int slot) { Step(slot, StepLaser); }

// The ship's shot starts 15 right of and 3 below its position; the half pixel in PosX shows that
// the fraction survives. The title's shot has SoundMode 1, which keeps it silent.
TEST_F(PlayerLaserTest, FireTimersSpawnAShotAtTheShipAndAtTheTitlesCorner) {
  Player1.PosX = 100.5f;
  Player1.PosY = 200;
  PlayerFireTimer();
  TitleFireTimer();
  const SpriteRecord& a = Sprite(1);
  EXPECT_EQ(a.Kind.View(), "Laser");
  EXPECT_FLOAT_EQ(a.PosX, 115.5f);
  EXPECT_FLOAT_EQ(a.PosY, 203);
  EXPECT_FLOAT_EQ(a.SpeedX, 20);
  EXPECT_EQ(a.SoundMode, 0);
  EXPECT_EQ(a.AnimDelay, 30);
  const SpriteRecord& b = Sprite(2);
  EXPECT_EQ(b.Kind.View(), "Laser");
  EXPECT_FLOAT_EQ(b.PosX, 10);
  EXPECT_FLOAT_EQ(b.PosY, H - 37);
  EXPECT_EQ(b.SoundMode, 1);
  // With the lock set the timer's spawn is refused, so the next slot in line, 3, stays free.
  Game.SpawnLock = 1;
  PlayerFireTimer();
  EXPECT_EQ(Sprite(3).Active, 0);
}

TEST_F(PlayerLaserTest, FirstUpdateDrawsAtPlusTwentyAndSoundsOnce) {
  int slot = Shot(100, 300);
  StepShot(slot);
  EXPECT_FLOAT_EQ(Sprite(slot).PosX, 120);
  // The picture's left edge is at the moved position, 100 + 20, which the empty pixel at 119
  // confirms.
  EXPECT_EQ(PictureAt(LaserPic, 120, 300), 1);
  EXPECT_EQ(PictureAt(LaserPic, 119, 300), 0);
  EXPECT_EQ(Sprite(slot).Frame, 1);
  StepShot(slot);
  int quiet = Spawn("Laser", 100, 400, 20, 0, 0, 0, 1, 1, 0, 30, 0);
  StepShot(quiet);
  // Three updates ran, two of the sounding shot and one of the silent one, yet effect 3 plays
  // once: at the first update of the shot with SoundMode 0.
  EXPECT_EQ(TakeEffects(), std::vector<int>{3});
}

// A one-pixel box of a ship (Health 3) on the scan row, in the first update's
// stretch x0 + 60 to x0 + 80 or just outside it.
TEST_F(PlayerLaserTest, ScanCoversExactlyTheStretchTheNoseCrossed) {
  // For a shot from x 100 the scan runs from 160 to 180 with both ends included. The cases at 159
  // and 181 lie one pixel outside.
  const std::pair<int, bool> cases[] = {{159, false}, {160, true}, {170, true}, {180, true}, {181, false}};
  for (auto [x, hit] : cases) {
    ClearLayers();
    int target = SpawnShip("Ship1", 500, 500, 0, 0, 3);
    // The ship itself stands far off at (500, 500) and is never stepped, so this painted pixel is
    // all the scan can find. Its blue holds the slot to hit, and its row is the shot's y + 11.
    PaintBox(x, 311, x, 311, RgbColor(50, 50, target));
    int slot = Shot(100, 300);
    StepShot(slot);
    EXPECT_EQ(Sprite(target).Health, hit ? 2 : 3) << "box at " << x;
    EXPECT_EQ(Sprite(slot).Active, hit ? 0 : 1) << "box at " << x;
    if (hit) {
      // A hit stops the scan at once and leaves ScanPos on the pixel that was hit.
      EXPECT_FLOAT_EQ(ScanPos, x);
    }
    ClearSprites();
  }
}

TEST_F(PlayerLaserTest, AMissReadsTwentyOnePixels) {
  // The scan starts at 100.25 + 60 and keeps the fraction, so after 21 steps of one pixel it
  // stands at 181.25.
  int slot = Shot(100.25f, 300);
  StepShot(slot);
  EXPECT_FLOAT_EQ(ScanPos, 160.25f + 21);  // one past the last of 21 positions
}

// Three boxes lie inside the stretch and still must not count: blue 254, blue 255, and a real
// target in column W - 1. The third shot scans from W - 10 past the screen's right side.
TEST_F(PlayerLaserTest, ScanSkipsNothingThePlayersBoxAndTheLastColumn) {
  struct Case {
    const char* what;
    float shotX;
    int boxX;
    int blue;
  };
  const Case cases[] = {
      {"the player's box", 100, 165, 254},
      {"blue 255", 100, 165, 255},
      {"the last column", W - 70, W - 1, 0},  // blue filled in below
  };
  for (const Case& c : cases) {
    ClearLayers();
    int target = SpawnShip("Ship1", 500, 500, 0, 0, 3);
    // A blue of 0 in the table means the target's own slot, which is known only after SpawnShip.
    PaintBox(c.boxX, 311, c.boxX, 311, RgbColor(50, 50, c.blue ? c.blue : target));
    int slot = Shot(c.shotX, 300);
    StepShot(slot);
    EXPECT_EQ(Sprite(slot).Active, 1) << c.what;
    EXPECT_EQ(Sprite(target).Health, 3) << c.what;
    ClearSprites();
  }
}

// Both boxes lie in one stretch, the pick-up's first at 162 to 168. The scan has to read on past
// it instead of stopping, and reaches the ship's first pixel at 175.
TEST_F(PlayerLaserTest, ShotFliesOverPickUpsAndHitsTheShipBehindInTheSameUpdate) {
  for (std::string_view kind : {"Heal1", "Heal5", "Speed", "SLasp"}) {
    ClearLayers();
    int pickUp = Spawn(kind, 500, 500, -5, 0, 20, 0, 0, 3, 99, 1, 1);
    int ship = SpawnShip("Ship2", 500, 500, 0, 0, 1);
    PaintBox(162, 311, 168, 311, RgbColor(255, 255, pickUp));
    PaintBox(175, 311, 178, 311, RgbColor(50, 50, ship));
    int slot = Shot(100, 300);
    StepShot(slot);
    EXPECT_EQ(Sprite(slot).Active, 0) << kind;
    EXPECT_EQ(Sprite(ship).Health, 0) << kind;
    EXPECT_EQ(Sprite(pickUp).Active, 1) << kind;
    EXPECT_FLOAT_EQ(ScanPos, 175) << kind;
    EXPECT_EQ(CollisionDetector, ship);
    EXPECT_TRUE(SlotsOf("Expl1").empty()) << "no spark for a hit to 0";
    ClearSprites();
  }
}

// The outcome of one hit: the Health left, whether the shot's slot is freed, and whether a spark
// appears.
struct HitCase {
  std::string_view kind;
  int16_t health, expectedHealth;
  bool shotEnds, spark;
};

TEST_F(PlayerLaserTest, HitLowersHealthAndSparksWhileTheTargetLives) {
  // Health falls by one only when it is above 0, so 0 and -4 stay as they are. A spark needs a
  // target that was lowered and still has Health left: 3 to 2 sparks, 1 to 0 doesn't. A "Ball1"
  // never ends the shot, even when it is damaged.
  const HitCase cases[] = {
      {"Ship4", 3, 2, true, true},   {"Ship4", 1, 0, true, false}, {"Ship4", 0, 0, true, false},
      {"Aste1", 1, 0, true, false},  {"Ball1", 0, 0, false, false}, {"Ball1", 2, 1, false, true},
      {"Ship4", -4, -4, true, false},
  };
  for (const HitCase& c : cases) {
    ClearLayers();
    int target = Spawn(c.kind, 500, 500, 0, 0, 20, 0, 0, 3, 99, 1, c.health);
    Sprite(target).Health = c.health;
    PaintBox(170, 311, 170, 311, RgbColor(50, 50, target));
    int slot = Shot(100, 300);
    StepShot(slot);
    EXPECT_EQ(Sprite(target).Health, c.expectedHealth) << c.kind << " " << c.health;
    EXPECT_EQ(Sprite(slot).Active, c.shotEnds ? 0 : 1) << c.kind << " " << c.health;
    std::vector<int> sparks = SlotsOf("Expl1");
    // Asserted rather than expected, because the spark's record is read by index just below.
    ASSERT_EQ(sparks.size(), c.spark ? 1u : 0u) << c.kind << " " << c.health;
    if (c.spark) {
      const SpriteRecord& s = Sprite(sparks[0]);
      EXPECT_FLOAT_EQ(s.PosX, 170);
      EXPECT_FLOAT_EQ(s.PosY, 311);
      EXPECT_EQ(s.Size, 15);
      EXPECT_EQ(s.SizeStep, 0);
      EXPECT_EQ(s.SoundMode, 0);
      EXPECT_EQ(s.EndMode, 2);
    }
    // Holds for the cases that end the shot too: its slot is freed, but its picture is still drawn
    // in that update.
    EXPECT_EQ(PictureAt(LaserPic, 120, 300), 1) << "drawn in the frame of its hit";
    ClearSprites();
  }
}

// A shot scans the row 11 below its y and leaves its trace one row lower. The trace's colour has
// blue 0, which a scan reads as no target.
TEST_F(PlayerLaserTest, TraceBlanksTheRowThatAHigherShotScans) {
  int target = SpawnShip("Ship3", 170, 311, 0, 0, 3);
  PaintBox(150, 290, 190, 330, RgbColor(50, 50, target));
  int low = Shot(100, 300);   // scans row 311, traces row 312
  int high = Shot(100, 301);  // scans row 312
  // The order is the point of the test: stepped first, the low shot blanks row 312 before the
  // other shot scans it.
  StepShot(low);
  StepShot(high);
  EXPECT_EQ(Sprite(target).Health, 2) << "only the first shot hits";
  EXPECT_EQ(Sprite(low).Active, 0);
  EXPECT_EQ(Sprite(high).Active, 1);
  for (int x = 160; x <= 180; ++x) EXPECT_EQ(CollisionAt(x, 312), 0xFF0000u) << x;
  // The trace ends with the scanned stretch, so the box is intact from x 181 on.
  EXPECT_EQ(BlueAt(181, 312), target);
}

// The edge is tested before the move. W + 21 still passes and moves on to W + 41; the next update
// frees the shot where it stands.
TEST_F(PlayerLaserTest, ShotPastTheRightEdgeIsRemovedWithoutMoving) {
  int slot = Shot(W + 21, 300);
  StepShot(slot);
  EXPECT_EQ(Sprite(slot).Active, 1);
  EXPECT_FLOAT_EQ(Sprite(slot).PosX, W + 41);
  StepShot(slot);
  EXPECT_EQ(Sprite(slot).Active, 0);
  EXPECT_FLOAT_EQ(Sprite(slot).PosX, W + 41);

  // Half a pixel farther right the shot is freed in its first update, which places the bound
  // exactly at W + 21.
  int next = Shot(W + 21.5f, 300);
  ClearLayers();
  StepShot(next);
  EXPECT_EQ(Sprite(next).Active, 0);
  EXPECT_FLOAT_EQ(Sprite(next).PosX, W + 21.5f);
}

}  // namespace
}  // namespace kindtest
