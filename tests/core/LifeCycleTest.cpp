// The player's life cycle: reset, death, respawn, lives, and new games.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "GameFolder.h"
#include "audio/Audio.h"
#include "core/Main.h"
#include "core/Records.h"
#include "core/Misc.h"
#include "sanitized.h"
#include "sprites/Sprite.h"

using namespace coretest;

namespace {

void ExpectStartValues(int16_t height) {
  EXPECT_FLOAT_EQ(Player1.PosX, 25);
  EXPECT_FLOAT_EQ(Player1.PosY, height / 2);
  EXPECT_EQ(Player1.Health, 5);
  EXPECT_FLOAT_EQ(Player1.ShipSpeed, 0.8f);
  EXPECT_EQ(Player1.Special, 0);
  EXPECT_EQ(Player1.ControlLock, 0);
  EXPECT_EQ(Player1.Hidden, 0);
  EXPECT_EQ(Player1.Wait, 0);
  EXPECT_EQ(Player1.GameFinished, 0);
  EXPECT_EQ(Player1.Exploded, 0);
}

TEST(ResetPlayer, SetsStartValuesAndKeepsFrameStageStateAndLives) {
  Game.ScreenHeight = 721;
  Player1 = PlayerRecord{1, 2, -1, 3, 2.5f, 1, 4, 1, 1, FixedString<11>("99"), 5, 2, 1, 1, 1};
  ResetPlayer();
  ExpectStartValues(721);
  EXPECT_EQ(Player1.SpawnData.View(), std::string(11, ' '));
  EXPECT_FLOAT_EQ(Player1.PosY, 360);  // the whole part of 360.5
  EXPECT_EQ(Player1.Frame, 3);
  EXPECT_EQ(Player1.Stage, 4);
  EXPECT_EQ(Player1.StageState, 1);
  EXPECT_EQ(Player1.Lives, 2);
}

// A game on stage 1 whose script is open after its music field, with all
// pictures and sounds loaded, as the main loop finds it.
void StartOfPlay(const GameFolder& folder, const std::string& script, int width = 160, int height = 192) {
  folder.Write("Stages\\1.txt", script);
  PrepareScreen(width, height);
  LoadSpriteImages();
  LoadSounds();
  LoadMusic();
  Player1.Stage = 1;
  LoadStage();
}

void WriteData(const GameFolder& folder) {
  folder.WritePictures();
  folder.WriteSounds();
  folder.WriteWav("Music\\m.wav");
}

TEST(Respawn, FiveSecondsAfterTheDeathAShipFromTheReserveRestartsTheStageAtField3) {
  GameFolder folder;
  WriteData(folder);
  std::vector<headless::SoundCall> musicAtRespawn;
  RunProgramBody([&] {
    StartOfPlay(folder, "m.wav,2,3,wait,end\n");
    Player1.Lives = 2;
    Player1.Special = 3;
    Player1.ShipSpeed = 1.5f;
    Player1.Health = -1;
    Player1.PosX = 700;
    SpecialActive = 1;  // a beam that the respawn clears with the sprites
    Game.SpawnLock = 1;
    SpawnSprite(100, 100, 0, 0, "Expl1", 10, 1, 1, 1, 0, 0, 1, 0);
    headless::ClearSoundCalls();
    PlayerDown();
    Delay(4.9);
    EXPECT_EQ(Player1.Lives, 2) << "no respawn before five seconds";
    // The respawn runs in this wait (fades and 6 s), then the stage tick.
    Delay(0.2 + 6 + 1.05);
    for (const headless::SoundCall& c : headless::SoundCalls())
      if (c.op != "SetSoundVolume") musicAtRespawn.push_back(c);
  });
  EXPECT_EQ(Player1.Lives, 1);
  ExpectStartValues(192);
  EXPECT_EQ(Game.SpawnLock, 0);
  EXPECT_EQ(SpecialActive, 0);
  // Field 2 ("2") was skipped: the first tick read field 3.
  EXPECT_EQ(Player1.SpawnData.View(), "3          ");
  int ship1 = 0, ship2 = 0, expl = 0;
  for (int slot = 21; slot <= 200; ++slot) {
    if (Sprite(slot).Active != 1) continue;
    ship1 += Sprite(slot).Kind == "Ship1";
    ship2 += Sprite(slot).Kind == "Ship2";
    expl += Sprite(slot).Kind.StartsWith("Expl");
  }
  EXPECT_EQ(ship1, 0);
  EXPECT_EQ(ship2, 1);
  EXPECT_EQ(expl, 0);
  // The level and boss tracks stop and the level track starts again.
  ASSERT_GE(musicAtRespawn.size(), 3u);
  EXPECT_EQ(musicAtRespawn[0].op, "StopSound");
  EXPECT_EQ(musicAtRespawn[0].handle, LevelMusic);
  EXPECT_EQ(musicAtRespawn[1].op, "StopSound");
  EXPECT_EQ(musicAtRespawn[1].handle, BossMusic);
  EXPECT_EQ(musicAtRespawn[2].op, "PlaySound");
  EXPECT_EQ(musicAtRespawn[2].handle, LevelMusic);
}

TEST(Respawn, TheShipLostWithNoLifeLeftEndsTheGame) {
  GameFolder folder;
  WriteData(folder);
  bool newGame = false;
  RunProgramBody([&] {
    StartOfPlay(folder, "m.wav,2,3\n");
    Player1.Lives = 0;
    Player1.Health = -1;
    headless::HoldKey(kKeyEnter);
    try {
      Respawn();
    } catch (const NewGame&) {
      newGame = true;
    }
  });
  EXPECT_TRUE(newGame);
  EXPECT_EQ(Player1.Lives, 3);
  EXPECT_EQ(Player1.Health, 5);
  EXPECT_EQ(Player1.Stage, 1);
}

// Whole runs of the program in designer mode 2 on a small screen: the ship is
// in play but the HUD needs no row 45.
struct ProgramRun {
  std::function<void(double)> script;
  double ms;
};

ProgramEnd::Reason RunGame(const GameFolder& folder, const std::string& script, const ProgramRun& run,
                           int designerMode = 2, int width = 160) {
  folder.WriteConfig("t", width, 192, designerMode, 1);
  folder.Write("Stages\\1.txt", script);
  headless::SetInputScript(run.script);
  headless::SetTimeLimit(run.ms);
  return headless::Run(MainProgram);
}

TEST(LifeCycle, ALostShipRespawnsWithTheNextLife) {
  GameFolder folder;
  WriteData(folder);
  int16_t livesSeen = 3;
  bool killed = false;
  RunGame(folder, "m.wav,x,x,x,x,x,x,x,x,x,x,x,x,x,x,x,x,x,x,x,x,x,x,x,x,x,x,x,x,x,x\n",
          {[&](double now) {
             if (!killed && now > 8000) {
               Player1.Health = 0;
               killed = true;
             }
             livesSeen = std::min(livesSeen, Player1.Lives);
           },
           30000});
  EXPECT_TRUE(killed);
  EXPECT_EQ(livesSeen, 2);
  EXPECT_EQ(Player1.Lives, 2);
  EXPECT_EQ(Player1.Health, 5);
  EXPECT_EQ(Player1.Exploded, 0);
  EXPECT_EQ(LastErrorNumber(), 0);
}

TEST(LifeCycle, QDuringTheRespawnWaitEndsTheGameWithoutAnError) {
  GameFolder folder;
  WriteData(folder);
  double killedAt = 0;
  RunGame(folder, "m.wav,x,x,x,x,x,x,x,x,x,x,x,x,x,x,x,x,x,x,x,x,x,x,x,x,x,x,x,x,x,x,x,x,x,x,x\n",
          {[&](double now) {
             if (killedAt == 0 && now > 8000) {
               Player1.Health = 0;
               killedAt = now;
             }
             // q for a moment, two seconds into the respawn wait.
             if (killedAt > 0 && now > killedAt + 2000 && now < killedAt + 2100) {
               headless::HoldKey('q');
               headless::HoldKey(kKeyEnter);
             } else if (killedAt > 0 && now >= killedAt + 2100) {
               headless::ReleaseKey('q');
             }
           },
           40000});
  EXPECT_EQ(LastErrorNumber(), 0);
  EXPECT_EQ(Player1.Lives, 3);
  EXPECT_EQ(Player1.Health, 5);
}

TEST(LifeCycle, AThousandGamesRunOnTheSameStackTimersAndTrack) {
  GameFolder folder;
  WriteData(folder);
  // Designer mode: "end" goes straight to the end screen, which starts the
  // same stage again. A hundred games under the sanitizers: nesting or a
  // timer left behind grows with every game.
  constexpr int kGames = kSanitizedBuild ? 100 : 1000;
  int games = 0;
  uintptr_t deepestEarly = UINTPTR_MAX, deepestLate = UINTPTR_MAX;
  int firstSpawnTimer = 0;
  std::vector<SoundHandle> tracks;
  headless::HoldKey(kKeyEnter);
  ProgramEnd::Reason reason = RunGame(
      folder, "m.wav,end\n",
      {[&](double) {
         // Every game opens its level track anew: one volume call each.
         for (const headless::SoundCall& c : headless::SoundCalls()) {
           if (c.op != "SetSoundVolume" || c.handle == BossMusic) continue;
           tracks.push_back(c.handle);
           games = static_cast<int>(tracks.size());
           if (games == 2) firstSpawnTimer = SpawnTimer;
           if (games > 2) {
             EXPECT_EQ(SpawnTimer, firstSpawnTimer);
           }
         }
         headless::ClearSoundCalls();
         const char here = 0;
         const auto depth = reinterpret_cast<uintptr_t>(&here);
         if (games >= 3 && games <= 5) deepestEarly = std::min(deepestEarly, depth);
         if (games >= kGames - 2) deepestLate = std::min(deepestLate, depth);
         if (games >= kGames) headless::SetTimeLimit(0);
       },
       1e9},
      1, 8);
  EXPECT_EQ(reason, ProgramEnd::Reason::TimeLimit);
  ASSERT_GE(games, kGames);
  EXPECT_EQ(Player1.Stage, 1);
  // Nesting would put every game deeper on the stack than the one before.
  const auto grown = static_cast<intptr_t>(deepestEarly - deepestLate);
  EXPECT_LE(grown, 1024) << "the stack grew by " << grown;
  // Each game frees the track it replaces: the same handle, not one per game.
  for (SoundHandle h : tracks) ASSERT_EQ(h, tracks.front());
  EXPECT_GT(headless::SoundFrames(LevelMusic), 0u);
}

}  // namespace

