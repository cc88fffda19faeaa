// explosions_test.cpp -- the three explosion kinds: picture timing, growth and
// drift, end and repeat modes, sounds, and the burst's eight fragments.
#include "kind_fixture.h"

namespace kindtest {
namespace {

using ExplosionsTest = KindTest;

struct ExplosionRun {
  std::vector<int> pictures;  // picture drawn in each update while active
  std::vector<int> sizes;     // Size after each of those updates
  // Stays 0 if the slot is still active when the loop gives up, so a test expecting a real update
  // number fails.
  int freedInUpdate = 0;
  float lastX = 0, lastY = 0;
};

// Steps one explosion until it frees its slot, recording what it shows.
ExplosionRun RunExplosion(int slot, void (*step)(), int family) {
  ExplosionRun run;
  // The cap keeps an explosion that never ends from hanging the test; the longest run here is
  // freed in update 85.
  for (int update = 1; update < 500; ++update) {
    // Wiping the layers first means a picture found afterwards was drawn by this very update, not
    // left over from an earlier one.
    ClearLayers();
    Step(slot, step);
    const SpriteRecord& s = Sprite(slot);
    if (s.Active == 0) {
      run.freedInUpdate = update;
      // The freed record still holds its last position, so the same point can be checked: the
      // update that frees the slot must draw nothing.
      EXPECT_EQ(PictureAt(family, static_cast<int>(s.PosX), static_cast<int>(s.PosY)), 0) << "drawn when freed";
      return run;
    }
    run.pictures.push_back(PictureAt(family, static_cast<int>(s.PosX), static_cast<int>(s.PosY)));
    run.sizes.push_back(s.Size);
    run.lastX = s.PosX;
    run.lastY = s.PosY;
  }
  return run;
}

// Expected pictures for AnimDelay 1, where each picture stays for two updates: Twice(1, 3) gives
// 1, 1, 2, 2, 3, 3.
std::vector<int> Twice(int from, int to) {
  std::vector<int> v;
  for (int i = from; i <= to; ++i) v.insert(v.end(), {i, i});
  return v;
}

TEST_F(ExplosionsTest, ShipExplosionGrowsThroughFourteenPicturesAndEndsInItsTwentyNinthUpdate) {
  int slot = Spawn("Expl1", 600, 300, 0, 0, 20, 1, 0, 2, 0, 1, 0);
  ExplosionRun run = RunExplosion(slot, StepExpl1, Expl1Pics);
  EXPECT_EQ(run.pictures, Twice(1, 14));
  EXPECT_EQ(run.sizes.front(), 20);
  // Size grows at picture changes only, and 14 pictures have 13 changes between them: 20 + 13 =
  // 33.
  EXPECT_EQ(run.sizes.back(), 33);
  EXPECT_EQ(run.freedInUpdate, 29);
  EXPECT_EQ(TakeEffects(), std::vector<int>{1});
}

struct SoundCase {
  float soundMode;
  std::vector<int> effects;
};

TEST_F(ExplosionsTest, SoundModeSelectsTheStartSound) {
  // Modes 1 and 7 are the silent ones; mode 1 is what burst fragments after the first carry.
  const SoundCase cases[] = {{0, {1}}, {2, {5}}, {3, {6}}, {4, {13}}, {1, {}}, {7, {}}};
  for (const SoundCase& c : cases) {
    int slot = Spawn("Expl1", 600, 300, 0, 0, 15, 0, c.soundMode, 2, 0, 1, 0);
    // With AnimDelay 1 a single run takes 28 drawn updates plus the one that frees the slot.
    for (int update = 0; update < 29; ++update) Step(slot, StepExpl1);
    ASSERT_EQ(Sprite(slot).Active, 0);
    EXPECT_EQ(TakeEffects(), c.effects) << "SoundMode " << c.soundMode;
  }
}

struct TimingCase {
  float size, sizeStep, endMode, repeats, animDelay;
  int drawnUpdates, lastSize;
};

TEST_F(ExplosionsTest, EndAndRepeatModesSetHowLongItRuns) {
  // Drawn updates are runs x 14 pictures x (AnimDelay + 1), where EndMode 3 adds Repeats further
  // runs. The third case gives 3 x 14 x 2 = 84, and its 42 pictures have 41 changes, so the size
  // ends at 10 + 41 = 51.
  const TimingCase cases[] = {
      {15, 0, 2, 0, 1, 28, 15},    // a spark keeps its size
      {15, 0, 3, 0, 1, 28, 15},    // EndMode 3 without repeats ends like 2
      {10, 1, 3, 2, 1, 84, 51},    // three runs; the size goes on growing
      {20, 1, 2, 0, 0, 14, 33},    // AnimDelay 0: one update per picture
      {20, 0, 2, 5, 2, 42, 20},    // Repeats unread with EndMode 2
  };
  for (const TimingCase& c : cases) {
    int slot = Spawn("Expl1", 600, 300, 0, 0, c.size, c.sizeStep, 0, c.endMode, c.repeats, c.animDelay, 0);
    ExplosionRun run = RunExplosion(slot, StepExpl1, Expl1Pics);
    EXPECT_EQ(static_cast<int>(run.pictures.size()), c.drawnUpdates) << "EndMode " << c.endMode;
    EXPECT_EQ(run.freedInUpdate, c.drawnUpdates + 1);
    EXPECT_EQ(run.sizes.back(), c.lastSize);
    EXPECT_EQ(TakeEffects(), std::vector<int>{1}) << "one sound however many runs";
  }
}

TEST_F(ExplosionsTest, BurstFragmentMovesOnlyAtPictureChanges) {
  int slot = Spawn("Expl1", 300, 300, 7, 0, 10, 1, 1, 3, 2, 1, 0);
  ExplosionRun run = RunExplosion(slot, StepExpl1, Expl1Pics);
  EXPECT_EQ(run.pictures.size(), 84u);
  EXPECT_EQ(run.freedInUpdate, 85);
  // Three runs of 14 pictures have 41 changes, each moving the fragment by its full speed: 41 x 7
  // = 287. Moving in every update would carry it about twice as far.
  EXPECT_FLOAT_EQ(run.lastX, 300 + 287);
  EXPECT_FLOAT_EQ(run.lastY, 300);
  EXPECT_EQ(run.sizes.back(), 51);
  std::vector<int> firstRun(run.pictures.begin(), run.pictures.begin() + 28);
  EXPECT_EQ(firstRun, Twice(1, 14));

  int diagonal = Spawn("Expl1", 300, 300, -5, 5, 10, 1, 1, 3, 2, 1, 0);
  ExplosionRun d = RunExplosion(diagonal, StepExpl1, Expl1Pics);
  // The same 41 changes at speed 5 give 205 on each axis.
  EXPECT_FLOAT_EQ(d.lastX, 300 - 205);
  EXPECT_FLOAT_EQ(d.lastY, 300 + 205);
}

TEST_F(ExplosionsTest, BossExplosionShowsFivePicturesAndStartsASilentBurst) {
  int slot = Spawn("Expl2", 600, 300, 0, 0, 20, 20, 0, 2, 1, 2, 0);
  ExplosionRun run = RunExplosion(slot, StepExpl2, Expl2Pics);
  // AnimDelay 2 holds each picture for three updates. The run ends after picture 5 although the
  // fixture loads six for this family.
  EXPECT_EQ(run.pictures, (std::vector<int>{1, 1, 1, 2, 2, 2, 3, 3, 3, 4, 4, 4, 5, 5, 5}));
  EXPECT_EQ(run.sizes, (std::vector<int>{20, 20, 20, 40, 40, 40, 60, 60, 60, 80, 80, 80, 100, 100, 100}));
  EXPECT_EQ(run.freedInUpdate, 16);
  EXPECT_EQ(TakeEffects(), std::vector<int>{2});
  // The burst has to sit in another slot: had it reused this one, the slot would still read active
  // and the run would not have ended in update 16.
  std::vector<int> bursts = SlotsOf("Expl3");
  ASSERT_EQ(bursts.size(), 1u);
  const SpriteRecord& b = Sprite(bursts[0]);
  EXPECT_FLOAT_EQ(b.PosX, 600);
  EXPECT_FLOAT_EQ(b.PosY, 300);
  EXPECT_EQ(b.Size, 10);
  EXPECT_EQ(b.SizeStep, 1);
  EXPECT_EQ(b.SoundMode, 1);
  EXPECT_EQ(b.EndMode, 3);
  EXPECT_EQ(b.Repeats, 2);
  EXPECT_EQ(b.AnimDelay, 1);
}

TEST_F(ExplosionsTest, SilentBossExplosionPlaysNothing) {
  int slot = Spawn("Expl2", 600, 300, 0, 0, 20, 20, 1, 2, 1, 2, 0);
  RunExplosion(slot, StepExpl2, Expl2Pics);
  EXPECT_TRUE(TakeEffects().empty());
}

TEST_F(ExplosionsTest, BurstTurnsIntoEightFragmentsTheFirstInItsOwnSlot) {
  int slot = Spawn("Expl3", 400, 200, 0, 0, 10, 1, 3, 3, 2, 1, 0);
  Step(slot, StepExpl3);
  // The order matters: the first entry belongs to the fragment that reuses the burst's slot, and
  // the last is the one that survives in a full table.
  const float speeds[8][2] = {{7, 0}, {0, 7}, {-7, 0}, {0, -7}, {-5, -5}, {5, -5}, {-5, 5}, {5, 5}};
  for (int k = 0; k < 8; ++k) {
    // The fragments land in consecutive slots because nothing else occupies the table.
    const SpriteRecord& f = Sprite(slot + k);
    EXPECT_EQ(f.Kind.View(), "Expl1") << k;
    EXPECT_EQ(f.Active, 1);
    EXPECT_FLOAT_EQ(f.PosX, 400);
    EXPECT_FLOAT_EQ(f.PosY, 200);
    EXPECT_FLOAT_EQ(f.SpeedX, speeds[k][0]) << k;
    EXPECT_FLOAT_EQ(f.SpeedY, speeds[k][1]) << k;
    // Only one fragment carries a sounding mode, so eight explosions starting together are heard
    // as one.
    EXPECT_EQ(f.SoundMode, k == 0 ? 3 : 1) << k;
    EXPECT_EQ(f.Size, 10);
    EXPECT_EQ(f.SizeStep, 1);
    EXPECT_EQ(f.EndMode, 3);
    EXPECT_EQ(f.Repeats, 2);
    EXPECT_EQ(f.AnimDelay, 1);
  }
  EXPECT_TRUE(SlotsOf("Expl3").empty());
  // The sound belongs to the first fragment's own first update, which has not run yet.
  EXPECT_TRUE(TakeEffects().empty());
  EXPECT_EQ(PictureAt(Expl1Pics, 400, 200), 0);
}

TEST_F(ExplosionsTest, BurstInAFullTableLeavesTheFirstAndLastFragments) {
  // Fills the searched range except slot 60, so the burst gets that slot and its fragments find no
  // other free one.
  for (int i = 21; i <= 190; ++i) Sprite(i).Active = 1;
  Sprite(60).Active = 0;
  SpawnSprite(400, 200, 0, 0, "Expl3", 10, 1, 3, 3, 2, 0, 1, 0);
  ASSERT_EQ(Sprite(60).Kind.View(), "Expl3");
  Step(60, StepExpl3);
  EXPECT_EQ(Sprite(60).Kind.View(), "Expl1");
  EXPECT_FLOAT_EQ(Sprite(60).SpeedX, 7);
  EXPECT_EQ(Sprite(60).SoundMode, 3);
  // Fragments two to eight all fall into slot 191, each overwriting the one before, so the eighth
  // with speed (5, 5) remains.
  EXPECT_EQ(Sprite(191).Kind.View(), "Expl1");
  EXPECT_FLOAT_EQ(Sprite(191).SpeedX, 5);
  EXPECT_FLOAT_EQ(Sprite(191).SpeedY, 5);
  EXPECT_EQ(Sprite(191).SoundMode, 1);
}

// A muted explosion skips its start: no sound, and nothing shown until its
// first picture change takes it to picture 1.
TEST_F(ExplosionsTest, MutedExplosionStartsSilentlyAtItsFirstChange) {
  Game.MuteExplosions = 1;
  int slot = Spawn("Expl1", 600, 300, 0, 0, 20, 0, 0, 2, 0, 1, 0);
  ExplosionRun run = RunExplosion(slot, StepExpl1, Expl1Pics);
  // The leading 0 is the one update in which no picture is drawn; the usual 28 follow, which moves
  // the freeing update from 29 to 30.
  std::vector<int> expected = {0};
  std::vector<int> rest = Twice(1, 14);
  expected.insert(expected.end(), rest.begin(), rest.end());
  EXPECT_EQ(run.pictures, expected);
  EXPECT_EQ(run.freedInUpdate, 30);
  EXPECT_TRUE(TakeEffects().empty());
}

}  // namespace
}  // namespace kindtest
