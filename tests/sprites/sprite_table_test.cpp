// Tests of the sprite table: slot choice, the lock, overflow, which fields each
// kind group writes (and which it leaves to the previous occupant), rounding.
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <string>
#include <vector>

#include "core/Records.h"
#include "platform/headless.h"
#include "sprites/Sprite.h"

namespace {

class SpriteTableTest : public ::testing::Test {
 protected:
  void SetUp() override { MaxSprites = 200; }
};

// Every field of a record with its own marker value, so that a kept field and
// a written one are never confused.
SpriteRecord OldOccupant() {
  // Each marker is 101 plus the field's position in the record, with .5 added for the float
  // fields: Size, at position 4, holds 105. Active is 0 instead, so that a spawn's 1 is visibly a
  // write.
  SpriteRecord r{};
  r.Frame = 101;
  r.AnimDelay = 102;
  r.AnimCount = 103;
  r.Kind = "Old__";
  r.Size = 105;
  r.SizeStep = 106;
  r.Active = 0;
  r.EndMode = 108;
  r.Repeats = 109;
  r.RepeatCount = 110;
  r.PosX = 111.5f;
  r.PosY = 112.5f;
  r.SpeedX = 113.5f;
  r.SpeedY = 114.5f;
  r.SoundMode = 115;
  r.ColR = 116;
  r.ColG = 117;
  r.ColB = 118;
  r.Health = 119;
  r.Direction = 120;
  return r;
}

// Marks slots first to last, both included, by writing the records directly, so neither the spawn
// lock nor the slot search plays a part. Other fields keep their values.
void Occupy(int first, int last, std::string_view kind = "Fill_") {
  for (int slot = first; slot <= last; ++slot) {
    Sprite(slot).Kind = kind;
    Sprite(slot).Active = 1;
  }
}

// Comparing raw bytes catches a change in any field without listing them.
bool SameBytes(const SpriteRecord& a, const SpriteRecord& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// The arguments used by the field table below, each distinct.
constexpr float ArgPosX = 1.25f, ArgPosY = 2.25f, ArgSpeedX = 3.25f, ArgSpeedY = 4.25f, ArgSize = 5,
                ArgSizeStep = 6, ArgSoundMode = 7, ArgEndMode = 8, ArgRepeats = 9, ArgAnimDelay = 10,
                ArgHealth = 11;
// Must be neither 0 nor 1, because those values ask SpawnSprite to search for a slot instead of
// naming one.
constexpr int TestSlot = 40;

void SpawnWithTestArgs(std::string_view kind) {
  SpawnSprite(ArgPosX, ArgPosY, ArgSpeedX, ArgSpeedY, kind, ArgSize, ArgSizeStep, ArgSoundMode, ArgEndMode,
              ArgRepeats, TestSlot, ArgAnimDelay, ArgHealth);
}

// What a group does to each field, in record order: "a" the argument, "-" kept
// from the old occupant, "slot" the slot number, anything else that constant.
using Column = std::array<const char*, 20>;
// The order here, in the columns below, and in the case numbers of FieldValue and ArgumentFor must
// agree. A field added to the record has to be added to all of them.
const char* const FieldNames[20] = {"Frame",  "AnimDelay", "AnimCount", "Kind",   "Size",   "SizeStep", "Active",
                                    "EndMode", "Repeats",  "RepeatCount", "PosX", "PosY",   "SpeedX",   "SpeedY",
                                    "SoundMode", "ColR",   "ColG",      "ColB",   "Health", "Direction"};
//                            Frame AnimD AnimC Kind Size SizeS Activ EndM  Rep  RepC PosX PosY SpdX SpdY Sound ColR   ColG   ColB    Health Dir
const Column Asteroid      = {"0", "a", "0", "a", "a", "a", "1", "a", "a", "0", "a", "a", "a", "a", "-", "255", "255", "slot", "a", "-"};
// Health and Direction are not written, so a pick-up carries whatever the slot's previous occupant
// left there.
const Column PickUp        = {"1", "a", "0", "a", "a", "-", "1", "-", "-", "-", "a", "a", "a", "a", "a", "255", "255", "slot", "-", "-"};
// Differs from a pick-up in two fields only: Frame starts at 0 and Health is taken from the
// argument.
const Column Ball          = {"0", "a", "0", "a", "a", "-", "1", "-", "-", "-", "a", "a", "a", "a", "a", "255", "255", "slot", "a", "-"};
// SoundMode is the one field this group leaves alone, even though the caller passes a value for
// it.
const Column BossOrPart    = {"0", "a", "0", "a", "a", "a", "1", "a", "a", "0", "a", "a", "a", "a", "-", "1",   "1",   "slot", "a", "1"};
// A ship starts at Frame 1, ignores the animation delay it is given, and sets Repeats to 0
// whatever the argument says.
const Column Ship          = {"1", "-", "-", "a", "a", "-", "1", "-", "0", "-", "a", "a", "a", "a", "-", "50",  "50",  "slot", "a", "1"};
const Column Explosion     = {"0", "a", "0", "a", "a", "a", "1", "a", "a", "0", "a", "a", "a", "a", "a", "-",   "-",   "-",    "-", "-"};
// Size and SpeedY are kept, so a shot placed over another sprite still has that sprite's size.
const Column PlayerShot    = {"0", "a", "0", "a", "-", "-", "1", "-", "-", "-", "a", "a", "a", "-", "a", "-",   "-",   "-",    "-", "-"};
const Column SpecialLaser  = {"0", "a", "0", "a", "a", "-", "1", "-", "-", "-", "a", "a", "-", "-", "a", "-",   "-",   "-",    "-", "0"};
// Like the special laser, but Direction is kept instead of being set to 0.
const Column BossLaser     = {"0", "a", "0", "a", "a", "-", "1", "-", "-", "-", "a", "a", "-", "-", "a", "-",   "-",   "-",    "-", "-"};
const Column Bolt          = {"0", "a", "0", "a", "a", "-", "1", "-", "-", "-", "a", "a", "a", "a", "a", "-",   "-",   "-",    "-", "-"};

// A double holds every 16-bit and single-precision value exactly, so results can be compared for
// equality. Field 3, the kind, is text and has no case; the caller must handle it first.
double FieldValue(const SpriteRecord& r, int field) {
  switch (field) {
    case 0: return r.Frame;
    case 1: return r.AnimDelay;
    case 2: return r.AnimCount;
    case 4: return r.Size;
    case 5: return r.SizeStep;
    case 6: return r.Active;
    case 7: return r.EndMode;
    case 8: return r.Repeats;
    case 9: return r.RepeatCount;
    case 10: return r.PosX;
    case 11: return r.PosY;
    case 12: return r.SpeedX;
    case 13: return r.SpeedY;
    case 14: return r.SoundMode;
    case 15: return r.ColR;
    case 16: return r.ColG;
    case 17: return r.ColB;
    case 18: return r.Health;
    case 19: return r.Direction;
  }
  return 0;
}

// Only fields that some argument feeds have a case. An "a" entered in a column for another field,
// such as Frame, fails the test by name instead of being compared with 0.
double ArgumentFor(int field) {
  switch (field) {
    case 1: return ArgAnimDelay;
    case 4: return ArgSize;
    case 5: return ArgSizeStep;
    case 7: return ArgEndMode;
    case 8: return ArgRepeats;
    case 10: return ArgPosX;
    case 11: return ArgPosY;
    case 12: return ArgSpeedX;
    case 13: return ArgSpeedY;
    case 14: return ArgSoundMode;
    case 18: return ArgHealth;
  }
  ADD_FAILURE() << "no argument feeds field " << FieldNames[field];
  return 0;
}

TEST_F(SpriteTableTest, EachGroupWritesItsFieldsAndKeepsTheRest) {
  struct Case {
    const char* kind;
    const Column* column;
  };
  // SLasp and SLase differ in one letter yet belong to different groups, pick-up and special
  // laser.
  const std::vector<Case> cases = {
      {"Aste1", &Asteroid}, {"Heal1", &PickUp},      {"Heal5", &PickUp},      {"Speed", &PickUp},
      {"SLasp", &PickUp},   {"Ball1", &Ball},        {"Boss1", &BossOrPart},  {"Boss2", &BossOrPart},
      {"Boss3", &BossOrPart}, {"Bos2a", &BossOrPart}, {"Bos2b", &BossOrPart}, {"Bos3t", &BossOrPart},
      {"Bos3b", &BossOrPart}, {"Bos3f", &BossOrPart}, {"Ship1", &Ship},       {"Ship8", &Ship},
      {"Expl1", &Explosion}, {"Expl2", &Explosion},  {"Expl3", &Explosion},   {"Laser", &PlayerShot},
      {"SLase", &SpecialLaser}, {"Lase3", &BossLaser}, {"Lase4", &Bolt},
  };
  const SpriteRecord old = OldOccupant();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    Sprite(TestSlot) = old;
    SpawnWithTestArgs(c.kind);
    const SpriteRecord& now = Sprite(TestSlot);
    for (int field = 0; field < 20; ++field) {
      SCOPED_TRACE(FieldNames[field]);
      std::string rule = (*c.column)[field];
      if (field == 3) {
        EXPECT_EQ(now.Kind.View(), rule == "-" ? old.Kind.View() : std::string_view(c.kind));
        continue;
      }
      // The three markers must be ruled out before std::stod, which throws on text that is not a
      // number.
      double expected = rule == "a"      ? ArgumentFor(field)
                        : rule == "-"    ? FieldValue(old, field)
                        : rule == "slot" ? TestSlot
                                         : std::stod(rule);
      EXPECT_EQ(FieldValue(now, field), expected);
    }
  }
}

// "Ball1 " would match if it were cut to five letters first, so the whole-kind test has to see the
// argument as passed.
TEST_F(SpriteTableTest, KindsOutsideEveryGroupChangeNothing) {
  // Whole-kind tests are exact; the family tests look at four letters only.
  for (const char* kind : {"ship1", "Heal2", "Ball1 ", "Aste", "Lase5", "", "Bos2c"}) {
    SCOPED_TRACE(kind);
    Sprite(TestSlot) = OldOccupant();
    SpawnWithTestArgs(kind);
    EXPECT_TRUE(SameBytes(Sprite(TestSlot), OldOccupant()));
  }
}

// The group is chosen by the first four letters and the stored kind always fills five: "Ship12"
// loses its 2 and "Expl" gains a space.
TEST_F(SpriteTableTest, FamilyKindsArePaddedOrCutToFiveLetters) {
  SpawnSprite(0, 0, 0, 0, "Ship12", 20, 0, 0, 0, 0, 30, 1, 1);
  EXPECT_EQ(Sprite(30).Kind.View(), "Ship1");
  SpawnSprite(0, 0, 0, 0, "Expl", 20, 0, 0, 0, 0, 31, 1, 1);
  EXPECT_EQ(Sprite(31).Kind.View(), "Expl ");
  EXPECT_EQ(Sprite(31).Active, 1);
  SpawnSprite(0, 0, 0, 0, "BossX", 20, 0, 0, 0, 0, 32, 1, 1);
  // ColR 1 is what the boss group writes, so the unknown BossX was treated as a boss.
  EXPECT_EQ(Sprite(32).ColR, 1);
}

// Each kind is tried with all three forms of slot argument: 0 and 1, which search, and the
// explicit slot 96.
TEST_F(SpriteTableTest, TheLockLetsOnlyExplosionsThrough) {
  Game.SpawnLock = 1;
  for (const char* kind : {"Ship1", "Ball1", "Heal1", "Laser", "Boss1", "Aste1"}) {
    SCOPED_TRACE(kind);
    SpawnSprite(100, 100, -5, 0, kind, 20, 0, 0, 0, 0, 0, 1, 1);
    SpawnSprite(100, 100, -5, 0, kind, 20, 0, 0, 0, 0, 1, 1, 1);
    SpawnSprite(100, 100, -5, 0, kind, 20, 0, 0, 0, 0, 96, 1, 1);
    for (int slot = 0; slot <= 200; ++slot) ASSERT_TRUE(SameBytes(Sprite(slot), SpriteRecord{})) << slot;
  }
  // The refused spawns took no slots, so the explosions land in 21, 22 and 23 in turn.
  int slot = 21;
  for (const char* kind : {"Expl1", "Expl2", "Expl3"}) {
    SpawnSprite(100, 100, 0, 0, kind, 10, 1, 0, 2, 0, 0, 1, 0);
    EXPECT_EQ(Sprite(slot).Kind.View(), kind);
    EXPECT_EQ(Sprite(slot).Active, 1);
    ++slot;
  }
}

// Slot argument 0 takes the lowest free slot from 21 up, 1 the lowest free shot slot from 1 up,
// and a larger number names the slot itself. A named slot is overwritten even when active, as
// Bos2a replaces Boss2 here.
TEST_F(SpriteTableTest, SlotChoiceBySlotMode) {
  Occupy(21, 25);
  Occupy(1, 3);
  Sprite(23).Active = 0;
  SpawnSprite(0, 0, 0, 0, "Ship1", 20, 0, 0, 0, 0, 0, 1, 1);
  EXPECT_EQ(Sprite(23).Kind.View(), "Ship1");  // lowest free, a gap first
  SpawnSprite(0, 0, 0, 0, "Laser", 0, 0, 0, 0, 0, 1, 30, 0);
  EXPECT_EQ(Sprite(4).Kind.View(), "Laser");
  SpawnSprite(0, 0, 0, 0, "Boss2", 100, 0, 0, 0, 0, 96, 1, 100);
  EXPECT_EQ(Sprite(96).Kind.View(), "Boss2");
  EXPECT_EQ(Sprite(96).ColB, 96);
  // A slot number is rounded like any index: 96.5 is slot 96.
  SpawnSprite(0, 0, 0, 0, "Bos2a", 40, 0, 0, 0, 0, 96.5f, 1, 10);
  EXPECT_EQ(Sprite(96).Kind.View(), "Bos2a");
}

// The search offers slot 94, the boss laser's own, like any other. An ordinary sprite can
// therefore be sitting there when the laser is spawned over it.
TEST_F(SpriteTableTest, FixedSlotsAreNotReserved) {
  Occupy(21, 93);
  EXPECT_EQ(FreeSpriteSlot(), 94);
  SpawnSprite(0, 0, 0, 0, "Lase3", 10, 0, 0, 0, 0, BossLaserSlot, 1, 0);
  EXPECT_EQ(FreeSpriteSlot(), 95);
  Occupy(95, 95);
  EXPECT_EQ(FreeSpriteSlot(), 96);
}

// The search covers 21 to 190 and falls back to 191 without looking at it. Each further spawn
// replaces the last one there: the asteroid wipes out the ball.
TEST_F(SpriteTableTest, FullSpriteSlotsOverflowIntoSlot191) {
  Occupy(21, 190);
  EXPECT_EQ(FreeSpriteSlot(), 191);
  SpawnSprite(10, 10, 0, 0, "Ball1", 5, 0, 0, 3, 99, 0, 1, 0);
  SpawnSprite(20, 20, 0, 0, "Aste1", 30, 0, 0, 0, 0, 0, 1, 5);
  EXPECT_EQ(Sprite(191).Kind.View(), "Aste1");
  EXPECT_EQ(Sprite(191).PosX, 20);
  EXPECT_EQ(FreeSpriteSlot(), 191);  // the overflow slot itself is never asked about
  for (int slot = 192; slot <= 200; ++slot) EXPECT_EQ(Sprite(slot).Active, 0);
}

// Shot slots are 1 to 20, and the fallback 21 is the first ordinary sprite slot, so the
// twenty-first shot replaces whatever lives there.
TEST_F(SpriteTableTest, FullShotSlotsOverflowIntoSlot21OverAnEnemy) {
  Occupy(1, 20, "Laser");
  SpawnSprite(300, 200, -5, 0, "Ship1", 20, 0, 0, 0, 0, 0, 1, 3);
  ASSERT_EQ(Sprite(21).Kind.View(), "Ship1");
  EXPECT_EQ(FreeShotSlot(), 21);
  SpawnSprite(50, 60, 20, 0, "Laser", 0, 0, 0, 0, 0, 1, 30, 0);
  const SpriteRecord& s = Sprite(21);
  EXPECT_EQ(s.Kind.View(), "Laser");
  EXPECT_EQ(s.PosX, 50);
  // The ship's fields that a shot does not write stay behind.
  EXPECT_EQ(s.Size, 20);
  EXPECT_EQ(s.SpeedY, 0);
  EXPECT_EQ(s.ColR, 50);
  EXPECT_EQ(s.ColB, 21);
  EXPECT_EQ(s.Health, 3);
}

TEST_F(SpriteTableTest, FindersNeverLeaveTheirRanges) {
  EXPECT_EQ(FreeSpriteSlot(), 21);
  EXPECT_EQ(FreeShotSlot(), 1);
  Occupy(0, 200);
  EXPECT_EQ(FreeSpriteSlot(), 191);
  EXPECT_EQ(FreeShotSlot(), 21);
  // 190 and 20 are the last slots each search looks at; freeing them shows that both ends are
  // included.
  Sprite(190).Active = 0;
  Sprite(20).Active = 0;
  EXPECT_EQ(FreeSpriteSlot(), 190);
  EXPECT_EQ(FreeShotSlot(), 20);
}

TEST_F(SpriteTableTest, ClearSpritesFreesSlotsAndKeepsTheirFields) {
  for (int slot = 0; slot <= 200; ++slot) {
    Sprite(slot) = OldOccupant();
    Sprite(slot).Active = 1;
  }
  ClearSprites();
  // Clearing starts at slot 1, so slot 0 stays active.
  EXPECT_EQ(Sprite(0).Active, 1);
  SpriteRecord freed = OldOccupant();
  freed.Active = 0;
  for (int slot = 1; slot <= 200; ++slot) ASSERT_TRUE(SameBytes(Sprite(slot), freed)) << slot;

  // The next occupant inherits what its group does not write, across the clear.
  SpawnSprite(5, 5, 0, 0, "Heal1", 20, 0, 0, 3, 99, 0, 1, 1);
  EXPECT_EQ(Sprite(21).Kind.View(), "Heal1");
  EXPECT_EQ(Sprite(21).Health, 119);
  EXPECT_EQ(Sprite(21).Direction, 120);
}

// The boss is spawned with sound mode 1, but its group does not write that field, so the ball's 0
// remains.
TEST_F(SpriteTableTest, ABossOverABallKeepsTheBallsSoundMode) {
  SpawnSprite(500, 300, -15, 0, "Ball1", 5, 0, 0, 3, 99, BossSlot, 1, 0);
  SpawnSprite(1100, 360, -2, 1, "Boss2", 100, 0, 1, 0, 0, BossSlot, 1, 100);
  EXPECT_EQ(Sprite(BossSlot).Kind.View(), "Boss2");
  EXPECT_EQ(Sprite(BossSlot).SoundMode, 0);
  EXPECT_EQ(Sprite(BossSlot).Health, 100);
}

TEST_F(SpriteTableTest, SixteenBitFieldsRoundHalfToEven) {
  struct Case {
    float value;
    int16_t stored;
  };
  // Truncation would turn 21.5 into 21, and rounding halves up would turn 20.5 into 21; only
  // half-to-even gives 22 and 20. An asteroid is used because its group stores all six of these
  // arguments.
  for (Case c : {Case{20.5f, 20}, Case{21.5f, 22}, Case{-0.5f, 0}, Case{-1.5f, -2}, Case{2.4999f, 2}}) {
    SCOPED_TRACE(c.value);
    SpawnSprite(0, 0, 0, 0, "Aste1", c.value, c.value, 0, c.value, c.value, 50, c.value, c.value);
    const SpriteRecord& s = Sprite(50);
    EXPECT_EQ(s.Size, c.stored);
    EXPECT_EQ(s.SizeStep, c.stored);
    EXPECT_EQ(s.EndMode, c.stored);
    EXPECT_EQ(s.Repeats, c.stored);
    EXPECT_EQ(s.AnimDelay, c.stored);
    EXPECT_EQ(s.Health, c.stored);
  }
  // Single-precision fields take the argument unchanged.
  SpawnSprite(20.5f, -0.25f, 0.1f, 0, "Ball1", 5, 0, 0, 0, 0, 51, 1, 0);
  EXPECT_EQ(Sprite(51).PosX, 20.5f);
  EXPECT_EQ(Sprite(51).PosY, -0.25f);
  EXPECT_EQ(Sprite(51).SpeedX, 0.1f);
}

TEST_F(SpriteTableTest, ASlotOutsideTheTableIsAnIndexError) {
  headless::ResetPlatform();
  InstallErrorHandler();
  // A kind of no group writes nothing, so it never indexes the table.
  SpawnSprite(10, 10, 0, 0, "Nope1", 20, 0, 0, 0, 0, 201, 1, 1);
  EXPECT_NO_THROW(EventCheck());
  // EventCheck is inside the block because the error may surface only there, after the spawn has
  // returned. Slot 201 is one past the end of the table.
  EXPECT_THROW(
      {
        SpawnSprite(10, 10, 0, 0, "Ship1", 20, 0, 0, 0, 0, 201, 1, 1);
        EventCheck();
      },
      ErrorUnwind);
  EXPECT_EQ(LastErrorNumber(), 9);
  EXPECT_NE(ErrorIncludeFile().find("SpriteTable.cpp"), std::string::npos) << ErrorIncludeFile();
  // The failed spawn must not have written to any slot, including a neighbouring one.
  for (int slot = 0; slot <= 200; ++slot) ASSERT_TRUE(SameBytes(Sprite(slot), SpriteRecord{})) << slot;
}

TEST_F(SpriteTableTest, ASpawnMayReadTheFieldsOfTheSlotItFills) {
  // A dying sprite's explosion or drop often lands in its own, just freed, slot.
  SpawnSprite(321.5f, 123.25f, -5, 0, "Ship3", 20, 0, 0, 0, 0, 0, 1, 1);
  ASSERT_EQ(Sprite(21).Kind.View(), "Ship3");
  // Freeing the slot makes the search pick 21 again, so the spawn reads its arguments from the
  // record it is filling. Resetting that record before using them would lose the position and
  // kind.
  Sprite(21).Active = 0;
  SpawnSprite(Sprite(21).PosX, Sprite(21).PosY, 0, 0, Sprite(21).Kind, 20, 1, 0, 2, 0, 0, 1, 0);
  EXPECT_EQ(Sprite(21).PosX, 321.5f);
  EXPECT_EQ(Sprite(21).PosY, 123.25f);
  EXPECT_EQ(Sprite(21).Kind.View(), "Ship3");
  EXPECT_EQ(Sprite(21).Active, 1);
}

}  // namespace