namespace {

// A beam cleared with the sprites before its last phase must not keep the
// special laser blocked: a change of stage and a new game free it again.
TEST(SpecialLaser, AChangeOfStageFreesItAgain) {
  GameFolder folder;
  WriteData(folder);
  folder.Write("Stages\\2.txt", "m.wav,2,end\n");
  RunProgramBody([&] {
    StartOfPlay(folder, "m.wav,2,end\n");
    Game.DesignerMode = 2;
    SpecialActive = 1;
    Player1.StageState = 1;  // the fly-out, then the change of stage
    headless::SetTimeLimit(headless::NowMs() + 5600);
    GameLoop();
  });
  EXPECT_EQ(Player1.Stage, 2);
  EXPECT_EQ(SpecialActive, 0);
}

TEST(SpecialLaser, ANewGameFreesItAgain) {
  GameFolder folder;
  WriteData(folder);
  int games = 0;
  double secondGameAt = 0;
  headless::HoldKey(kKeyEnter);
  RunGame(folder, "m.wav,end\n",
          {[&](double now) {
             for (const headless::SoundCall& c : headless::SoundCalls())
               if (c.op == "SetSoundVolume" && c.handle != BossMusic) ++games;
             headless::ClearSoundCalls();
             if (games == 1 && now > 5500) SpecialActive = 1;
             if (games == 2 && secondGameAt == 0) secondGameAt = now;
             if (secondGameAt > 0 && now > secondGameAt + 6000) headless::SetTimeLimit(0);
           },
           60000},
          1);
  EXPECT_EQ(games, 2);
  EXPECT_EQ(SpecialActive, 0);
}

}  // namespace
