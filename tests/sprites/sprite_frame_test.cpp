// Tests of one sprite frame: the layers, the ship's clamps, box, picture and
// death, the order of the kind steps, and the contact probes with their rules.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "sprites/Kinds.h"
#include "sprites/sprite_world.h"

namespace {

using namespace sprite_world;

constexpr int W = 320, H = 240;
constexpr uint32_t ShipBox = 0xFFFF00FE;
// The ship rests at (100, 100): its probes read (131, 97), (163, 107), (131, 118).

class SpriteFrameTest : public ::testing::Test {
 protected:
  void SetUp() override { folder_ = MakeWorld(W, H); }
  void TearDown() override { std::filesystem::remove_all(folder_); }
  std::string folder_;
};

// A sprite that stands still, boxed in its own colour: an enemy ship or a pick-up.
void Standing(std::string_view kind, int slot, float x, float y, float size) {
  SpawnSprite(x, y, 0, 0, kind, size, 0, 1, 3, 99, slot, 1, 5);
}

int CountPixels(ImageHandle image, uint32_t colour) {
  int w = 0, h = 0;
  const uint32_t* p = headless::Pixels(image, &w, &h);
  int n = 0;
  for (int i = 0; i < w * h; ++i) n += p[i] == colour;
  return n;
}

TEST_F(SpriteFrameTest, LayersAreClearedAndTheSpriteLayerMadeTransparent) {
  Player1.Hidden = 1;
  for (ImageHandle layer : {SpriteLayer, CollisionLayer}) {
    SetDestImage(layer);
    DrawLine(0, 0, W - 1, H - 1, RgbColor(9, 200, 77), LineKind::FilledBox);
  }
  UpdateSprites();
  EXPECT_EQ(CountPixels(CollisionLayer, 0xFF000000), W * H);
  EXPECT_EQ(CountPixels(SpriteLayer, 0x00000000), W * H);
  EXPECT_EQ(DestImage(), SpriteLayer);
}

TEST_F(SpriteFrameTest, ClampsHoldTheShipAtTheirExactBounds) {
  struct Case {
    float x, y, clampedX, clampedY;
  };
  const std::vector<Case> cases = {
      {2.5f, 100, 3, 100},          {3, 100, 3, 100},
      {W - 63.5f, 100, W - 64, 100}, {W - 64, 100, W - 64, 100},
      {100, 2.5f, 100, 3},          {100, 3, 100, 3},
      {100, H - 18.5f, 100, H - 19}, {100, H - 19, 100, H - 19},
      {-40, -40, 3, 3},             {W + 5, H + 5, W - 64, H - 19},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x << ", " << c.y);
    Player1.PosX = c.x;
    Player1.PosY = c.y;
    UpdateSprites();
    EXPECT_EQ(Player1.PosX, c.clampedX);
    EXPECT_EQ(Player1.PosY, c.clampedY);
  }
}

TEST_F(SpriteFrameTest, UnboundOrFlyingOutTheShipLeavesTheScreenAndIsStillBoxed) {
  for (int unbound : {0, 1}) {
    SCOPED_TRACE(unbound);
    Game.PlayerUnbound = static_cast<int16_t>(unbound);
    Player1.StageState = static_cast<int16_t>(1 - unbound);
    Player1.PosX = -30;
    Player1.PosY = -10;
    UpdateSprites();
    EXPECT_EQ(Player1.PosX, -30);
    EXPECT_EQ(Player1.PosY, -10);
    EXPECT_EQ(PixelAt(CollisionLayer, 0, 0), ShipBox);
    EXPECT_EQ(PixelAt(CollisionLayer, 33, 0), 0xFF000000u);
  }
}

TEST_F(SpriteFrameTest, TheShipIsBoxedAroundAndDrawnAtItsCorner) {
  UpdateSprites();
  // The box runs from (-2, -2) to (+62, +17), corners included.
  EXPECT_EQ(CountPixels(CollisionLayer, ShipBox), 65 * 20);
  for (auto [x, y] : {std::pair{98, 98}, {162, 98}, {98, 117}, {162, 117}}) EXPECT_EQ(PixelAt(CollisionLayer, x, y), ShipBox);
  // The picture at its natural size from (100, 100), its white transparent.
  EXPECT_EQ(PixelAt(SpriteLayer, 100, 100), Black);
  EXPECT_EQ(PixelAt(SpriteLayer, 102, 100), 0x00000000u);
  EXPECT_EQ(PixelAt(SpriteLayer, 104, 100), Grey);
  EXPECT_EQ(PixelAt(SpriteLayer, 99, 100), 0x00000000u);
}

