// special_laser_test.cpp -- the special laser: its 25 updates of pictures and
// sounds, the one sweep and its band, and the main loop's right button, which
// fires it only when the beam will run to its end, so that nothing can leave
// the ship locked or the special laser spent for good.
#include <filesystem>

#include "boss_fixture.h"
#include "core/Main.h"
#include "sprite_world.h"

namespace kindtest {
namespace {

using SpecialLaserTest = BossTest;

// As the main loop fires it for a ship at (sx, sy).
int FireBeam(float sx, float sy, float soundMode = 0) {
  Player1.PosX = sx;
  Player1.PosY = sy;
  int slot = static_cast<int>(FreeShotSlot());
  SpecialActive = 1;
  Player1.ControlLock = 1;
  SpawnSprite(sx + 150, sy + 5, 0, 0, "SLase", 80, 0, soundMode, 1, 0, 1, 1, 0);
  return slot;
}

struct BeamUpdate {
  int emitter, beam;
  std::vector<int> effects;
};

TEST_F(SpecialLaserTest, ChargesBeamsAndDischargesInTwentyFiveUpdatesThenFreesEverything) {
  int slot = FireBeam(100, 300);
  Player1.ControlLock = 0;  // the first update locks the controls itself
  std::vector<BeamUpdate> run;
  int freedIn = 0;
  for (int update = 1; update <= 30 && freedIn == 0; ++update) {
    ClearLayers();
    Step(slot, StepSLase);
    if (update == 1) {
      EXPECT_EQ(Player1.ControlLock, 1);
    }
    // The emitter square is (170..330, 225..385); the beam runs on to x 1280.
    run.push_back({PictureAt(Laser2Pics, 250, 305), PictureAt(Laser2Pics, 1000, 305), TakeEffects()});
    if (Sprite(slot).Active == 0) freedIn = update;
    if (freedIn == 0) {
      EXPECT_EQ(SpecialActive, 1) << "update " << update;
    }
  }
  EXPECT_EQ(freedIn, 25);
  EXPECT_EQ(SpecialActive, 0);
  EXPECT_EQ(Player1.ControlLock, 0);
  const int wantEmitter[] = {17, 17, 16, 16, 15, 15, 13, 13, 11, 11, 11, 9, 7, 7, 5, 5, 3, 3, 1, 1, 15, 15, 16, 16, 17};
  const int wantBeam[] = {0, 0, 0, 0, 0, 0, 14, 14, 12, 12, 12, 10, 8, 8, 6, 6, 4, 4, 2, 2, 0, 0, 0, 0, 0};
  ASSERT_EQ(run.size(), 25u);
  for (size_t i = 0; i < run.size(); ++i) {
    SCOPED_TRACE(testing::Message() << "update " << i + 1);
    EXPECT_EQ(run[i].emitter, wantEmitter[i]);
    EXPECT_EQ(run[i].beam, wantBeam[i]);
    std::vector<int> want;
    if (i == 0) want = {7};
    if (i == 10) want = {8};
    EXPECT_EQ(run[i].effects, want);
  }
  EXPECT_EQ(BlueAt(1000, 305), 0) << "no hit box";
}

TEST_F(SpecialLaserTest, ASilentBeamRunsTheSamePhases) {
  int slot = FireBeam(100, 300, 1);
  int updates = 0;
  while (Sprite(slot).Active == 1 && updates < 40) {
    Step(slot, StepSLase);
    ++updates;
  }
  EXPECT_EQ(updates, 25);
  EXPECT_TRUE(TakeEffects().empty());
  EXPECT_EQ(SpecialActive, 0);
}

struct SweepCase {
  const char* name;
  float x, y;
  bool hit;
};

// Ship at (100, 300): the beam's centre is (250, 305), its band y 225 to 385
// exclusive, and the sweep takes centres right of x 100.
TEST_F(SpecialLaserTest, TheSweepHitsCentresStrictlyInsideItsBandAndRightOfTheShip) {
  const SweepCase cases[] = {
      {"in the band", 900, 305, true},          {"on the upper edge", 900, 225, false},
      {"just inside the top", 900, 225.5f, true}, {"just inside the bottom", 900, 384.5f, true},
      {"on the lower edge", 900, 385, false},   {"at the ship's left edge", 100, 305, false},
      {"just right of it", 100.5f, 305, true},  {"between ship and beam", 150, 305, true},
      {"left of the ship", 50, 305, false},     {"far below", 900, 600, false},
  };
  for (const SweepCase& c : cases) {
    SCOPED_TRACE(c.name);
    for (SpriteRecord& s : Sprite) s.Active = 0;
    Occupy(40, "Aste1", c.x, c.y, 100);
    int slot = FireBeam(100, 300);
    for (int update = 1; update <= 25; ++update) Step(slot, StepSLase);
    EXPECT_EQ(Sprite(40).Health, c.hit ? 50 : 100);
  }
}

// Once per beam, on every active kind from slot 21 up, and never below 21.
TEST_F(SpecialLaserTest, OneBeamSweepsOnceAndSparesTheShotSlotsAndFreeSlots) {
  Occupy(30, "Boss1", 900, 305, 100);
  Occupy(31, "Heal1", 900, 305, 7);
  Occupy(32, "Expl1", 900, 305, 0);
  Occupy(33, "Lase3", 900, 305, 3);
  Occupy(34, "Ship1", 900, 305, 1);
  Sprite(34).Active = 0;
  Occupy(5, "Laser", 900, 305, 9);
  int slot = FireBeam(100, 300);
  for (int update = 1; update <= 25; ++update) Step(slot, StepSLase);
  EXPECT_EQ(Sprite(30).Health, 50);
  EXPECT_EQ(Sprite(31).Health, -43);
  EXPECT_EQ(Sprite(32).Health, -50);
  EXPECT_EQ(Sprite(33).Health, -47);
  EXPECT_EQ(Sprite(34).Health, 1) << "a free slot";
  EXPECT_EQ(Sprite(5).Health, 9) << "a shot slot";
  EXPECT_EQ(Sprite(31).Active, 1) << "a pick-up carries on";
  slot = FireBeam(100, 300);
  for (int update = 1; update <= 25; ++update) Step(slot, StepSLase);
  EXPECT_EQ(Sprite(30).Health, 0);
}

// The beam stays where it was made, whatever the ship does.
TEST_F(SpecialLaserTest, TheBeamStaysWhereItWasFired) {
  int slot = FireBeam(100, 300);
  Player1.PosY = 600;
  for (int update = 1; update <= 9; ++update) Step(slot, StepSLase);
  ClearLayers();
  Step(slot, StepSLase);
  EXPECT_EQ(PictureAt(Laser2Pics, 1000, 305), 12);
  EXPECT_EQ(PictureAt(Laser2Pics, 1000, 605), 0);
}

// --- The main loop's right button -------------------------------------------

std::function<void()> gBody;
void RunBody() { gBody(); }

constexpr double kPassMs = 1000.0 / 30;

struct Play {
  std::function<void()> setup;
  std::function<void(double)> script;
  int passes;
};

// Passes of GameLoop on a 1280 x 720 screen with every picture loaded and the
// ship hidden (so it is neither clamped nor drawn), on the headless back end.
void RunPasses(const Play& play) {
  std::string folder = sprite_world::MakePictureFolder();
  headless::ResetPlatform();
  headless::SetWorkingFolder(folder);
  gBody = [&] {
    Game = GameInfo{};
    SpecialActive = 0;
    Game.ScreenWidth = W;
    Game.ScreenHeight = H;
    Game.ScreenMode = 32;
    MaxSprites = 200;
    SpawnTimer = RespawnTimer = FireTimer = TitleTimer = 0;
    SeedRandom(1);
    InitGame();
    LoadSpriteImages();
    for (SpriteRecord& s : Sprite) s = SpriteRecord{};
    Player1.Hidden = 1;
    Player1.PosX = 200;
    Player1.PosY = 300;
    play.setup();
    if (play.script) headless::SetInputScript(play.script);
    headless::SetTimeLimit(headless::NowMs() + (play.passes - 1) * kPassMs + 20);
    GameLoop();
  };
  headless::Run(RunBody);
  std::filesystem::remove_all(folder);
}

// A right click and then a move far to the right, in the first pass.
void ClickThenMove() {
  headless::QueueMouseEvent(200, 300, false, true);
  headless::QueueMouseEvent(900, 300, false, false);
}

struct RefusalCase {
  const char* name;
  int busyShotSlots;
  int16_t spawnLock;
  bool fires;
};

// A beam in the overflow slot 21 would never be updated and one refused by
// the lock would never exist: either would keep the controls locked and the
// special laser spent. The button then does nothing at all.
TEST(SpecialLaserFiring, TheRightButtonFiresOnlyWhenTheBeamGetsAShotSlotAndIsNotRefused) {
  const RefusalCase cases[] = {
      {"a free shot slot", 0, 0, true},        {"only slot 20 free", 19, 0, true},
      {"all twenty busy", 20, 0, false},       {"the spawn lock", 0, 1, false},
  };
  for (const RefusalCase& c : cases) {
    SCOPED_TRACE(c.name);
    RunPasses({[&] {
                 Player1.Special = 2;
                 Game.SpawnLock = c.spawnLock;
                 for (int slot = 1; slot <= c.busyShotSlots; ++slot) Occupy(slot, "Laser", 10, 10);
                 Occupy(21, "Ship1", 900, 600, 1);  // an enemy in the overflow slot
                 ClickThenMove();
               },
               nullptr, 1});
    EXPECT_EQ(Player1.Special, c.fires ? 1 : 2);
    EXPECT_EQ(SpecialActive, c.fires ? 1 : 0);
    EXPECT_EQ(Player1.ControlLock, c.fires ? 1 : 0);
    EXPECT_EQ(Sprite(21).Kind.View(), "Ship1") << "the enemy in slot 21 is not replaced";
    int beams = 0;
    for (int slot = 1; slot <= 21; ++slot) beams += Sprite(slot).Active == 1 && Sprite(slot).Kind == "SLase";
    EXPECT_EQ(beams, c.fires ? 1 : 0);
    if (c.fires) {
      EXPECT_FLOAT_EQ(Player1.PosX, 200) << "the rest of the frame's events are dropped";
    } else {
      EXPECT_GT(Player1.PosX, 200) << "the ship still answers the mouse";
    }
  }
}

// A beam runs its 25 updates; then the ship steers again and the next charge
// fires a new beam.
TEST(SpecialLaserFiring, AfterTheBeamTheControlsAndTheNextBeamAreFree) {
  int beamsSeen = 0;
  bool steeredWhileLocked = false;
  float lockedX = 0;
  RunPasses({[] {
               Player1.Special = 2;
               ClickThenMove();
             },
             [&](double now) {
               static int lastPass = -1;
               int pass = static_cast<int>(now / kPassMs);
               if (pass == lastPass) return;
               lastPass = pass;
               if (Player1.ControlLock == 1 && lockedX == 0) lockedX = Player1.PosX;
               if (Player1.ControlLock == 1 && Player1.PosX != lockedX) steeredWhileLocked = true;
               if (Player1.ControlLock == 0) lockedX = 0;
               headless::QueueMouseEvent(900, 300, false, false);
               if (pass == 40) headless::QueueMouseEvent(900, 300, false, true);
               for (int slot = 1; slot <= 20; ++slot)
                 if (Sprite(slot).Active == 1 && Sprite(slot).Kind == "SLase" && Sprite(slot).Frame == 1 &&
                     Sprite(slot).AnimCount == 1)
                   ++beamsSeen;
             },
             80});
  EXPECT_EQ(beamsSeen, 2);
  EXPECT_FALSE(steeredWhileLocked);
  EXPECT_EQ(Player1.Special, 0);
  EXPECT_EQ(SpecialActive, 0);
  EXPECT_EQ(Player1.ControlLock, 0);
  EXPECT_GT(Player1.PosX, 220) << "steered between and after the beams";
}

}  // namespace
}  // namespace kindtest
