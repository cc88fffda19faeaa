// The end screen: every way into it shows its text, and the next game starts
// on the same stage with three lives, in place of the finished one.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>

#include "ReadBack.h"
#include "audio/Audio.h"
#include "core/GameFolder.h"
#include "core/Main.h"
#include "core/Records.h"
#include "heap_in_use.h"
#include "sanitized.h"

using namespace coretest;
using namespace screentest;

namespace {

void WriteData(const GameFolder& folder) {
  folder.WritePictures();
  folder.WriteSounds();
  folder.WriteWav("Music\\m.wav");
}

bool EndSoundPlayed() {
  for (const headless::SoundCall& c : headless::SoundCalls())
    if (c.handle == SoundFx(19) && c.op == "PlaySound") return true;
  return false;
}

const std::string kGameOver = std::string(74, ' ') + "Game over!";
const std::string kThanks = std::string(69, ' ') + "Thank you for playing!";

enum class Way { Q, LastShipLost, ShipLostThenQ, None };

struct EndCase {
  const char* name;
  Way way;
  int designerMode;  // 2: play with the designer HUD line on a short screen; 1: "end" ends the game
  const char* script;
  const std::string* text;
};

void PrintTo(const EndCase& c, std::ostream* os) { *os << c.name; }

// What a run saw of its end screen and of the new game after it.
struct Seen {
  int endScreens = 0;
  std::string row11, row12, row13;
  bool titleAfterEnd = false;
  bool newGame = false;
  int16_t lives = 0, stage = 0, health = 0;
  int16_t fewestLivesLater = 99;
};

class EndScreenWays : public testing::TestWithParam<EndCase> {};

TEST_P(EndScreenWays, ShowTheirTextThenANewGameOnTheSameStageWithThreeLives) {
  const EndCase& c = GetParam();
  GameFolder folder;
  WriteData(folder);
  folder.WriteConfig("t", 1280, 240, c.designerMode, 4);
  folder.Write("Stages\\4.txt", c.script);

  Seen seen;
  double killedAt = 0, stopAt = 1e9;
  headless::HoldKey(kKeyEnter);  // through the title screen of the new game
  headless::SetInputScript([&](double now) {
    if (seen.endScreens == 0) {
      const bool kill = c.way == Way::LastShipLost || c.way == Way::ShipLostThenQ;
      if (kill && killedAt == 0 && now > 7000) {
        if (c.way == Way::LastShipLost) Player1.Lives = 0;
        Player1.Health = 0;
        killedAt = now;
      }
      // q for a moment: during play, or two seconds into the respawn wait.
      if ((c.way == Way::Q && now > 7000) || (c.way == Way::ShipLostThenQ && killedAt > 0 && now > killedAt + 2000))
        headless::HoldKey('q');
    }
    if (EndSoundPlayed()) {
      headless::ClearSoundCalls();
      headless::ReleaseKey('q');
      if (++seen.endScreens == 1) {
        seen.row11 = TextAt(ScreenImage, 11, 1, 160, kWhite, kBlack);
        seen.row12 = TextAt(ScreenImage, 12, 1, 160, kWhite, kBlack);
        seen.row13 = TextAt(ScreenImage, 13, 1, 160, kWhite, kBlack);
      }
    }
    if (seen.endScreens == 1 && Game.TitleMode == 1) seen.titleAfterEnd = true;
    if (seen.titleAfterEnd && !seen.newGame && Game.TitleMode == 0) {
      seen.newGame = true;
      seen.lives = Player1.Lives;
      seen.stage = Player1.Stage;
      seen.health = Player1.Health;
      // Not long enough for a designer-mode "end" to come round again.
      stopAt = now + 1500;
    }
    if (seen.newGame) seen.fewestLivesLater = std::min(seen.fewestLivesLater, Player1.Lives);
    if (now > stopAt) headless::SetTimeLimit(0);
  });
  headless::SetTimeLimit(60000);
  EXPECT_EQ(headless::Run(MainProgram), ProgramEnd::Reason::TimeLimit);
  EXPECT_EQ(LastErrorNumber(), 0);
  EXPECT_EQ(seen.endScreens, 1);
  EXPECT_EQ(seen.row12, Padded(*c.text, 160));
  EXPECT_EQ(seen.row11, std::string(160, ' '));
  EXPECT_EQ(seen.row13, std::string(160, ' '));
  ASSERT_TRUE(seen.newGame);
  EXPECT_EQ(seen.stage, 4);
  EXPECT_EQ(seen.lives, 3);
  EXPECT_EQ(seen.health, 5);
  EXPECT_EQ(seen.fewestLivesLater, 3) << "a respawn ran in the new game";
}

const char* const kLongScript = "m.wav,x,x,x,x,x,x,x,x,x,x,x,x,x,x,x,x,x,x,x,x,x,x,x,x,x,x,x,x,x,x,x,x,x,x,x,x,x,x,x\n";

INSTANTIATE_TEST_SUITE_P(
    Cases, EndScreenWays,
    testing::Values(EndCase{"QDuringPlay", Way::Q, 2, kLongScript, &kGameOver},
                    EndCase{"LastShipLost", Way::LastShipLost, 2, kLongScript, &kGameOver},
                    EndCase{"QWhileALostShipWaitsForItsRespawn", Way::ShipLostThenQ, 2, kLongScript, &kGameOver},
                    EndCase{"DesignerEnd", Way::None, 1, "m.wav,end\n", &kGameOver},
                    EndCase{"Gameover", Way::None, 2, "m.wav,x,gameover\n", &kThanks}),
    [](const testing::TestParamInfo<EndCase>& info) { return std::string(info.param.name); });

// q and Enter held for good: every game ends in its first frame and the next
// one starts through the end and title screens. Each game starts in place of
// the last, so neither the stack nor the heap grows with the number played.
TEST(EndScreen, ManyGamesKeepTheStackAndTheHeapBounded) {
  GameFolder folder;
  WriteData(folder);
  folder.WriteConfig("t", 160, 192, 2, 1);
  folder.Write("Stages\\1.txt", kLongScript);
  constexpr int kEarly = 20, kLate = kSanitizedBuild ? 50 : 200;
  int games = 0;
  uintptr_t deepestEarly = UINTPTR_MAX, deepestLate = UINTPTR_MAX;
  size_t heapEarly = 0, heapLate = 0;
  headless::HoldKey('q');
  headless::HoldKey(kKeyEnter);
  headless::SetInputScript([&](double) {
    if (EndSoundPlayed()) {
      headless::ClearSoundCalls();
      ++games;
      if (games == kEarly) heapEarly = HeapInUse();
      if (games == kLate) heapLate = HeapInUse();
    }
    const char here = 0;
    const auto depth = reinterpret_cast<uintptr_t>(&here);
    if (games >= kEarly - 5 && games < kEarly) deepestEarly = std::min(deepestEarly, depth);
    if (games >= kLate - 5 && games < kLate) deepestLate = std::min(deepestLate, depth);
    if (games >= kLate) headless::SetTimeLimit(0);
  });
  headless::SetTimeLimit(1e9);
  EXPECT_EQ(headless::Run(MainProgram), ProgramEnd::Reason::TimeLimit);
  EXPECT_EQ(LastErrorNumber(), 0);
  ASSERT_EQ(games, kLate);
  const auto stackGrowth = static_cast<intptr_t>(deepestEarly - deepestLate);
  EXPECT_LE(stackGrowth, 1024) << "the stack grew by " << stackGrowth << " bytes";
  const auto heapGrowth = static_cast<intptr_t>(heapLate - heapEarly);
  EXPECT_LE(heapGrowth, 16 * 1024) << "the heap grew by " << heapGrowth << " bytes";
}

}  // namespace