TEST_F(SpriteFrameTest, AHiddenShipIsNeitherClampedBoxedNorDrawnButStillDies) {
  Player1.Hidden = 1;
  Player1.PosX = -500;
  UpdateSprites();
  EXPECT_EQ(Player1.PosX, -500);
  EXPECT_EQ(CountPixels(CollisionLayer, ShipBox), 0);
  EXPECT_EQ(CountPixels(SpriteLayer, 0x00000000), W * H);
  Player1.Health = 0;
  UpdateSprites();
  EXPECT_EQ(Player1.Exploded, 1);
  EXPECT_EQ(Game.SpawnLock, 1);
}

TEST_F(SpriteFrameTest, TheDeathComesAFrameLateAndOnlyOnce) {
  // A ball reaches the ship's box in the slot loop and takes its last point;
  // the pick-up in front is not collected, since the probes no longer run.
  Player1.Health = 1;
  SpawnSprite(130, 108, 0, 0, "Ball1", 5, 0, 1, 3, 99, 21, 1, 0);
  Standing("Heal1", 40, 173, 107, 10);
  UpdateSprites();
  EXPECT_EQ(Player1.Health, 0);
  EXPECT_EQ(Sprite(40).Active, 1);
  EXPECT_EQ(Player1.Exploded, 0);
  EXPECT_EQ(PixelAt(CollisionLayer, 98, 98), ShipBox);  // boxed and drawn in the frame of the hit
  EXPECT_EQ(PixelAt(SpriteLayer, 104, 100), Grey);

  UpdateSprites();
  EXPECT_EQ(Player1.Health, -1);
  EXPECT_EQ(Player1.Exploded, 1);
  EXPECT_EQ(Player1.ControlLock, 1);
  EXPECT_EQ(Game.SpawnLock, 1);
  EXPECT_EQ(CountPixels(CollisionLayer, ShipBox), 0);
  bool burstAtCorner = false;
  for (int slot = 21; slot <= 200; ++slot) {
    const SpriteRecord& s = Sprite(slot);
    burstAtCorner |= s.Active == 1 && s.Kind.StartsWith("Expl") && s.PosX == 100 && s.PosY == 100;
  }
  EXPECT_TRUE(burstAtCorner);

  // Exploded keeps the death from repeating even when Health changes meanwhile.
  ClearSprites();
  Player1.Health = 0;
  UpdateSprites();
  for (int slot = 1; slot <= 200; ++slot) EXPECT_EQ(Sprite(slot).Active, 0) << slot;
}

struct Placed {
  const char* kind;
  int slot;
  float x, y, size;
  int16_t activeAfter, healthAfter;  // AnyHealth: a pick-up's Health is not its own
};
constexpr int16_t AnyHealth = -999;
struct ProbeCase {
  const char* name;
  std::vector<Placed> sprites;
  int16_t titleMode;
  int16_t shipHealthAfter;
};

TEST_F(SpriteFrameTest, ProbesRamEnemiesAndCollectPickUps) {
  const std::vector<ProbeCase> cases = {
      {"enemy above", {{"Ship3", 30, 131, 87, 10, 1, 0}}, 0, 0},
      {"enemy in front, in a high slot", {{"Ship3", 150, 173, 107, 10, 1, 0}}, 0, 0},
      {"enemy below", {{"Ship3", 30, 131, 128, 10, 1, 0}}, 0, 0},
      {"two enemies, both rammed", {{"Ship3", 30, 131, 87, 10, 1, 0}, {"Ship3", 31, 131, 128, 10, 1, 0}}, 0, 0},
      {"rammed above, saved in front",
       {{"Ship3", 30, 131, 87, 10, 1, 0}, {"Heal1", 60, 173, 107, 10, 0, AnyHealth}}, 0, 1},
      {"one pick-up under all three probes", {{"Heal1", 30, 140, 108, 40, 0, AnyHealth}}, 0, 6},
      {"shield has no bound", {{"Heal5", 30, 173, 107, 10, 0, AnyHealth}}, 0, 10},
      {"a ball is left to its own test", {{"Ball1", 30, 131, 94, 5, 1, 5}}, 0, 5},
      {"title demo", {{"Ship3", 30, 131, 87, 10, 1, 5}, {"Heal5", 60, 173, 107, 10, 1, AnyHealth}}, 1, 5},
      {"nothing touches", {{"Ship3", 30, 131, 80, 10, 1, 5}}, 0, 5},
  };
  for (const ProbeCase& c : cases) {
    SCOPED_TRACE(c.name);
    ClearSprites();
    Player1.Health = 5;
    Game.TitleMode = c.titleMode;
    for (const Placed& p : c.sprites) {
      if (std::string_view(p.kind) == "Ball1")
        SpawnSprite(p.x, p.y, 0, 0, p.kind, p.size, 0, 1, 3, 99, p.slot, 1, 5);
      else
        Standing(p.kind, p.slot, p.x, p.y, p.size);
    }
    UpdateSprites();
    EXPECT_EQ(Player1.Health, c.shipHealthAfter);
    for (const Placed& p : c.sprites) {
      SCOPED_TRACE(p.slot);
      EXPECT_EQ(Sprite(p.slot).Active, p.activeAfter);
      if (p.healthAfter != AnyHealth) {
        EXPECT_EQ(Sprite(p.slot).Health, p.healthAfter);
      }
      EXPECT_EQ(Sprite(p.slot).PosX, p.x);  // a rammed sprite stays in place
    }
  }
  EXPECT_EQ(SourceImage(), ScreenImage);
}

