// Stage scripts and the stage tick: lanes, spawn codes, keywords.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameFolder.h"
#include "audio/Audio.h"
#include "core/Records.h"
#include "core/Misc.h"
#include "sprites/Sprite.h"

using namespace coretest;

namespace {

// Feeds short stage scripts to StageTick and checks which sprites appear, where and in which slot.
// OpenScript opens a script and reads past its music field; after that a tick reads one field,
// unless a wait holds it back or the script has ended. A character's position in the field picks
// the lane and the character itself picks the sprite, while a keyword is stored on one tick and
// acted on in the next. Results are read from the global Sprite table and from Player1.
struct Spawned {
  int slot;
  std::string kind;
  float x, y;
  bool operator==(const Spawned&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Spawned& s) {
  return os << "{" << s.slot << " " << s.kind << " " << s.x << "," << s.y << "}";
}

// Slots below 21 are left out, so shots in flight do not show up. Walking upward gives the list in
// slot order, and expected lists must be written in that order too.
std::vector<Spawned> ActiveSprites() {
  std::vector<Spawned> out;
  for (int slot = 21; slot <= 200; ++slot) {
    const SpriteRecord& s = Sprite(slot);
    if (s.Active == 1) out.push_back({slot, std::string(s.Kind.View()), s.PosX, s.PosY});
  }
  return out;
}

// A 1280 x 720 game with the script of stage 1 open past its music field, as
// LoadStage leaves it.
void OpenScript(const GameFolder& folder, const std::string& fields) {
  // StageTick reads from the shared StageFile, which must stand on the first lane field, so the
  // music field is read here and thrown away.
  folder.Write("Stages\\1.txt", fields);
  PrepareScreen(1280, 720);
  Player1.Stage = 1;
  OpenFile("Stages\\1.txt", FileMode::Input, StageFile);
  ByteString music;
  ReadFieldString(StageFile, music);
}

// Digits take slots from 21 up in lane order, 1 giving Aste1 and 2 to 9 giving Ship1 to Ship8.
// Bosses have fixed slots, 98 for '!' and 96 for both '@' and '#', which is why the third boss
// displaces the second.
struct LaneCase {
  const char* name;
  std::string script;
  int ticks;
  std::vector<Spawned> want;
};

void PrintTo(const LaneCase& c, std::ostream* os) { *os << c.name; }

// Lanes are 720 / 11 = 65 whole pixels apart, counted up from the bottom edge: lane 1 is at 720 -
// 65 = 655 and lane 11 at 720 - 715 = 5.
std::vector<Spawned> ElevenShip8() {
  std::vector<Spawned> v;
  for (int lane = 1; lane <= 11; ++lane) v.push_back({20 + lane, "Ship8", 1280, 720.0f - lane * 65});
  return v;
}

std::vector<Spawned> ElevenShip1() {
  std::vector<Spawned> v;
  for (int lane = 1; lane <= 11; ++lane) v.push_back({20 + lane, "Ship1", 1280, 720.0f - lane * 65});
  return v;
}

class Lanes : public testing::TestWithParam<LaneCase> {};

TEST_P(Lanes, EachSpawnCodePutsItsSpriteInItsLane) {
  const LaneCase& c = GetParam();
  GameFolder folder;
  RunProgramBody([&] {
    OpenScript(folder, c.script);
    for (int i = 0; i < c.ticks; ++i) StageTick();
  });
  EXPECT_EQ(ActiveSprites(), c.want);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Lanes,
    testing::Values(
        LaneCase{"DigitInLaneOne", "m.wav,2\r\n", 1, {{21, "Ship1", 1280, 655}}},
        LaneCase{"QuotedBlanksReachLaneEleven", "m.wav,\"          2\"\r\n", 1, {{21, "Ship1", 1280, 5}}},
        LaneCase{"ElevenNines", "m.wav,99999999999\r\n", 1, ElevenShip8()},
        LaneCase{"FourteenCharactersCutToEleven", "m.wav,22222222222333\r\n", 1, ElevenShip1()},
        LaneCase{"OtherCharactersSpawnNothing", "m.wav,x3 a-4\r\n", 1,
                 {{21, "Ship2", 1280, 590}, {22, "Ship3", 1280, 330}}},
        LaneCase{"AsteroidAndShipKinds", "m.wav,1345678\r\n", 1,
                 {{21, "Aste1", 1280, 655},
                  {22, "Ship2", 1280, 590},
                  {23, "Ship3", 1280, 525},
                  {24, "Ship4", 1280, 460},
                  {25, "Ship5", 1280, 395},
                  {26, "Ship6", 1280, 330},
                  {27, "Ship7", 1280, 265}}},
        LaneCase{"FirstBossAtItsPlaceAndSlot", "m.wav,xxxxx!\r\n", 1, {{98, "Boss1", 1180, 360}}},
        LaneCase{"SecondBoss", "m.wav,@\r\n", 1, {{96, "Boss2", 1180, 360}}},
        LaneCase{"ThirdBossReplacesTheSecond", "m.wav,@,#\r\n", 2, {{96, "Boss3", 1105, 360}}},
        LaneCase{"OneFieldPerTick", "m.wav,2,3\n", 2, {{21, "Ship1", 1280, 655}, {22, "Ship2", 1280, 655}}}),
    [](const testing::TestParamInfo<LaneCase>& info) { return std::string(info.param.name); });

TEST(StageTick, LaneHeightIsTheWholePartOfAnEleventhOfTheHeight) {
  GameFolder folder;
  folder.Write("Stages\\1.txt", "m.wav,2\n");
  RunProgramBody([&] {
    PrepareScreen(1280, 730);  // 730 / 11 = 66.36...: lanes 66 apart
    OpenFile("Stages\\1.txt", FileMode::Input, StageFile);
    ByteString music;
    ReadFieldString(StageFile, music);
    StageTick();
  });
  ASSERT_EQ(ActiveSprites().size(), 1u);
  EXPECT_FLOAT_EQ(ActiveSprites()[0].y, 730 - 66);
}

// Keywords act on the tick after the one that read them.
struct KeywordCase {
  const char* name;
  std::string script;
  int ticks;
  std::vector<std::string> kinds;  // active kinds after the ticks
  int16_t stageState;
};

void PrintTo(const KeywordCase& c, std::ostream* os) { *os << c.name; }

class Keywords : public testing::TestWithParam<KeywordCase> {};

TEST_P(Keywords, MatchOnlyInLowerCaseAndTakeEffectOneTickLater) {
  const KeywordCase& c = GetParam();
  GameFolder folder;
  RunProgramBody([&] {
    OpenScript(folder, c.script);
    // Two ticks are enough for a wait on a clear field: the first stores it, the second reads "2"
    // and spawns Ship1. The "end" cases run a third tick to show that the "2" behind the keyword
    // is not reached.
    for (int i = 0; i < c.ticks; ++i) StageTick();
  });
  std::vector<std::string> kinds;
  for (const Spawned& s : ActiveSprites()) kinds.push_back(s.kind);
  EXPECT_EQ(kinds, c.kinds);
  EXPECT_EQ(Player1.StageState, c.stageState);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Keywords,
    testing::Values(
        // With the field clear, the tick after "wait" reads and spawns at once.
        KeywordCase{"WaitOnAClearField", "m.wav,wait,2\n", 2, {"Ship1"}, 0},
        KeywordCase{"WaitWithBlanksAround", "m.wav,   wait   ,2\n", 2, {"Ship1"}, 0},
        KeywordCase{"EndStopsTheScript", "m.wav,end,2\n", 3, {}, 1},
        KeywordCase{"EndWithBlanksAround", "m.wav,  end \t,2\n", 3, {}, 1},
        KeywordCase{"QuotedBlanksAreNoKeyword", "m.wav,\" end\",2\n", 2, {"Ship1"}, 0},
        KeywordCase{"CapitalsAreNoKeyword", "m.wav,End,2\n", 2, {"Ship1"}, 0},
        KeywordCase{"LongerWordIsNoKeyword", "m.wav,ending,2\n", 2, {"Ship1"}, 0},
        // The keyword's own letters spawn nothing on the tick that reads it.
        KeywordCase{"KeywordLettersSpawnNothing", "m.wav,gameover\n", 1, {}, 0}),
    [](const testing::TestParamInfo<KeywordCase>& info) { return std::string(info.param.name); });

TEST(StageTick, WaitHoldsWhileAnySpriteIsLeftThenReadsAtOnce) {
  GameFolder folder;
  RunProgramBody([&] {
    OpenScript(folder, "m.wav,2,wait,3\n");
    StageTick();  // Ship1
    StageTick();  // reads "wait"
    // While Ship1 is active the tick reads nothing new, so SpawnData keeps the keyword, padded
    // with blanks to 11 characters.
    for (int i = 0; i < 3; ++i) {
      StageTick();
      EXPECT_EQ(Player1.Wait, 1);
      EXPECT_EQ(Player1.SpawnData.View(), "wait       ");
    }
    // With the sprites gone, a single tick both drops the wait and spawns from the next field.
    ClearSprites();
    StageTick();
    EXPECT_EQ(Player1.Wait, 0);
    EXPECT_EQ(Player1.SpawnData.View(), "3          ");
  });
  ASSERT_EQ(ActiveSprites().size(), 1u);
  EXPECT_EQ(ActiveSprites()[0].kind, "Ship2");
}

TEST(StageTick, WaitIgnoresShotSlotsAndRemovesAShotStuckInSlot21) {
  GameFolder folder;
  RunProgramBody([&] {
    OpenScript(folder, "m.wav,wait,2\n");
    // Slot 5 lies in the shot range and does not hold up the wait. Slot 21 is within the range
    // that does, so the laser there has to be removed before Ship1 can appear.
    Sprite(5).Active = 1;
    Sprite(5).Kind = "Laser";
    Sprite(21).Active = 1;
    Sprite(21).Kind = "Laser";
    StageTick();
    StageTick();
  });
  EXPECT_EQ(Player1.Wait, 0);
  EXPECT_EQ(Sprite(5).Active, 1);
  ASSERT_EQ(ActiveSprites().size(), 1u);
  EXPECT_EQ(ActiveSprites()[0].kind, "Ship1");
}

TEST(StageTick, EnemiesRemainCountsEveryKindFromSlot21Up) {
  GameFolder folder;
  RunProgramBody([] {
    // The body does not call PrepareScreen, so the upper bound is set here; slot 200 is then the
    // last one counted.
    MaxSprites = 200;
    EXPECT_EQ(EnemiesRemain(), 0);
    for (const char* kind : {"Expl1", "Heal1", "Ball1", "Laser"}) {
      for (SpriteRecord& s : Sprite) s.Active = 0;
      Sprite(200).Active = 1;
      Sprite(200).Kind = kind;
      EXPECT_EQ(EnemiesRemain(), 1) << kind;
    }
  });
}

TEST(StageTick, GameoverEndsTheGameAndStartsANewOne) {
  GameFolder folder;
  folder.WritePictures();
  folder.WriteSounds();
  folder.WriteWav("Music\\m.wav");
  bool newGame = false;
  RunProgramBody([&] {
    OpenScript(folder, "m.wav,gameover,2\n");
    LoadSpriteImages();
    LoadSounds();
    LoadMusic();
    // Any value other than 3 would do: the 3 checked at the end then proves that the new game
    // reset it.
    Player1.Lives = 1;
    headless::HoldKey(kKeyEnter);  // through the title screen of the new game
    StageTick();
    // The second tick acts on the keyword and leaves by throwing NewGame. Catching it here lets
    // the body end normally and records that it came.
    try {
      StageTick();
    } catch (const NewGame&) {
      newGame = true;
    }
  });
  EXPECT_TRUE(newGame);
  EXPECT_EQ(Player1.Lives, 3);
  // The new game's script is open again after its music field.
  EXPECT_EQ(Player1.SpawnData.View(), std::string(11, ' '));
  EXPECT_TRUE(ActiveSprites().empty());
}

}  // namespace