TEST_F(SpriteFrameTest, AShotsTraceBlanksTheBoxUnderAProbe) {
  // The box's top-left corner lies on the front probe; the shot's trace,
  // drawn after every box, crosses that row.
  for (bool shot : {false, true}) {
    SCOPED_TRACE(shot);
    ClearSprites();
    Player1.Health = 5;
    Standing("Ship3", 30, 173, 117, 10);
    if (shot) SpawnSprite(90, 95, 20, 0, "Laser", 0, 0, 1, 1, 0, 1, 30, 0);
    UpdateSprites();
    EXPECT_EQ(Player1.Health, shot ? 5 : 0);
  }
}

TEST_F(SpriteFrameTest, StepsAreTestedAfreshSoALaterKindMeetsTheSlotsNewSprite) {
  // The dying ship frees slot 21 and its explosion takes it; the explosion's
  // step, later in the order, gives it its first update in the same frame.
  Standing("Ship3", 21, 250, 40, 10);
  Sprite(21).Health = 0;
  Game.SpawnLock = 1;  // no pick-up roll
  UpdateSprites();
  EXPECT_EQ(Sprite(21).Kind.View(), "Expl1");
  EXPECT_EQ(Sprite(21).Frame, 1);
}

TEST_F(SpriteFrameTest, FrameLocalsStartEveryCallAtZero) {
  Roll = 7;
  ShotSpeedY = 1.5f;
  TurnRoll = 5;
  TeleportRoll = 5;
  BurstStep = 11;
  ScanPos = 300;
  UpdateSprites();
  EXPECT_EQ(Roll, 0);
  EXPECT_EQ(ShotSpeedY, 0);
  EXPECT_EQ(TurnRoll, 0);
  EXPECT_EQ(TeleportRoll, 0);
  EXPECT_EQ(BurstStep, 0);
  EXPECT_EQ(ScanPos, 0);
  EXPECT_EQ(CurSlot, 21);  // past the end of the shot loop
}

TEST_F(SpriteFrameTest, PlayerTouchIgnoresWhatIsNoSpriteOrHasNoBox) {
  Standing("Ship3", 5, 0, 0, 10);       // a ship in a shot slot
  Standing("Ship3", 40, 0, 0, 10);
  Sprite(40).Active = 0;                // freed earlier in the frame
  SpawnSprite(0, 0, 0, 0, "Ball1", 5, 0, 1, 3, 99, 41, 1, 5);
  SpawnSprite(0, 0, 0, 0, "Expl1", 20, 1, 1, 2, 0, 42, 1, 5);
  Sprite(42).Health = 5;
  Standing("Heal1", 43, 0, 0, 10);
  Sprite(43).Active = 0;                // collected by an earlier probe
  for (float touched : {0.0f, 5.0f, 20.0f, 40.0f, 41.0f, 42.0f, 43.0f, 201.0f, 254.0f, 255.0f}) {
    SCOPED_TRACE(touched);
    PlayerTouch(touched);
    EXPECT_EQ(Player1.Health, 5);
  }
  for (int slot : {5, 40, 41, 42}) EXPECT_EQ(Sprite(slot).Health, 5) << slot;
  EXPECT_EQ(Sprite(43).Active, 0);
}

}  // namespace
